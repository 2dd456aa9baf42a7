// Crafted glTF files and images read the way the game reads them: each is refused (or, for an
// image, left out) with its reason in the log, without a crash, a wrapped bounds check, or the
// memory a decoded image would take.
#include "engine/anim/ModelAsset.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Mesh.h"
#include "support/EngineFixture.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

using namespace eng;

namespace {

void put32be(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put32le(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A zlib stream of n zero bytes: fixed Huffman codes, a literal 0 then matches of 258 at
// distance 1 (13 bits each), so under 2 MB unpack to a quarter of a gigabyte.
std::string zeros(uint64_t n) {
    std::string out = "\x78\x01";
    uint64_t bits = 0;
    int used = 0;
    auto put = [&](uint32_t v, int count) {  // LSB first
        bits |= static_cast<uint64_t>(v) << used;
        used += count;
        while (used >= 8) {
            out += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    };
    auto code = [&](uint32_t c, int count) {  // Huffman codes go most significant bit first
        uint32_t r = 0;
        for (int i = 0; i < count; ++i) r |= ((c >> i) & 1u) << (count - 1 - i);
        put(r, count);
    };
    put(1, 1);  // last block
    put(1, 2);  // fixed codes
    uint64_t left = n;
    if (left) {
        code(0x30, 8);  // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
    }
    for (; left; --left) code(0x30, 8);
    code(0, 7);  // end of block
    if (used) put(0, 8 - used);
    put32be(out, static_cast<uint32_t>(((n % 65521) << 16) | 1));  // Adler-32 of zeros
    return out;
}

void chunk(std::string& png, const char* type, const std::string& data) {
    put32be(png, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    put32be(png, crc32(body));
}

// A grey 8-bit PNG of w x h black pixels that decodes for real.
std::string blackPng(uint32_t w, uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32be(ihdr, w);
    put32be(ihdr, h);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", zeros(static_cast<uint64_t>(h) * (w + 1)));
    chunk(png, "IEND", "");
    return png;
}

// A binary glTF of that JSON and binary chunk.
std::string glb(std::string json, std::string bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string out = "glTF";
    put32le(out, 2);
    put32le(out, static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    put32le(out, static_cast<uint32_t>(json.size()));
    out += "JSON" + json;
    if (!bin.empty()) {
        put32le(out, static_cast<uint32_t>(bin.size()));
        out += std::string("BIN\0", 4) + bin;
    }
    return out;
}

std::string floats(std::initializer_list<float> v) {
    std::string s;
    for (float f : v) s.append(reinterpret_cast<const char*>(&f), 4);
    return s;
}

// One triangle; views, accessors, attributes and the rest of the JSON are the case's own.
std::string triangle(const std::string& views, const std::string& accessors, const std::string& attributes,
                     size_t bufferBytes, const std::string& more = "") {
    std::ostringstream j;
    j << R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": )" << bufferBytes << R"(}], "bufferViews": )" << views
      << R"(, "accessors": )" << accessors << R"(, "meshes": [{"primitives": [{"attributes": )" << attributes
      << R"(}]}], "nodes": [{"name": "Tri", "mesh": 0}], "scenes": [{"nodes": [0]}], "scene": 0)" << more << "}";
    return j.str();
}

const std::string kTriangle = floats({0, 0, 0, 1, 0, 0, 0, 1, 0});

// Peak memory of the process (VmHWM), reset to what it holds now by the first call.
size_t peakKb(bool reset) {
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
    return 0;
}

class GltfHostileTest : public testing_support::EngineFixture {};

} // namespace

// Each crafted file is refused by the reader the game uses, with its reason in the log line,
// and no ".model" is there to take its place.
TEST_F(GltfHostileTest, CraftedFilesAreRefusedWithTheirReason) {
    useDataFolder();
    std::string deepNodes = R"({"asset": {"version": "2.0"}, "nodes": [)";
    for (int i = 0; i < 20000; ++i) deepNodes += (i ? "," : "") + std::string(R"({"children": [)") + (i + 1 < 20000 ? std::to_string(i + 1) : "") + "]}";
    deepNodes += R"(], "scenes": [{"nodes": [0]}], "scene": 0})";
    const std::string deepJson = std::string(100000, '[') + std::string(100000, ']');
    const std::string near2to64 = "18446744073709551600";
    const std::string view36 = R"([{"buffer": 0, "byteLength": 36}])";
    const std::string vec3 = R"("componentType": 5126, "type": "VEC3")";

    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    } cases[] = {
        {"DeepNodes.glb", glb(deepNodes, ""), "the node tree is deeper than 64 levels"},
        {"DeepExtras.glb",
         glb(triangle(view36, "[{\"bufferView\": 0, \"count\": 3, " + vec3 + "}]", R"({"POSITION": 0})", 36,
                      ", \"extras\": " + deepJson),
             kTriangle),
         "nested deeper than 256 levels"},
        {"DeepExtras.gltf", R"({"asset": {"version": "2.0", "extras": )" + deepJson + "}}", "nested deeper than 256 levels"},
        {"WrappedViewOffset.glb",
         glb(triangle(R"([{"buffer": 0, "byteOffset": )" + near2to64 + R"(, "byteLength": 52}])",
                      "[{\"bufferView\": 0, \"count\": 3, " + vec3 + "}]", R"({"POSITION": 0})", 36),
             kTriangle),
         "buffer view 0 reaches past the end of its buffer"},
        {"WrappedAccessorOffset.glb",
         glb(triangle(view36, "[{\"bufferView\": 0, \"byteOffset\": " + near2to64 + ", \"count\": 3, " + vec3 + "}]",
                      R"({"POSITION": 0})", 36),
             kTriangle),
         "accessor 0 reads past the end of its buffer view"},
        // 16 x 2^60 wraps to 0: the old check saw one element.
        {"WrappedStride.glb",
         glb(triangle(R"([{"buffer": 0, "byteLength": 36, "byteStride": 16}])",
                      "[{\"bufferView\": 0, \"count\": 1152921504606846977, " + vec3 + "}]", R"({"POSITION": 0})", 36),
             kTriangle),
         "accessor 0 reads past the end of its buffer view"},
        // 2^62 + 1 colours: 16 x 2^62 and 4 x (2^62 + 1) both wrap, to one colour's worth.
        {"WrappedColours.glb",
         glb(triangle(R"([{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteLength": 16}])",
                      "[{\"bufferView\": 0, \"count\": 3, " + vec3 +
                          R"(}, {"bufferView": 1, "count": 4611686018427387905, "componentType": 5126, "type": "VEC4"}])",
                      R"({"POSITION": 0, "COLOR_0": 1})", 36),
             kTriangle),
         "accessor 1 reads past the end of its buffer view"},
        // Zeros without a buffer view: nothing in the file bounds the count.
        {"HugeCount.glb", glb(triangle("[]", "[{\"count\": 1099511627776, " + vec3 + "}]", R"({"POSITION": 0})", 36), kTriangle),
         "its accessors hold more than 8388608 numbers"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeResource(std::string("Hostile/") + c.name, c.file);
        const std::string name = "Hostile/" + std::string(c.name).substr(0, std::string(c.name).find('.'));
        log.clear();
        EXPECT_FALSE(ModelAsset::load(name));
        EXPECT_TRUE(log.contains(LogLevel::Error, "model " + name + " could not be loaded from")) << c.reason;
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_EQ(log.count("model " + name + " could not be loaded from"), 1u);
        ModelAsset::clearCache();
        std::filesystem::remove(eng::Paths::resourceFolder() / "Hostile" / c.name);
    }
}

// A small file (under 2 MB) holding a 16 384 x 16 384 image: the image is refused from its header and left
// out, the model loads without it, and the decoded gigabyte is never allocated.
TEST_F(GltfHostileTest, AHugeImageIsRefusedBeforeItIsDecoded) {
    useDataFolder();
    const std::string png = blackPng(16384, 16384);
    ASSERT_LT(png.size(), 2000000u);
    std::string bin = kTriangle + png;
    const std::string json = triangle(R"([{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": )" +
                                          std::to_string(png.size()) + "}]",
                                      R"([{"bufferView": 0, "count": 3, "componentType": 5126, "type": "VEC3"}])",
                                      R"({"POSITION": 0}, "material": 0)", bin.size(),
                                      R"(, "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],)"
                                      R"( "textures": [{"source": 0}], "images": [{"bufferView": 1, "mimeType": "image/png"}])");
    writeResource("Hostile/BigImage.glb", glb(json, bin));
    writeResource("Models/Materials/Prop.mat", R"({"shader": "Unlit"})");  // what the texture would go on

    LogCapture log;
    const size_t before = peakKb(true);
    auto m = ModelAsset::load("Hostile/BigImage");
    const size_t grown = peakKb(false) - before;
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->root().mesh);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "model Hostile/BigImage: image 0 is left out: 16384 x 16384 pixels, more than 4096 on a side"));
    EXPECT_LT(grown, 200u * 1024u) << "kB more at the peak";

    // The same for an image decoded alone, and for a JPEG whose header claims 20 000 x 20 000.
    std::string why;
    const size_t alone = peakKb(true);
    EXPECT_FALSE(Image::decode(png, &why));
    EXPECT_EQ(why, "16384 x 16384 pixels, more than 4096 on a side");
    EXPECT_LT(peakKb(false) - alone, 200u * 1024u);
    const std::string jpeg("\xFF\xD8\xFF\xC0\x00\x0B\x08\x4E\x20\x4E\x20\x01\x01\x11\x00", 15);
    EXPECT_FALSE(Image::decode(jpeg, &why));
    EXPECT_EQ(why, "20000 x 20000 pixels, more than 4096 on a side");
    // One at the limit still decodes.
    auto fits = Image::decode(blackPng(4096, 2), &why);
    ASSERT_TRUE(fits) << why;
    EXPECT_EQ(fits->width(), 4096);
}

