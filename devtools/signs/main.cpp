// Draws the game's small pictures: the door signs, one per reward kind a door can show, and the
// currency icons of the pages.
//   draw_signs <assets folder>
// Writes under <assets>/packs/texture_root/Door/ (one pack per picture, as the texture loader
// expects) and <assets>/resources/Textures/Icon/. Output is deterministic.
//
// Every picture is built the same way: shapes given as signed distances in pixels (negative
// inside), filled with a vertical gradient and composited with a soft shadow and a dark outline.
// A sign is a framed slate plate with a dark badge whose rim takes the kind's colour and a
// coloured glyph in the middle; blessing kinds add golden rays behind the badge.
#include "engine/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {
// Side of each picture in pixels. The shapes below are placed with literal coordinates for 256,
// kCentre included, so changing this alone would crop or shift them, not scale them.
constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;

using Shape = std::function<float(vec2)>;

// ---- distances ----
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// half is the full half-extent with the corner radius r included, so rounding does not enlarge the
// box. The first term measures outside the corners, the second inside: at the centre of a 120 px
// half-size box with r = 30, q is -90 and the result is -90 - 30 = -120.
float roundBox(vec2 p, vec2 c, vec2 half, float r) {
    vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Distance to a line with round ends and half-width r. h is the nearest point's place along a to
// b, clamped to stay between the ends; a and b must differ, or the division is by zero.
float segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - r;
}

