// draw_icons: draws the item icons from recipes (icons.json) into the texture packs' sources.
//
//   draw_icons <icons.json> <assets/packs/texture_root> [icon ...]
//
// Every icon "Icon/Name" becomes <out>/Icon/Name/Name.jpg, a square picture of flat shapes over
// a framed background, anti-aliased by 4 x 4 samples per pixel. Output is deterministic.
// The recipe format is described in README.md next to this file.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct Vec2 {
    double x = 0, y = 0;
};
Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double length(Vec2 a) { return std::sqrt(dot(a, a)); }

// Channels run from 0 to 1 and are not premultiplied by a.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};
// Clamping t makes a gradient continue in its end colour beyond either end.
Color mix(const Color& a, const Color& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Paints c over dst.
void over(Color& dst, const Color& c) {
    // dst.a is left alone because shade keeps the canvas opaque. With c.a = 0.5, a channel of 0.2
    // under 1.0 becomes 0.2 * 0.5 + 1.0 * 0.5 = 0.6.
    dst.r = dst.r * (1 - c.a) + c.r * c.a;
    dst.g = dst.g * (1 - c.a) + c.g * c.a;
    dst.b = dst.b * (1 - c.a) + c.b * c.a;
}

// Not derived from std::exception, so main needs a separate catch for it.
struct Error {
    std::string what;
};

Color parseColor(const json& j) {
    if (!j.is_string()) throw Error{"a colour must be \"#rrggbb\" or \"#rrggbbaa\""};
    const std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) throw Error{"bad colour " + s};
    // Reads the two hex digits at i: "80" gives 128 / 255, about 0.502. The end check rejects a
    // pair such as "8g", where strtol stops after one digit.
    auto byte = [&](size_t i) {
        const std::string h = s.substr(i, 2);
        char* end = nullptr;
        const long v = std::strtol(h.c_str(), &end, 16);
        if (end != h.c_str() + 2) throw Error{"bad colour " + s};
        return static_cast<double>(v) / 255.0;
    };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0};
}

Vec2 parsePoint(const json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) throw Error{"a point is [x, y]"};
    return {j[0].get<double>(), j[1].get<double>()};
}

// Only a missing key takes the fallback; a key that is present with another type, null included,
// is an error.
double number(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw Error{std::string(key) + " must be a number"};
    return it->get<double>();
}

// A fill: one colour, a linear gradient between two points, or a radial one from a centre.
struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Color a, b;
    Vec2 from, to;      // linear: the two ends; radial: from is the centre
    double radius = 0;  // radial

    // A plain string is a solid colour. In an object "linear" is looked for first, so it wins if
    // "radial" is there too.
    static Paint parse(const json& j) {
        Paint p;
        if (j.is_string()) {
            p.a = parseColor(j);
            return p;
        }
        if (!j.is_object()) throw Error{"a fill is a colour or a gradient"};
        if (j.contains("linear")) {
            p.kind = Kind::Linear;
            const json& c = j["linear"];
            if (!c.is_array() || c.size() != 2) throw Error{"linear takes two colours"};
            p.a = parseColor(c[0]);
            p.b = parseColor(c[1]);
            // at() throws a json exception when the key is missing; main reports it against the
            // icon's name.
            p.from = parsePoint(j.at("from"));
            p.to = parsePoint(j.at("to"));
        } else if (j.contains("radial")) {
            p.kind = Kind::Radial;
            const json& c = j["radial"];
            if (!c.is_array() || c.size() != 2) throw Error{"radial takes two colours"};
            p.a = parseColor(c[0]);
            p.b = parseColor(c[1]);
            p.from = parsePoint(j.at("centre"));
            p.radius = number(j, "radius", 0.5);
        } else {
            throw Error{"a gradient is \"linear\" or \"radial\""};
        }
        return p;
    }
    Color at(Vec2 q) const {
        switch (kind) {
        case Kind::Solid: return a;
        case Kind::Linear: {
            const Vec2 d = to - from;
            const double len2 = dot(d, d);
            // Projects q onto the line between the ends, so the colour is constant across it. From
            // (0, 0) to (0, 1), the point (0.3, 0.25) gives t = 0.25. Coinciding ends would divide
            // by zero, so they give plain a.
            return mix(a, b, len2 > 0 ? dot(q - from, d) / len2 : 0.0);
        }
        // t grows from 0 at the centre to 1 at the radius, and b fills everything farther out. A
        // radius of zero or less gives plain a.
        case Kind::Radial: return mix(a, b, radius > 0 ? length(q - from) / radius : 0.0);
        }
        return a;
    }
};