// A PNG's chunk list is walked before it is decoded: one that would take the decoder off its
// data (an empty first image-data chunk, as in a 57-byte file) or past the file is refused with
// its reason; an empty chunk after the data is harmless, and a sound file decodes.
TEST_F(GltfHostileTest, APngWhoseChunksDoNotHoldIsRefusedBeforeItIsDecoded) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32be(header, 2);
    put32be(header, 2);
    header += std::string("\x08\x00\x00\x00\x00", 5);
    const std::string pixels = zeros(2 * 3);
    auto png = [&](std::initializer_list<std::pair<const char*, std::string>> chunks) {
        std::string out = signature;
        for (const auto& [type, data] : chunks) chunk(out, type, data);
        return out;
    };
    std::string tooLong = png({{"IHDR", header}});
    put32be(tooLong, 1000);
    tooLong += "IDAT" + pixels;
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // none: it decodes
    };
    const Case cases[] = {
        {"an empty image-data chunk", png({{"IHDR", header}, {"IDAT", ""}, {"IEND", ""}}),
         "a PNG whose first image-data chunk (IDAT) is empty"},
        {"an empty image-data chunk before the data", png({{"IHDR", header}, {"IDAT", ""}, {"IDAT", pixels}, {"IEND", ""}}),
         "a PNG whose first image-data chunk (IDAT) is empty"},
        {"no image data", png({{"IHDR", header}, {"IEND", ""}}), "a PNG without image data (IDAT)"},
        {"the header after the data", png({{"IDAT", pixels}, {"IHDR", header}, {"IEND", ""}}), "a PNG whose first chunk is not IHDR"},
        {"a chunk longer than the file", tooLong, "a PNG chunk at byte 33 reaches past the end of the file"},
        {"a file cut inside a chunk's header", png({{"IHDR", header}, {"IDAT", pixels}}) + std::string(3, '\0'),
         "a PNG chunk at byte "},
        {"an empty image-data chunk after the data", png({{"IHDR", header}, {"IDAT", pixels}, {"IDAT", ""}, {"IEND", ""}}), nullptr},
        {"a sound file", png({{"IHDR", header}, {"IDAT", pixels}, {"IEND", ""}}), nullptr},
    };
    EXPECT_EQ(cases[0].bytes.size(), 57u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const std::optional<Image> image = Image::decode(c.bytes, &why);
        if (!c.reason) {
            ASSERT_TRUE(image) << why;
            EXPECT_EQ(image->width(), 2);
            EXPECT_EQ(image->at(1, 1), glm::u8vec4(0, 0, 0, 255));
            continue;
        }
        EXPECT_FALSE(image);
        EXPECT_TRUE(why.starts_with(c.reason)) << why;
    }
}