// Exact distance to a simple polygon.
float polygon(vec2 p, const std::vector<vec2>& v) {
    // Squared distances are compared through the loop and one root is taken at the end. The list
    // needs at least one point, and neighbouring points must differ, since an edge of zero length
    // would divide by zero.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        vec2 e = v[j] - v[i], w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // The sign flips for each edge crossed by a horizontal line from p on one side of it, so
        // an odd number of crossings means inside. This works for either winding and for concave
        // outlines such as the bolt.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A heart with its tip at the bottom, size px tall, centred at c (y down).
float heart(vec2 p, vec2 c, float size) {
    // The unit heart runs from 0 at the tip to about 1.1 at the top of its lobes, hence the
    // divisor. With size 112, s is about 101.8 and the tip lies 0.55 * s = 56 px below c.
    const float s = size / 1.1f;
    vec2 q = (p - c) / s;
    q = vec2(std::abs(q.x), 0.55f - q.y); // y up from the tip
    auto dot2 = [](vec2 v) { return glm::dot(v, v); };
    // Taking |x| folds the heart in half, so one lobe is enough: above the line x + y = 1 the
    // nearest edge is the lobe's circle, centred at (0.25, 0.75).
    if (q.y + q.x > 1.f) return (std::sqrt(dot2(q - vec2(0.25f, 0.75f))) - std::sqrt(2.f) / 4.f) * s;
    // Below that line the nearest edge is either the notch at (0, 1) or the straight side x = y,
    // and the side of x = y that q is on gives the sign. Multiplying by s turns the result back
    // into pixels.
    float d = std::sqrt(std::min(dot2(q - vec2(0.f, 1.f)), dot2(q - 0.5f * std::max(q.x + q.y, 0.f))));
    return d * (q.x - q.y > 0.f ? 1.f : -1.f) * s;
}

// With y pointing down, a positive angle turns clockwise on the picture: (1, 0) turned by 90
// degrees becomes (0, 1), which is down.
vec2 rotate(vec2 p, vec2 c, float angle) {
    float s = std::sin(angle), k = std::cos(angle);
    vec2 d = p - c;
    return c + vec2(d.x * k - d.y * s, d.x * s + d.y * k);
}

std::vector<vec2> offset(std::vector<vec2> v, vec2 by) {
    for (auto& p : v) p += by;
    return v;
}

// Unpacks 0xRRGGBB into 0 to 1 channels with straight alpha; the canvas does the premultiplying
// when it composites.
vec4 hex(unsigned rgb, float a = 1.f) {
    return vec4(((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a);
}

// ---- canvas ----
class Canvas {
public:
    explicit Canvas(int size) : m_size(size), m_px(size * size, vec4(0.f)) {}

    // Fills where d < 0 with an anti-aliased edge; colour is a function of the pixel.
    void fill(const Shape& d, const std::function<vec4(vec2)>& color, float soft = 0.f) {
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                // Distances are sampled at pixel centres, hence the half pixel.
                vec2 p(x + 0.5f, y + 0.5f);
                float dist = d(p);
                // A hard edge fades over one pixel: distance -0.5 is fully covered, 0 is half, 0.5
                // is empty. With soft set, the fade reaches that many pixels to both sides of the
                // edge, so a soft shape also spreads outwards by soft.
                float cover = soft > 0.f ? 1.f - smooth(-soft, soft, dist) : std::clamp(0.5f - dist, 0.f, 1.f);
                if (cover <= 0.f) continue;
                vec4 c = color(p);
                over(x, y, vec4(vec3(c), c.a * cover));
            }
    }
    void fill(const Shape& d, vec4 color, float soft = 0.f) {
        fill(d, [color](vec2) { return color; }, soft);
    }
    // A vertical gradient between the shape's top and bottom rows.
    void gradient(const Shape& d, vec4 top, vec4 bottom, float y0, float y1) {
        // y0 and y1 are picture rows chosen by the caller, not measured from the shape, and must
        // differ. Rows beyond them take the plain end colour.
        fill(d, [=](vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f)); });
    }
    // A glyph: soft shadow below, dark outline, gradient body.
    void glyph(const Shape& d, vec4 top, vec4 bottom, float y0, float y1, float outline = 5.f) {
        // Subtracting outline from a distance grows the shape by that many pixels, so d must
        // return pixel distances even if it scales its input. Sampling 6 px higher moves the
        // shadow 6 px down. The layers go back to front, each covering part of the one before.
        fill([&](vec2 p) { return d(p - vec2(0.f, 6.f)) - outline; }, vec4(0.f, 0.f, 0.f, 0.45f), 6.f);
        fill([&](vec2 p) { return d(p) - outline; }, hex(0x14121c, 0.92f));
        gradient(d, top, bottom, y0, y1);
        // A light edge along the top.
        fill([&](vec2 p) { return std::max(d(p), -d(p + vec2(0.f, 3.f)) ); }, vec4(1.f, 1.f, 1.f, 0.35f));
    }

    void save(const fs::path& path) const {
        eng::Image img(m_size, m_size);
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                vec4 c = m_px[y * m_size + x];
                // Pixels are stored premultiplied, while the image gets straight alpha, so the
                // colour is divided back out. Empty pixels become black, which avoids dividing by
                // zero.
                vec3 rgb = c.a > 0.f ? vec3(c) / c.a : vec3(0.f);
                // Adding 0.5 before the conversion cuts off the fraction rounds to nearest: 0.5
                // becomes 127.5 + 0.5 = 128.
                glm::u8vec4 o(glm::clamp(glm::vec4(rgb, c.a), 0.f, 1.f) * 255.f + 0.5f);
                img.set(x, m_size - 1 - y, o); // rows of an Image run from the bottom
            }
        fs::create_directories(path.parent_path());
        // Unfiltered rows: a map decodes the door pictures as its doors ask for them.
        if (!img.writePng(path, true, true)) std::fprintf(stderr, "draw_signs: cannot write %s\n", path.string().c_str());
    }