// Clamping t keeps the nearest point on the segment: from (0, 0) to (1, 0), the point (2, 0) has t
// = 2, cut to 1, so the distance is 1. A segment of no length is measured as its one point.
double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double len2 = dot(ab, ab);
    const double t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return length(p - (a + ab * t));
}

// A shape in unit coordinates (x right, y down, the picture from 0 to 1).
struct Shape {
    enum class Kind { Polygon, Circle, Ring } kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon
    Vec2 centre;               // circle, ring
    double radius = 0, width = 0;
    std::optional<Paint> fill;
    std::optional<Color> outline;
    double outlineWidth = 0;

    bool inside(Vec2 p) const {
        switch (kind) {
        case Kind::Circle: return length(p - centre) <= radius;
        // radius is the middle of the band: radius 0.3 with width 0.1 covers distances from 0.25
        // to 0.35.
        case Kind::Ring: return std::abs(length(p - centre) - radius) <= width * 0.5;
        case Kind::Polygon: {
            bool in = false;
            // j trails i by one and starts at the last point, which closes the outline. The
            // subtraction needs a non-empty list; parseShape refuses fewer than three points.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                // Even-odd rule: each edge crossed to the right of p flips the answer, so areas a
                // self-crossing polygon covers twice are holes. The uneven test of > on both ends
                // counts a shared corner once and skips level edges, whose b.y - a.y would be a
                // zero divisor.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        }
        }
        return false;
    }
    // Distance to the shape's edge.
    double edge(Vec2 p) const {
        switch (kind) {
        case Kind::Circle: return std::abs(length(p - centre) - radius);
        // A ring has two edges, at radius minus and plus half the width; this is the distance to
        // the nearer one.
        case Kind::Ring: return std::abs(std::abs(length(p - centre) - radius) - width * 0.5);
        case Kind::Polygon: {
            double d = 1e9;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) d = std::min(d, segmentDistance(p, points[j], points[i]));
            return d;
        }
        }
        return 1e9;
    }
    // The fill goes first, so the outline covers it. The line is centred on the edge, half of it
    // inside and half outside, and it is drawn even when there is no fill.
    void paint(Color& dst, Vec2 p) const {
        if (fill && inside(p)) over(dst, fill->at(p));
        if (outline && outlineWidth > 0 && edge(p) <= outlineWidth * 0.5) over(dst, *outline);
    }
};

