/*
 * Loads key-framed clips and samples them into part poses and root travel. Clips come from JSON
 * text through parse or from code through make, and load finds either kind by name. A track is
 * played from its absolute channels if it has any, else from keys relative to the rest pose. With
 * root motion, sample holds the root part's horizontal position still while rootTravel reports the
 * movement taken out, so a caller needs both to show the full motion.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/ModelAsset.h"
#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/ResourceCache.h"
#include "engine/object/Transform.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {
namespace {
// Allocated once and never deleted, so it stays valid while other statics are destroyed at exit.
ResourceCache<AnimationClip>& cache() {
    static auto& c = *new ResourceCache<AnimationClip>;
    return c;
}

// Appends the keys to out in time order. Times are clamped into the clip, so with length 2 a key
// at 3 lands on 2; the stable sort keeps keys of equal time in file order. On failure out may be
// partly filled, and parse then drops the whole clip.
bool readKeys(const nlohmann::json& j, std::vector<AnimationClip::Key>& out, float length, std::string& why) {
    if (!j.is_array()) return why = "keys must be a list", false;
    for (auto& k : j) {
        float time = 0.f;
        if (!k.is_array() || k.size() != 2 || !readValue(k[0], time) || !k[1].is_array() || k[1].size() != 3)
            return why = "a key must be [time, [x, y, z]]", false;
        AnimationClip::Key key{std::clamp(time, 0.f, length), {}};
        if (!readValue(k[1], key.value)) return why = "a key value must be numbers", false;
        out.push_back(key);
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}
} // namespace

std::shared_ptr<AnimationClip> AnimationClip::parse(std::string name, std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AnimationClip> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    nlohmann::json j = parseJsonText(text);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto c = std::make_shared<AnimationClip>();
    c->m_name = std::move(name);
    float length = 0.f;
    // Written as a negation so that NaN is refused too; localTime and rootOffset divide by the
    // length.
    if (!j.contains("length") || !readValue(j["length"], length) || !(length > 0.f))
        return fail("length must be a number above 0");
    c->m_length = length;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return fail("loop must be true or false");
        c->m_loop = j["loop"].get<bool>();
    }
    if (j.contains("interpolation")) {
        auto s = j["interpolation"].is_string() ? j["interpolation"].get<std::string>() : std::string();
        if (s == "step") c->m_interp = Interpolation::Step;
        else if (s == "linear") c->m_interp = Interpolation::Linear;
        else if (s == "smooth") c->m_interp = Interpolation::Smooth;
        else return fail("interpolation must be step, linear or smooth");
    }
    if (!j.contains("tracks") || !j["tracks"].is_object()) return fail("tracks must be an object of parts");
    for (auto& [part, tj] : j["tracks"].items()) {
        if (!tj.is_object()) return fail("track " + part + " must be an object");
        Track t;
        t.part = part;
        std::string why;
        if (tj.contains("position") && !readKeys(tj["position"], t.position, c->m_length, why)) return fail(part + ": " + why);
        if (tj.contains("rotation") && !readKeys(tj["rotation"], t.rotation, c->m_length, why)) return fail(part + ": " + why);
        if (tj.contains("scale") && !readKeys(tj["scale"], t.scale, c->m_length, why)) return fail(part + ": " + why);
        c->m_tracks.push_back(std::move(t));
    }
    if (j.contains("rootMotion")) {
        if (!j["rootMotion"].is_boolean()) return fail("rootMotion must be true or false");
        c->m_rootMotion = j["rootMotion"].get<bool>();
    }
    std::string root = "Hips";
    Fields(j, "animation clip " + c->m_name).get("root", root);
    for (size_t i = 0; i < c->m_tracks.size(); ++i)
        if (c->m_tracks[i].part == root) c->m_rootTrack = static_cast<int>(i);
    // Checked last because it needs the tracks, the flag and the root name together.
    if (c->m_rootMotion && !c->hasRootPosition()) return fail("root motion needs position keys for the root part " + root);
    return c;
}

// More lenient than parse: a length that is not above 0 becomes 1, misfit channels are dropped
// with a warning, and root motion is switched off when the root has no position data.
// Interpolation stays at its default.
std::shared_ptr<AnimationClip> AnimationClip::make(std::string name, float length, bool loop, std::vector<Track> tracks,
                                                   bool rootMotion, const std::string& root) {
    auto c = std::make_shared<AnimationClip>();
    c->m_name = std::move(name);
    c->m_length = length > 0.f ? length : 1.f;
    c->m_loop = loop;
    for (auto& t : tracks) {
        std::erase_if(t.channels, [&](const Channel& ch) {
            // A cubic key takes three values, so 4 times need 12 values, while the other modes
            // need 4.
            const size_t per = ch.mode == Channel::Mode::CubicSpline ? 3 : 1;
            const bool ok = !ch.times.empty() && ch.values.size() == ch.times.size() * per &&
                            std::is_sorted(ch.times.begin(), ch.times.end());
            if (!ok) logWarning("animation clip {}: a channel of {} has keys that do not match and is left out", c->m_name, t.part);
            return !ok;
        });
        // The track stays even if it lost all its channels; sample then falls back to its keys.
        c->m_tracks.push_back(std::move(t));
    }
    for (size_t i = 0; i < c->m_tracks.size(); ++i)
        if (c->m_tracks[i].part == root) c->m_rootTrack = static_cast<int>(i);
    c->m_rootMotion = rootMotion && c->hasRootPosition();
    return c;
}

const AnimationClip::Channel* AnimationClip::Track::channel(Channel::Path p) const {
    for (auto& c : channels)
        if (c.path == p) return &c;
    return nullptr;
}

glm::vec4 AnimationClip::Channel::sample(float t) const {
    const size_t n = keyCount();
    // Channels can be filled by hand, so a short times list is caught before it is indexed.
    if (n == 0 || times.size() < n) return glm::vec4(0.f);
    const bool cubic = mode == Mode::CubicSpline;
    auto value = [&](size_t i) { return cubic ? values[i * 3 + 1] : values[i]; };
    // Rotations are normalised on the way out, and one too short to normalise becomes the
    // identity.
    auto unit = [&](glm::vec4 v) {
        if (path != Path::Rotation) return v;
        float len = glm::length(v);
        return len > 1e-8f ? v / len : glm::vec4(0.f, 0.f, 0.f, 1.f);
    };
    if (n == 1 || t <= times.front()) return unit(value(0));
    if (t >= times[n - 1]) return unit(value(n - 1));
    // Finds the first key later than t. The holds above guarantee a key on both sides: with times
    // 0, 1, 2 and t = 1, i1 is 2 and i0 is 1.
    auto hi = std::upper_bound(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(n), t);
    const size_t i1 = static_cast<size_t>(hi - times.begin()), i0 = i1 - 1;
    const float span = times[i1] - times[i0];
    // Keys at almost the same time would make the division below blow up, so the earlier value is
    // held.
    if (mode == Mode::Step || span <= 1e-6f) return unit(value(i0));
    const float s = (t - times[i0]) / span;
    if (mode == Mode::Linear) {
        if (path == Path::Rotation) {
            // glm::quat takes w first, while the stored order is x, y, z, w.
            glm::quat a(values[i0].w, values[i0].x, values[i0].y, values[i0].z);
            glm::quat b(values[i1].w, values[i1].x, values[i1].y, values[i1].z);
            glm::quat q = glm::slerp(a, b, s);
            return unit(glm::vec4(q.x, q.y, q.z, q.w));
        }
        return glm::mix(values[i0], values[i1], s);
    }
    // Cubic Hermite between the two keys. Tangents are per second, so they are multiplied by span
    // to fit s, which runs from 0 to 1. At s = 0.5 the weights are 0.5 for both values, 0.125 for
    // the out-tangent and -0.125 for the in-tangent.
    const float s2 = s * s, s3 = s2 * s;
    const glm::vec4 v0 = values[i0 * 3 + 1], out0 = values[i0 * 3 + 2];
    const glm::vec4 v1 = values[i1 * 3 + 1], in1 = values[i1 * 3];
    return unit((2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * span * out0 + (-2 * s3 + 3 * s2) * v1 +
                (s3 - s2) * span * in1);
}

// Looks at the same data sample would play: channels when there are any, else position keys.
bool AnimationClip::hasRootPosition() const {
    if (m_rootTrack < 0) return false;
    const Track& t = m_tracks[static_cast<size_t>(m_rootTrack)];
    return t.channels.empty() ? !t.position.empty() : t.channel(Channel::Path::Translation) != nullptr;
}

// Requires a valid m_rootTrack; rootTravel ensures it by checking rootMotion() first.
glm::vec3 AnimationClip::rootAt(float t) const {
    const Track& tr = m_tracks[static_cast<size_t>(m_rootTrack)];
    if (!tr.channels.empty()) {
        const Channel* c = tr.channel(Channel::Path::Translation);
        return c ? glm::vec3(c->sample(t)) : glm::vec3(0.f);
    }
    return curve(tr.position, t, glm::vec3(0.f));
}

std::shared_ptr<AnimationClip> AnimationClip::load(std::string_view name) {
    // "<model>#<animation>": an animation of a glTF model.
    if (size_t hash = name.find('#'); hash != std::string_view::npos) {
        auto model = ModelAsset::load(name.substr(0, hash));
        auto c = model ? model->clip(name.substr(hash + 1)) : nullptr;
        if (!c) {
            std::string key(name);
            // Successful model clips are not stored here; only the failure is marked, so the error
            // is logged once although the model is asked again on each call.
            bool failed = false;
            cache().find(key, failed);
            if (!failed) {
                logError("animation clip {} could not be loaded: {}", name, model ? "the model has no such animation" : "no such model");
                cache().fail(key);
            }
        }
        return c;
    }
    return cache().load(name, ".clip", "animation clip", [](const std::string& key, const std::string& text, std::string* why) {
        return parse(key, text, why);
    });
}

void AnimationClip::clearCache() { cache().clear(); }

float AnimationClip::localTime(float t) const {
    if (!m_loop) return std::clamp(t, 0.f, m_length);
    // fmod keeps the sign of t: with length 2, -0.5 stays -0.5 and is shifted to 1.5. A time equal
    // to the length wraps to 0.
    float r = std::fmod(t, m_length);
    return r < 0.f ? r + m_length : r;
}

// Value of a key list at t, held at the first and last key outside their range; none is the
// neutral value for an empty list.
glm::vec3 AnimationClip::curve(const std::vector<Key>& keys, float t, const glm::vec3& none) const {
    if (keys.empty()) return none;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    size_t i1 = static_cast<size_t>(hi - keys.begin());
    size_t i0 = i1 - 1;
    const Key &a = keys[i0], &b = keys[i1];
    float span = b.time - a.time;
    if (span <= 1e-6f || m_interp == Interpolation::Step) return a.value;
    float s = (t - a.time) / span;
    if (m_interp == Interpolation::Linear) return glm::mix(a.value, b.value, s);
    // Hermite with Catmull-Rom tangents; a looping clip whose keys span it wraps its ends.
    const bool wraps = m_loop && keys.front().time <= 1e-4f && keys.back().time >= m_length - 1e-4f && keys.size() > 2;
    // Slope through the neighbouring keys, in units per second. An end key that does not wrap
    // stands in for its own missing neighbour. When wrapping with length 2 and keys at 0, 0.5, 1.5
    // and 2, the first key's previous neighbour is 1.5 - 2 = -0.5 and the last key's next is 0.5 +
    // 2 = 2.5, so both ends get the same slope and the loop has no kink.
    auto tangent = [&](size_t i) {
        Key prev = i > 0 ? keys[i - 1] : keys[i];
        Key next = i + 1 < keys.size() ? keys[i + 1] : keys[i];
        if (wraps && i == 0) prev = {keys[keys.size() - 2].time - m_length, keys[keys.size() - 2].value};
        if (wraps && i + 1 == keys.size()) next = {keys[1].time + m_length, keys[1].value};
        float dt = next.time - prev.time;
        return dt > 1e-6f ? (next.value - prev.value) / dt : glm::vec3(0.f);
    };
    glm::vec3 m0 = tangent(i0) * span, m1 = tangent(i1) * span;
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
}

// Starts from the rest pose, so a property without keys or channels stays at rest, and an unknown
// track index gives the rest pose itself.
PartPose AnimationClip::sample(size_t track, float t, const PartPose& rest) const {
    PartPose p = rest;
    if (track >= m_tracks.size()) return p;
    const Track& tr = m_tracks[track];
    if (!tr.channels.empty()) {
        for (const Channel& c : tr.channels) {
            const glm::vec4 v = c.sample(t);
            if (c.path == Channel::Path::Rotation) p.rotation = glm::quat(v.w, v.x, v.y, v.z);
            else if (c.path == Channel::Path::Scale) p.scale = glm::vec3(v);
            else {
                p.position = glm::vec3(v);
                if (rootMotion() && static_cast<int>(track) == m_rootTrack) {
                    // Channel values are absolute, so x and z are pinned to the first key's value;
                    // height still plays in the pose.
                    const glm::vec4 start = c.sample(c.times.front());
                    p.position.x = start.x;
                    p.position.z = start.z;
                }
            }
        }
        return p;
    }
    if (!tr.position.empty()) {
        glm::vec3 off = curve(tr.position, t, glm::vec3(0.f));
        if (rootMotion() && static_cast<int>(track) == m_rootTrack) {
            // Travel goes to the animator; the part keeps its horizontal start.
            glm::vec3 start = tr.position.front().value;
            off.x = start.x;
            off.z = start.z;
        }
        p.position = rest.position + off;
    }
    // Multiplied on the right, so the keyed turn is applied in the part's rest orientation.
    if (!tr.rotation.empty()) p.rotation = rest.rotation * eulerDegrees(curve(tr.rotation, t, glm::vec3(0.f)));
    if (!tr.scale.empty()) p.scale = rest.scale * curve(tr.scale, t, glm::vec3(1.f));
    return p;
}

// Root position at an unbounded play time, adding one full cycle's travel per completed loop. With
// length 2 and 3 units of travel per cycle, t = 5 gives rootAt(1) + 6; t = -0.5 floors to cycle -1
// and gives rootAt(1.5) - 3.
glm::vec3 AnimationClip::rootOffset(float t) const {
    if (!m_loop) return rootAt(std::clamp(t, 0.f, m_length));
    float cycles = std::floor(t / m_length);
    glm::vec3 perCycle = rootAt(m_length) - rootAt(0.f);
    return rootAt(t - cycles * m_length) + perCycle * cycles;
}

// A difference of accumulated offsets, so a step across the loop seam does not jump back to the
// start. Height is zeroed because sample leaves it in the pose.
glm::vec3 AnimationClip::rootTravel(float from, float to) const {
    if (!rootMotion()) return glm::vec3(0.f);
    glm::vec3 d = rootOffset(to) - rootOffset(from);
    d.y = 0.f;
    return d;
}

ENG_SERVICE_RESET(AnimationClip, AnimationClip::clearCache)

} // namespace eng