private:
    // An S-curve from 0 at e0 to 1 at e1, flat at both ends. For a shadow with soft 6, distance 3
    // gives t = 0.75 and 0.84, leaving a cover of about 0.16.
    static float smooth(float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
        return t * t * (3.f - 2.f * t);
    }
    // Source over, premultiplied.
    void over(int x, int y, vec4 c) {
        vec4& d = m_px[y * m_size + x];
        vec4 s(vec3(c) * c.a, c.a);
        // What is already there shows through by the new layer's missing alpha: half-opaque black
        // over opaque white leaves 0.5 grey with alpha 1.
        d = s + d * (1.f - s.a);
    }
    int m_size;
    // Premultiplied colours, row by row from the top, starting out transparent.
    std::vector<vec4> m_px;
};

const vec2 kCentre(128.f, 128.f);

// ---- parts of every sign ----
void plate(Canvas& c) {
    c.fill([](vec2 p) { return roundBox(p, kCentre + vec2(0, 3), vec2(120.f), 30.f); }, vec4(0, 0, 0, 0.5f), 4.f);
    // The gradient rows match the box, 128 - 120 = 8 to 248. The slate above it is 10 px smaller
    // on each side, and that difference is the visible gold frame.
    c.gradient([](vec2 p) { return roundBox(p, kCentre, vec2(120.f), 28.f); }, hex(0xd9b36a), hex(0x8a6428), 8.f, 248.f);
    c.gradient([](vec2 p) { return roundBox(p, kCentre, vec2(110.f), 22.f); }, hex(0x2c3246), hex(0x151826), 18.f, 238.f);
}

void rays(Canvas& c) {
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        // Taking off a quarter turn makes the first ray point straight up, as y runs down; the
        // rest follow at 30 degree steps.
        float a = i * 2.f * kPi / n - kPi / 2.f;
        vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
        // The wide ends sit at radius 70, under the 86 px badge, so the badge has to be drawn
        // afterwards to hide them. The tips at 108 stay just inside the slate's 110.
        std::vector<vec2> tri = {kCentre + dir * 70.f + side * 13.f, kCentre + dir * 108.f, kCentre + dir * 70.f - side * 13.f};
        c.fill([tri](vec2 p) { return polygon(p, tri); }, hex(0xf3d27c, 0.9f));
    }
}

void badge(Canvas& c, vec4 rim) {
    c.fill([](vec2 p) { return circle(p, kCentre + vec2(0, 4), 88.f); }, vec4(0, 0, 0, 0.5f), 5.f);
    // The inner disc covers this one up to radius 78, leaving an 8 px ring in the rim colour.
    c.fill([](vec2 p) { return circle(p, kCentre, 86.f); }, rim);
    c.gradient([](vec2 p) { return circle(p, kCentre, 78.f); }, hex(0x323a52), hex(0x10121c), 50.f, 206.f);
    // The absolute value of a distance turns a disc into a ring: this one is 2.4 px wide, centred
    // on radius 70.
    c.fill([rim](vec2 p) { return std::abs(circle(p, kCentre, 70.f)) - 1.2f; }, vec4(vec3(rim), 0.35f));
}

void gloss(Canvas& c) {
    c.fill([](vec2 p) {
        vec2 q = (p - vec2(128.f, 84.f)) / vec2(58.f, 26.f);
        // An ellipse measured as a unit circle and scaled back by its short half-axis. The
        // distance is approximate, shrunk towards the left and right ends, which merely makes the
        // edge there a little softer.
        return (glm::length(q) - 1.f) * 26.f;
    }, vec4(1.f, 1.f, 1.f, 0.08f));
}

// ---- glyphs ----
Shape swordShape(vec2 at, float angle, float scale) {
    return [=](vec2 p) {
        // Brings the pixel into the sword's own frame by turning it the opposite way: at is the
        // origin, the blade points up to y = -78 and the pommel ends at 88. sword repeats this
        // mapping for its overlays, so a change here must be made there too.
        vec2 q = (rotate(p, at, -angle) - at) / scale;
        std::vector<vec2> blade = {{0, -78}, {11, -62}, {11, 26}, {-11, 26}, {-11, -62}};
        float d = polygon(q, blade);
        d = std::min(d, roundBox(q, vec2(0, 34), vec2(38, 7), 4));
        d = std::min(d, roundBox(q, vec2(0, 56), vec2(7, 16), 3));
        d = std::min(d, circle(q, vec2(0, 78), 10));
        // Scaling the distance back to pixels keeps the outline equally thick at each sword size.
        return d * scale;
    };
}

