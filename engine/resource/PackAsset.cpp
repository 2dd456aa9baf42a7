/*
 * Holds the content of one loaded asset and reads an image's size from its header without decoding
 * the picture. imageSize tries the PNG layout first, then walks the JPEG segments until a frame
 * header gives the size. release drops the content but leaves name, kind and pack in place.
 */
#include "engine/resource/PackAsset.h"

namespace eng {
namespace {
uint32_t be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }

std::optional<glm::ivec2> pngSize(std::string_view b) {
    static const char sig[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the length and type of the IHDR chunk (8), and width and
    // height at 16 and 20.
    if (b.size() < 24 || b.substr(0, 8) != std::string_view(sig, 8) || b.substr(12, 4) != "IHDR") return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    uint32_t w = be32(p + 16), h = be32(p + 20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
    return glm::ivec2(int(w), int(h));
}

std::optional<glm::ivec2> jpegSize(std::string_view b) {
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    size_t n = b.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return std::nullopt;
        unsigned marker = p[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 20.
        size_t len = be16(p + i + 2);
        if (len < 2 || i + 2 + len > n) return std::nullopt;
        // C4, C8 and CC lie in the range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length 2, precision 1, height 2 and width 2 make 7 bytes, so the reads up to i + 8
            // stay inside the segment.
            if (len < 7) return std::nullopt;
            uint32_t h = be16(p + i + 5), w = be16(p + i + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return glm::ivec2(int(w), int(h));
        }
        i += 2 + len;
    }
    return std::nullopt;
}
} // namespace

PackAsset::PackAsset(std::string name, AssetKind kind, std::string packName, std::weak_ptr<Pack> pack)
    : m_name(std::move(name)), m_kind(kind), m_packName(std::move(packName)), m_pack(std::move(pack)) {}

void PackAsset::release() {
    m_bytes.reset();
    m_json.reset();
}

std::optional<glm::ivec2> PackAsset::imageSize() const {
    if (m_kind != AssetKind::Texture || !m_bytes) return std::nullopt;
    if (auto s = pngSize(*m_bytes)) return s;
    return jpegSize(*m_bytes);
}

} // namespace eng
