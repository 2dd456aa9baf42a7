#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// RGBA8 pixels in memory, row 0 at the bottom (as GL reads them).
class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }
    const std::vector<glm::u8vec4>& pixels() const { return m_pixels; }
    std::vector<glm::u8vec4>& pixels() { return m_pixels; }

    // Coordinates are clamped into the image; an empty image answers zero.
    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 c);
    // The pixel as 0..1 floats.
    glm::vec4 color(int x, int y) const { return glm::vec4(at(x, y)) / 255.f; }

    // Widest and tallest image a file may hold: its size is read from the header and a larger
    // one is refused before anything is decoded.
    static constexpr int kMaxSide = 4096;

    // Decodes PNG, JPEG, TGA or BMP bytes (stb_image); none when they do not decode, the image
    // is larger than kMaxSide either way, or a PNG's chunk list does not hold (IHDR first, every
    // chunk within the file, data in the first IDAT).
    static std::optional<Image> decode(std::string_view bytes, std::string* error = nullptr);
    // Writes a PNG (top row first, as image viewers expect), RGBA or, without alpha, RGB. False
    // when the image is empty or the file cannot be encoded or written (logged). Unfiltered, the
    // rows are stored as they are: a picture the game reads at run time decodes some three times
    // faster, and one of flat areas (a lightmap) is no larger.
    bool writePng(const std::filesystem::path& path, bool alpha = true, bool unfiltered = false) const;

private:
    int m_width = 0, m_height = 0;
    std::vector<glm::u8vec4> m_pixels;
};

} // namespace eng