void sword(Canvas& c, vec2 at, float angle, float scale) {
    // The steel gradient follows picture rows, not the blade, so a tilted sword is still lit from
    // above.
    c.glyph(swordShape(at, angle, scale), hex(0xf4f8fc), hex(0x93a8bf), 40.f, 220.f);
    // The guard and grip in their own colours over the steel.
    c.fill([=](vec2 p) {
        vec2 q = (rotate(p, at, -angle) - at) / scale;
        return std::min(roundBox(q, vec2(0, 34), vec2(38, 7), 4), circle(q, vec2(0, 78), 10)) * scale;
    }, hex(0xe2b24c));
    c.fill([=](vec2 p) {
        vec2 q = (rotate(p, at, -angle) - at) / scale;
        return roundBox(q, vec2(0, 56), vec2(6, 14), 3) * scale;
    }, hex(0x6e4427));
    // The fuller down the blade.
    c.fill([=](vec2 p) {
        vec2 q = (rotate(p, at, -angle) - at) / scale;
        return segment(q, vec2(0, -56), vec2(0, 20), 2.f) * scale;
    }, hex(0x7d90a8, 0.7f));
}

void drawHp(Canvas& c) {
    // The heart covers rows 76 to 188, being 112 px tall around row 132, so the gradient nearly
    // fits it.
    c.glyph([](vec2 p) { return heart(p, kCentre + vec2(0, 4), 112.f); }, hex(0xff7a7f), hex(0xc21a33), 70.f, 190.f);
    c.fill([](vec2 p) { return circle(p, kCentre + vec2(-26, -18), 11.f); }, vec4(1, 1, 1, 0.55f));
}

void drawResources(Canvas& c) {
    const vec2 o = kCentre + vec2(0, 2);
    // Shoulders, top edge and tip of the gem, relative to o. The facets below reuse these corners
    // and have to change with them to stay within the outline.
    std::vector<vec2> gem = offset({{-52, -28}, {-26, -56}, {26, -56}, {52, -28}, {0, 62}}, o);
    c.glyph([gem](vec2 p) { return polygon(p, gem); }, hex(0xd9a8ff), hex(0x6a2ee0), 70.f, 190.f);
    // Facets: the crown lighter, the pavilion's sides darker and lighter.
    std::vector<vec2> crown = offset({{-52, -28}, {-26, -56}, {26, -56}, {52, -28}}, o);
    // The facets are mostly transparent, so the body's gradient stays visible through them.
    c.fill([crown](vec2 p) { return polygon(p, crown); }, vec4(1, 1, 1, 0.22f));
    std::vector<vec2> left = offset({{-52, -28}, {-14, -28}, {0, 62}}, o);
    c.fill([left](vec2 p) { return polygon(p, left); }, vec4(0.15f, 0.f, 0.35f, 0.35f));
    std::vector<vec2> right = offset({{14, -28}, {52, -28}, {0, 62}}, o);
    c.fill([right](vec2 p) { return polygon(p, right); }, vec4(1, 1, 1, 0.14f));
    for (auto [a, b] : std::vector<std::pair<vec2, vec2>>{{{-52, -28}, {52, -28}}, {{-26, -56}, {-14, -28}}, {{26, -56}, {14, -28}},
                                                          {{-14, -28}, {0, 62}}, {{14, -28}, {0, 62}}})
        c.fill([=](vec2 p) { return segment(p, a + o, b + o, 1.3f); }, hex(0x3a1580, 0.6f));
    c.fill([o](vec2 p) { return circle(p, o + vec2(-20, -40), 6.f); }, vec4(1, 1, 1, 0.8f));
}