// TEXCOORD_1 is the mesh's second uv channel (a lightmap's coordinates), turned like
// TEXCOORD_0 to the engine's bottom-up rows; a mesh without it has none, and one of another
// length than POSITION is refused.
TEST_F(GltfHostileTest, TheSecondUvChannelIsRead) {
    useDataFolder();
    const std::string uv1 = floats({0.25f, 0.75f, 0.5f, 0.25f, 1.f, 0.f});
    auto tri = [&](const std::string& attributes, size_t uvCount) {
        return glb(triangle(R"([{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24}])",
                            R"([{"bufferView": 0, "count": 3, "componentType": 5126, "type": "VEC3"},)"
                            R"( {"bufferView": 1, "count": )" + std::to_string(uvCount) + R"(, "componentType": 5126, "type": "VEC2"}])",
                            attributes, 60),
                   kTriangle + uv1);
    };
    writeResource("Hostile/Lightmapped.glb", tri(R"({"POSITION": 0, "TEXCOORD_1": 1})", 3));
    writeResource("Hostile/Plain.glb", tri(R"({"POSITION": 0})", 3));
    writeResource("Hostile/ShortUV1.glb", tri(R"({"POSITION": 0, "TEXCOORD_1": 1})", 2));

    auto lit = ModelAsset::load("Hostile/Lightmapped");
    ASSERT_TRUE(lit && lit->root().mesh);
    const Mesh& m = *lit->root().mesh;
    EXPECT_TRUE(m.hasUV1());
    ASSERT_EQ(m.vertices().size(), 3u);
    // (the reader turns the winding: corners 1 and 2 trade places)
    EXPECT_EQ(m.vertices()[0].uv1, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(m.vertices()[1].uv1, glm::vec2(1.f, 1.f));
    EXPECT_EQ(m.vertices()[2].uv1, glm::vec2(0.5f, 0.75f));

    auto plain = ModelAsset::load("Hostile/Plain");
    ASSERT_TRUE(plain && plain->root().mesh);
    EXPECT_FALSE(plain->root().mesh->hasUV1());

    LogCapture log;
    EXPECT_FALSE(ModelAsset::load("Hostile/ShortUV1"));
    EXPECT_TRUE(log.contains("TEXCOORD_1 does not match POSITION"));
}
