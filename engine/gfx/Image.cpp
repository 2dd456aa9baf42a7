#include "engine/gfx/Image.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// stb's implementations stay private to this file, so no other user of stb clashes with them.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

namespace {
// What stops a PNG's chunk list from being decoded, walked before stb_image sees it: the
// signature, IHDR first, every chunk within the file, and data in the first image-data chunk
// (stb_image copies an empty first one from nowhere). Nothing for bytes that are not a PNG.
std::optional<std::string> pngFault(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature)) return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    bool data = false;
    for (size_t at = kSignature.size(); at < bytes.size();) {
        // Length, type, the data and its check sum.
        if (bytes.size() - at < 12 || be32(at) > bytes.size() - at - 12)
            return fmt::format("a PNG chunk at byte {} reaches past the end of the file", at);
        const uint32_t length = be32(at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (at == kSignature.size() && type != "IHDR") return "a PNG whose first chunk is not IHDR";
        if (type == "IDAT" && !data) {
            if (length == 0) return "a PNG whose first image-data chunk (IDAT) is empty";
            data = true;
        }
        if (type == "IEND") break;
        at += 12 + length;
    }
    if (!data) return "a PNG without image data (IDAT)";
    return std::nullopt;
}
} // namespace

Image::Image(int width, int height, glm::u8vec4 fill) {
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

glm::u8vec4 Image::at(int x, int y) const {
    if (m_pixels.empty()) return glm::u8vec4(0);
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void Image::set(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = c;
}

std::optional<Image> Image::decode(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        if (error) *error = "no data";
        return std::nullopt;
    }
    if (std::optional<std::string> fault = pngFault(bytes)) {
        if (error) *error = std::move(*fault);
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // A small file can claim a huge image: its header decides before any pixel is decoded.
    if (stbi_info_from_memory(in, size, &w, &h, &n) && (w > kMaxSide || h > kMaxSide)) {
        if (error) *error = fmt::format("{} x {} pixels, more than {} on a side", w, h, kMaxSide);
        return std::nullopt;
    }
    stbi_set_flip_vertically_on_load_thread(1);
    unsigned char* data = stbi_load_from_memory(in, size, &w, &h, &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
        return std::nullopt;
    }
    Image img;
    img.m_width = w;
    img.m_height = h;
    const auto* px = reinterpret_cast<const glm::u8vec4*>(data);
    img.m_pixels.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h));
    stbi_image_free(data);
    return img;
}

bool Image::writePng(const std::filesystem::path& path, bool alpha, bool unfiltered) const {
    if (empty()) return false;
    const void* data = m_pixels.data();
    int channels = 4;
    std::vector<unsigned char> rgb;
    if (!alpha) {
        rgb.reserve(m_pixels.size() * 3);
        for (const glm::u8vec4& p : m_pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
        data = rgb.data();
        channels = 3;
    }
    std::vector<unsigned char> png;
    auto sink = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(ctx);
        auto* p = static_cast<unsigned char*>(data);
        out->insert(out->end(), p, p + size);
    };
    // Bottom row first in memory: the file wants the top row first.
    stbi_flip_vertically_on_write(1);
    stbi_write_force_png_filter = unfiltered ? 0 : -1;
    int ok = stbi_write_png_to_func(sink, &png, m_width, m_height, channels, data, m_width * channels);
    stbi_write_force_png_filter = -1;
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        logError("PNG could not be encoded: {}", path.string());
        return false;
    }
    if (!writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
        logError("PNG could not be written: {}", path.string());
        return false;
    }
    return true;
}

} // namespace eng