void drawWeapon(Canvas& c) { sword(c, kCentre + vec2(0, 4), kPi / 4.f, 0.95f); }

void drawStore(Canvas& c) {
    const vec2 o = kCentre + vec2(0, 8);
    auto bag = [o](vec2 p) {
        vec2 q = p - o;
        // An ellipse with half-axes 58 and 50, its centre moved down by 0.28 * 50 = 14 px so that
        // it hangs below the neck.
        float body = (glm::length(q / vec2(58.f, 50.f) - vec2(0, 0.28f)) - 1.f) * 50.f;
        std::vector<vec2> neck = {{-20, -44}, {20, -44}, {30, -66}, {-30, -66}};
        float d = std::min(body, polygon(q, neck));
        return std::min(d, roundBox(q, vec2(0, -42), vec2(26, 6), 4));
    };
    c.glyph(bag, hex(0xf2c773), hex(0xa8702a), 60.f, 200.f);
    c.fill([o](vec2 p) { return roundBox(p, o + vec2(0, -42), vec2(26, 5), 4); }, hex(0x7a3e1d));
    // The coin on the bag.
    c.fill([o](vec2 p) { return circle(p, o + vec2(0, 20), 27.f); }, hex(0x5c3a12));
    // The rows are the coin's own top and bottom: its centre is 20 below o and its radius 23,
    // giving -3 and 43.
    c.gradient([o](vec2 p) { return circle(p, o + vec2(0, 20), 23.f); }, hex(0xfff0a0), hex(0xe0a526), o.y - 3.f, o.y + 43.f);
    c.fill([o](vec2 p) { return std::abs(circle(p, o + vec2(0, 20), 16.f)) - 1.5f; }, hex(0xb07818, 0.8f));
    c.fill([o](vec2 p) { return roundBox(p, o + vec2(0, 20), vec2(4, 10), 1.5f); }, hex(0xb07818, 0.9f));
}

void drawBoss(Canvas& c) {
    const vec2 o = kCentre + vec2(0, 2);
    auto skull = [o](vec2 p) {
        vec2 q = p - o;
        float d = std::min(circle(q, vec2(0, -14), 56.f), roundBox(q, vec2(0, 34), vec2(33, 24), 10));
        // max with a negated distance cuts a hole. The cuts come after the cranium and jaw are
        // joined, because a later min would fill them in again.
        d = std::max(d, -circle(q, vec2(-22, -6), 15.f));
        d = std::max(d, -circle(q, vec2(22, -6), 15.f));
        d = std::max(d, -polygon(q, {{0, 12}, {9, 28}, {-9, 28}}));
        // The gaps between the teeth run from 43 to 61 below o, past the jaw's lower edge at 58,
        // so they are open at the bottom.
        for (float x : {-17.f, -6.f, 6.f, 17.f}) d = std::max(d, -roundBox(q, vec2(x, 52), vec2(2.2f, 9), 1.5f));
        return d;
    };
    c.glyph(skull, hex(0xfbf4e2), hex(0xbdb194), 70.f, 190.f);
    // Red glow in the eyes.
    for (float x : {-22.f, 22.f})
        c.fill([=](vec2 p) { return circle(p, o + vec2(x, -4), 6.f); }, hex(0xff3b2f, 0.9f), 3.f);
}

void drawSpikes(Canvas& c, vec4 color) {
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        float a = i * 2.f * kPi / n - kPi / 2.f;
        vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
        // As with the rays, the bases at radius 80 disappear under the badge, and 18 px of each
        // spike shows beyond its rim.
        std::vector<vec2> tri = {kCentre + dir * 80.f + side * 11.f, kCentre + dir * 104.f, kCentre + dir * 80.f - side * 11.f};
        c.fill([tri](vec2 p) { return polygon(p, tri) - 1.5f; }, hex(0x14121c, 0.9f));
        c.fill([tri](vec2 p) { return polygon(p, tri); }, color);
    }
}