// With y pointing down, a 90 degree turn about (0.5, 0.5) takes the top middle (0.5, 0) to the
// right middle (1, 0.5).
Vec2 rotate(Vec2 p, Vec2 pivot, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const Vec2 d = p - pivot;
    return pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

// One recipe shape, turned by degrees about pivot (a positive turn is clockwise on the picture).
Shape parseShape(const json& j, double degrees, Vec2 pivot) {
    if (!j.is_object()) throw Error{"a shape is an object"};
    Shape s;
    auto turn = [&](Vec2 p) { return rotate(p, pivot, degrees); };
    // The first kind found decides: "polygon" before the others, and "ring" before "circle".
    if (j.contains("polygon")) {
        s.kind = Shape::Kind::Polygon;
        const json& pts = j["polygon"];
        if (!pts.is_array() || pts.size() < 3) throw Error{"a polygon takes at least three points"};
        for (const json& p : pts) s.points.push_back(turn(parsePoint(p)));
    } else if (j.contains("circle") || j.contains("ring")) {
        const bool ring = j.contains("ring");
        const json& c = ring ? j["ring"] : j["circle"];
        if (!c.is_array() || c.size() != (ring ? 4u : 3u)) throw Error{ring ? "a ring is [x, y, radius, width]" : "a circle is [x, y, radius]"};
        for (const json& v : c)
            if (!v.is_number()) throw Error{"circle and ring values are numbers"};
        s.kind = ring ? Shape::Kind::Ring : Shape::Kind::Circle;
        // Turning the centre is enough, as a circle or ring looks the same at any angle.
        s.centre = turn({c[0].get<double>(), c[1].get<double>()});
        s.radius = c[2].get<double>();
        if (ring) s.width = c[3].get<double>();
    } else {
        throw Error{"a shape is a \"polygon\", \"circle\" or \"ring\""};
    }
    if (j.contains("fill")) {
        Paint p = Paint::parse(j["fill"]);
        // The gradient's points turn with the shape, so the shading keeps its place on it. Solid
        // fills don't use them, and a radial one uses only from.
        p.from = turn(p.from);
        p.to = turn(p.to);
        s.fill = p;
    }
    if (j.contains("outline")) {
        s.outline = parseColor(j["outline"]);
        s.outlineWidth = number(j, "outlineWidth", 0.015);
    }
    return s;
}

// shapes are held in painting order, with turns and repeats already applied, so drawing needs no
// further transforms.
struct Icon {
    Paint background;
    std::optional<Color> frame;
    double frameWidth = 0, frameInset = 0;
    std::vector<Shape> shapes;
};

Icon parseIcon(const json& j) {
    Icon icon;
    const json& bg = j.at("background");
    icon.background = Paint::parse(bg.at("fill"));
    if (bg.contains("frame")) {
        icon.frame = parseColor(bg["frame"]);
        icon.frameWidth = number(bg, "frameWidth", 0.03);
        icon.frameInset = number(bg, "frameInset", 0.04);
    }
    // This turn applies to the shapes only; background and frame stay upright.
    const double turn = number(j, "rotate", 0);
    const Vec2 centre{0.5, 0.5};
    for (const json& s : j.at("shapes")) {
        // "repeat": n draws n copies turned evenly about the centre.
        const int n = static_cast<int>(number(s, "repeat", 1));
        const double own = number(s, "rotate", 0);
        // The icon's turn, the shape's own turn and the copy's step add up: repeat 4 gives steps
        // of 0, 90, 180 and 270 degrees. A repeat of zero or less still draws one copy and avoids
        // dividing by zero.
        for (int k = 0; k < std::max(1, n); ++k) icon.shapes.push_back(parseShape(s, turn + own + 360.0 * k / std::max(1, n), centre));
    }
    return icon;
}

// Colour of one sample point, built from back to front: background, frame, then the shapes in
// recipe order, so later shapes cover earlier ones.
Color shade(const Icon& icon, Vec2 p) {
    Color c = icon.background.at(p);
    // The JPEG has no alpha channel, so a translucent background colour is taken as opaque.
    c.a = 1;
    if (icon.frame) {
        // A square frame line, inset from the picture's edge.
        const double d = std::min({p.x, p.y, 1 - p.x, 1 - p.y});
        // d is the distance to the nearest side of the picture. The default inset 0.04 and width
        // 0.03 paint where d is from 0.025 to 0.055.
        if (std::abs(d - icon.frameInset) <= icon.frameWidth * 0.5) over(c, *icon.frame);
    }
    for (const Shape& s : icon.shapes) s.paint(c, p);
    return c;
}

// Returns rows from top to bottom, three bytes per pixel with no padding, the layout main hands to
// the encoder.
std::vector<unsigned char> draw(const Icon& icon, int size) {
    constexpr int kSub = 4;
    std::vector<unsigned char> rgb(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid inside the pixel, at offsets
                    // 0.125, 0.375, 0.625 and 0.875, then are scaled to unit coordinates. The same
                    // recipe therefore looks alike at any size.
                    const Vec2 p{(x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size};
                    const Color c = shade(icon, p);
                    r += c.r, g += c.g, b += c.b;
                }
            const double n = kSub * kSub;
            unsigned char* px = &rgb[(static_cast<size_t>(y) * size + x) * 3];
            // The mean of the 16 samples is clamped before the cast, then rounded: 0.5 * 255 =
            // 127.5 becomes 128.
            px[0] = static_cast<unsigned char>(std::lround(std::clamp(r / n, 0.0, 1.0) * 255));
            px[1] = static_cast<unsigned char>(std::lround(std::clamp(g / n, 0.0, 1.0) * 255));
            px[2] = static_cast<unsigned char>(std::lround(std::clamp(b / n, 0.0, 1.0) * 255));
        }
    return rgb;
}

// The encoder delivers its output in chunks, so each call has to append. context is the byte
// vector main passes along with this function.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

// Exit codes: 2 for wrong usage, 1 for an unusable recipe file or at least one failed icon, 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: draw_icons <icons.json> <texture_root folder> [icon ...]\n");
        return 2;
    }
    json recipes;
    try {
        std::ifstream in(argv[1]);
        // A file that can't be opened ends here too: the parser meets an empty stream and throws.
        recipes = json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    const fs::path out = argv[2];
    // An empty list means every icon; otherwise names must match the recipe's key exactly, such as
    // "Icon/Name".
    std::vector<std::string> only(argv + 3, argv + argc);
    const auto sizeField = recipes.find("size"), qualityField = recipes.find("quality");
    // A missing or non-integer value quietly takes the default, while an integer out of range is
    // refused further down.
    const int size = sizeField != recipes.end() && sizeField->is_number_integer() ? sizeField->get<int>() : 128;
    const int quality = qualityField != recipes.end() && qualityField->is_number_integer() ? qualityField->get<int>() : 92;
    if (!recipes.contains("icons") || !recipes["icons"].is_object()) {
        std::fprintf(stderr, "%s: no \"icons\" object\n", argv[1]);
        return 1;
    }
    if (size < 8 || size > 1024 || quality < 1 || quality > 100) {
        std::fprintf(stderr, "size must be 8 to 1024 and quality 1 to 100\n");
        return 1;
    }
    int failed = 0, written = 0;
    for (const auto& [name, recipe] : recipes.at("icons").items()) {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        // "Icon/Name" -> <out>/Icon/Name/Name.jpg: one pack per icon, as the loaders expect.
        const fs::path rel(name);
        // The name becomes a path below out, so it must not lead elsewhere. Any ".." is refused,
        // even inside a word, and so is a trailing slash, which leaves no file name.
        if (rel.empty() || rel.is_absolute() || name.find("..") != std::string::npos || !rel.has_filename()) {
            std::fprintf(stderr, "%s: not a plain relative name\n", name.c_str());
            ++failed;
            continue;
        }
        // A failure costs only this icon: it is reported and counted, and the loop goes on with
        // the next.
        try {
            const Icon icon = parseIcon(recipe);
            const std::vector<unsigned char> rgb = draw(icon, size);
            std::vector<unsigned char> jpg;
            if (!stbi_write_jpg_to_func(appendBytes, &jpg, size, size, 3, rgb.data(), quality)) throw Error{"could not encode"};
            const fs::path folder = out / rel;
            fs::create_directories(folder);
            // The extension is appended, not replaced, so a name with a dot keeps it: "Name.v2"
            // becomes "Name.v2.jpg".
            const fs::path file = folder / (rel.filename().string() + ".jpg");
            std::ofstream f(file, std::ios::binary);
            f.write(reinterpret_cast<const char*>(jpg.data()), static_cast<std::streamsize>(jpg.size()));
            // Also catches a file that could not be opened, since the stream is then already in a
            // failed state.
            if (!f) throw Error{"could not write " + file.string()};
            std::printf("%s (%zu bytes)\n", file.string().c_str(), jpg.size());
            ++written;
        } catch (const Error& e) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what.c_str());
            ++failed;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
            ++failed;
        }
    }
    std::printf("%d icons written\n", written);
    return failed ? 1 : 0;
}