void drawWar(Canvas& c) {
    sword(c, kCentre + vec2(0, 2), kPi / 4.f, 0.82f);
    // Mirrored to the other diagonal and drawn second, so this sword lies over the first where
    // they cross.
    sword(c, kCentre + vec2(0, 2), -kPi / 4.f, 0.82f);
}

void drawShield(Canvas& c) {
    const vec2 o = kCentre + vec2(0, 2);
    auto shield = [o](vec2 p) {
        vec2 q = p - o;
        // Flat top, round shoulders, pointed bottom.
        std::vector<vec2> v = {{-52, -58}, {52, -58}, {54, -10}, {40, 26}, {0, 64}, {-40, 26}, {-54, -10}};
        // Taking 4 off the distance grows the polygon by 4 px and rounds its corners by the same
        // radius.
        return polygon(q, v) - 4.f;
    };
    c.glyph(shield, hex(0x9af0a6), hex(0x23864a), 60.f, 196.f);
    auto cross = [o](vec2 p) {
        vec2 q = p - o;
        return std::min(roundBox(q, vec2(0, -2), vec2(9, 38), 3), roundBox(q, vec2(0, -10), vec2(30, 9), 3));
    };
    // The same cross grown by 3 px serves as a dark border and must go under the light one.
    c.fill([&](vec2 p) { return cross(p) - 3.f; }, hex(0x0f3d22, 0.9f));
    c.fill(cross, hex(0xf5fff2));
}

void drawBolt(Canvas& c) {
    const vec2 o = kCentre + vec2(2, 2);
    std::vector<vec2> bolt = offset({{12, -66}, {-34, 6}, {-4, 6}, {-16, 66}, {34, -10}, {4, -10}}, o);
    c.glyph([bolt](vec2 p) { return polygon(p, bolt); }, hex(0xfff6a0), hex(0xf0a418), 60.f, 196.f);
}

void drawFlame(Canvas& c) {
    const vec2 o = kCentre + vec2(0, 6);
    auto flame = [](vec2 q, float s) {
        // A drop with a wavy tip: a circle below, a curved point above.
        float body = circle(q, vec2(0, 22) * s, 40.f * s);
        // The points are scaled by s instead of dividing q, so the distance is in pixels already
        // and needs no scaling back.
        std::vector<vec2> tip = {{-38, 14}, {-30, -18}, {-8, -44}, {2, -72}, {14, -40}, {34, -22}, {38, 14}};
        for (auto& v : tip) v *= s;
        return std::min(body, polygon(q, tip));
    };
    c.glyph([=](vec2 p) { return flame(p - o, 1.f); }, hex(0xffd36a), hex(0xe2401c), 50.f, 200.f);
    // A half-size flame moved 18 px down. Its bottom is at 18 + 31 = 49 below o against the outer
    // flame's 62, which leaves a coloured rim below it.
    c.fill([=](vec2 p) { return flame((p - o - vec2(0, 18)) * vec2(1.f, 1.f), 0.5f); }, hex(0xfff3b8, 0.95f));
}

void drawSoulStoneIcon(Canvas& c) {
    // The gem alone, larger, on transparency.
    const vec2 o = kCentre;
    const float s = 1.7f;
    std::vector<vec2> gem = {{-52, -28}, {-26, -56}, {26, -56}, {52, -28}, {0, 62}};
    // The corners become absolute picture positions here. Their order matters, since the facets
    // pick them by index: left shoulder, top left, top right, right shoulder, tip.
    for (auto& v : gem) v = v * s + o;
    // The tip reaches row 128 + 62 * 1.7 = 233; outline, shadow offset and blur add 7 + 6 + 6,
    // ending near 252, so a much larger scale would be cut off by the canvas.
    c.glyph([gem](vec2 p) { return polygon(p, gem); }, hex(0xd9a8ff), hex(0x6a2ee0), 30.f, 230.f, 7.f);
    std::vector<vec2> crown = {gem[0], gem[1], gem[2], gem[3]};
    c.fill([crown](vec2 p) { return polygon(p, crown); }, vec4(1, 1, 1, 0.22f));
    std::vector<vec2> right = {vec2(14, -28) * s + o, gem[3], gem[4]};
    c.fill([right](vec2 p) { return polygon(p, right); }, vec4(1, 1, 1, 0.14f));
    std::vector<vec2> left = {gem[0], vec2(-14, -28) * s + o, gem[4]};
    c.fill([left](vec2 p) { return polygon(p, left); }, vec4(0.15f, 0.f, 0.35f, 0.35f));
}

void drawJadeIcon(Canvas& c) {
    // A round jade disc with a hole, as carved jade.
    const vec2 o = kCentre;
    // Inside the 100 px circle and outside the 34 px one; the outline follows the edge of the hole
    // as well.
    auto disc = [o](vec2 p) { return std::max(circle(p, o, 100.f), -circle(p, o, 34.f)); };
    c.glyph(disc, hex(0x9ff0c4), hex(0x1f8f5a), 28.f, 228.f, 7.f);
    c.fill([o](vec2 p) { return std::abs(circle(p, o, 68.f)) - 2.f; }, hex(0x0f5a36, 0.5f));
    c.fill([o](vec2 p) { return circle(p, o + vec2(-44, -54), 12.f); }, vec4(1, 1, 1, 0.5f), 4.f);
}

struct Sign {
    // Serves as both folder and file name, and main compares it to choose the spikes.
    const char* name;
    unsigned rim;
    bool blessing;
    // A plain function pointer, so a glyph drawer cannot capture state and works on the canvas
    // alone.
    void (*glyph)(Canvas&);
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_signs <assets folder>\n");
        return 1;
    }
    const fs::path assets = argv[1];
    const Sign signs[] = {
        {"Door_Hp", 0xff6b6b, false, drawHp},
        {"Door_Resources", 0xb07cff, false, drawResources},
        {"Door_Weapon", 0x8fc3ff, false, drawWeapon},
        {"Door_Store", 0xffd166, false, drawStore},
        {"Door_Boss", 0xff4d3d, false, drawBoss},
        {"Door_Buff01", 0xff7a45, true, drawWar},
        {"Door_Buff02", 0x6fdc8c, true, drawShield},
        {"Door_Buff03", 0xffe066, true, drawBolt},
        {"Door_Buff04", 0xff9a3c, true, drawFlame},
    };
    for (const Sign& s : signs) {
        Canvas c(kSize);
        // The layers are painted back to front: rays and spikes must come before the badge that
        // hides their bases, and the gloss goes last to lie over the glyph.
        plate(c);
        if (s.blessing) rays(c);
        // The spikes hang on the name in the table, so renaming that entry would drop them.
        if (std::string(s.name) == "Door_Boss") drawSpikes(c, hex(0x8c1c1c));
        badge(c, hex(s.rim));
        s.glyph(c);
        gloss(c);
        // Each sign gets a folder of its own name, as in Door_Hp/Door_Hp.png.
        c.save(assets / "packs/texture_root/Door" / s.name / (std::string(s.name) + ".png"));
    }
    const std::pair<const char*, void (*)(Canvas&)> icons[] = {{"Icon_SoulStone", drawSoulStoneIcon}, {"Icon_Jade", drawJadeIcon}};
    for (auto [name, draw] : icons) {
        // The icons get no plate or badge, so whatever the drawing leaves untouched stays
        // transparent.
        Canvas c(kSize);
        draw(c);
        c.save(assets / "resources/Textures/Icon" / (std::string(name) + ".png"));
    }
    return 0;
}
