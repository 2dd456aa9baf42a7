// Synthesises the game's sound clips from a JSON list of recipes and writes them as 22050 Hz
// mono 16-bit WAV files. Run by hand; the output is committed.
//   synth_sounds <recipes.json> <output folder> [clip name ...]
// See devtools/sfx/README.md for the recipe vocabulary.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr double kPi = 3.14159265358979323846;
// Set once in main from the list's "sampleRate" before any clip is rendered. Sample counts, filter
// coefficients and the WAV header all derive from it, so changing it mid-clip would make them
// disagree.
int g_rate = 22050;

using Buffer = std::vector<double>;

// Xorshift generator. A state of zero would stay zero for good, so a zero seed is swapped for a
// fixed non-zero one.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    double next() { // uniform in [-1, 1)
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // The top 53 bits fill a double's mantissa exactly. Dividing by 2^52 gives [0, 2), and
        // subtracting 1 centres it on zero.
        return double(s >> 11) / double(1ull << 52) - 1.0;
    }
};

// Hashes the clip name byte by byte, wrapping at 64 bits. A clip's noise therefore depends on its
// own name and recipe, not on which other clips are made in the same run.
uint64_t seedOf(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// ---- values ----

// A number or [from, to]: the value at fraction t of the way (exponential when both are positive).
double sweep(const json& v, double t, double def) {
    if (v.is_number()) return v.get<double>();
    if (v.is_array() && v.size() == 2) {
        double a = v[0].get<double>(), b = v[1].get<double>();
        // Equal ratios in equal times: [100, 400] at t = 0.5 gives 200, where the linear branch
        // would give 250. A zero or negative end has no such ratio and takes the linear branch.
        if (a > 0 && b > 0) return a * std::pow(b / a, t);
        return a + (b - a) * t;
    }
    return def;
}

// Turns a letter, any number of # or b, and an optional octave (4 if absent) into Hz by way of a
// MIDI number. A4 is 12 * 5 + 9 = 69, which gives 440; Cb4 is 60 - 1 = 59, the same as B3. An
// octave that is not a number makes std::stoi throw, which main reports like any other recipe
// error.
double noteFrequency(const std::string& n) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (n.empty() || !base.count(n[0])) throw std::runtime_error("bad note " + n);
    int semis = base.at(n[0]);
    size_t i = 1;
    while (i < n.size() && (n[i] == '#' || n[i] == 'b')) semis += n[i++] == '#' ? 1 : -1;
    int octave = i < n.size() ? std::stoi(n.substr(i)) : 4;
    int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A frequency: a number in Hz or a note name.
double frequency(const json& v, double t, double def) {
    if (v.is_string()) return noteFrequency(v.get<std::string>());
    // Both notes become Hz first. As those are positive, sweep takes its exponential branch and
    // the glide covers equal musical intervals in equal times.
    if (v.is_array() && v.size() == 2 && v[0].is_string())
        return sweep(json::array({noteFrequency(v[0]), noteFrequency(v[1])}), t, def);
    return sweep(v, t, def);
}

// [attack, decay]: rise, then fall to -60 dB over decay. [attack, hold, release]: rise, stay, fall.
double envelope(const json& e, double t) {
    if (!e.is_array() || e.size() < 2) return 1.0;
    double a = e[0].get<double>();
    if (t < a) return a > 0 ? t / a : 1.0;
    t -= a;
    // exp(-6.9) is about 0.001, which is -60 dB, reached when t equals the decay time. The 1e-4
    // floor keeps a decay of 0 from dividing by zero.
    if (e.size() == 2) return std::exp(-6.9 * t / std::max(1e-4, e[1].get<double>()));
    double hold = e[1].get<double>(), rel = e[2].get<double>();
    if (t < hold) return 1.0;
    return std::exp(-6.9 * (t - hold) / std::max(1e-4, rel));
}

// Phase counts cycles, not radians, and its whole part is dropped, so callers can let it grow. An
// unknown wave name falls through to a sine; "noise" ignores the phase and draws from rng.
double wave(const std::string& w, double phase, Rng& rng) {
    double p = phase - std::floor(phase);
    if (w == "square") return p < 0.5 ? 0.8 : -0.8;
    if (w == "saw") return 2 * p - 1;
    if (w == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    if (w == "pulse") return p < 0.25 ? 0.8 : -0.8;
    if (w == "noise") return rng.next();
    return std::sin(2 * kPi * p);
}

// ---- filters ----

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void set(const std::string& type, double f, double q) {
        // Keeps the cutoff below half the sample rate, where these formulas stop working: at 22050
        // Hz the ceiling is 9922.5 Hz.
        f = std::clamp(f, 20.0, g_rate * 0.45);
        double w = 2 * kPi * f / g_rate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
        double a0 = 1 + alpha;
        if (type == "lp") {
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        } else if (type == "hp") {
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        } else { // band pass
            b0 = alpha, b1 = 0, b2 = -alpha;
        }
        a1 = -2 * c, a2 = 1 - alpha;
        // Dividing through by a0 here lets run() leave it out of the sum for each sample.
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be shifted before the newer ones are overwritten, or both history
        // slots would hold the same sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Applies "lp", "hp" and "bp" (a cutoff, or [from, to] swept over the sound) of a recipe.
void filter(Buffer& b, const json& r) {
    // Filters run in series in this fixed order, whatever the order of keys in the recipe, and
    // share one "q". Each type starts with a fresh Biquad and so with a silent history.
    for (const char* type : {"hp", "lp", "bp"}) {
        if (!r.contains(type)) continue;
        double q = r.value("q", 0.707);
        Biquad f;
        for (size_t i = 0; i < b.size(); ++i) {
            // Coefficients are refreshed every 32 samples, about 1.5 ms at 22050 Hz, which follows
            // a sweep closely without the trigonometry on each sample.
            if (i % 32 == 0) f.set(type, sweep(r[type], double(i) / std::max<size_t>(1, b.size()), 1000), q);
            b[i] = f.run(b[i]);
        }
    }
}

// ---- layers ----

Buffer pluck(double freq, double seconds, double damp, Rng& rng) {
    size_t n = size_t(seconds * g_rate);
    // The period is a whole number of samples, so pitch is approximate and coarser for high notes:
    // 22050 / 440 = 50.11 becomes 50. At least 2 keeps k and k1 apart.
    size_t period = std::max<size_t>(2, size_t(g_rate / freq));
    std::vector<double> line(period);
    for (auto& v : line) v = rng.next();
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        size_t k = i % period, k1 = (i + 1) % period;
        out[i] = line[k];
        line[k] = damp * 0.5 * (line[k] + line[k1]);
    }
    return out;
}

// One voice of a layer: a tone, noise, FM or pluck of the given length.
Buffer voice(const json& r, double seconds, const json& pitch, Rng& rng) {
    size_t n = size_t(std::max(0.0, seconds) * g_rate);
    Buffer b(n, 0.0);
    // Music tracks name their sound "voice" ("type" is the track's role).
    std::string kind = r.contains("voice") ? r["voice"].get<std::string>() : r.value("type", "tone");
    if (kind == "pluck") {
        // A pluck takes its pitch at t = 0, so a [from, to] pitch does not glide here.
        b = pluck(frequency(pitch, 0, 220), seconds, r.value("damp", 0.996), rng);
    } else if (kind == "noise") {
        std::string color = r.value("color", "white");
        // Pink sums three smoothed copies of the noise with different memories, plus some raw
        // noise. Brown is a running sum, clamped so that the random walk cannot drift out of
        // range.
        double p0 = 0, p1 = 0, p2 = 0, brown = 0;
        for (size_t i = 0; i < n; ++i) {
            double w = rng.next();
            if (color == "pink") {
                p0 = 0.99765 * p0 + w * 0.0990460;
                p1 = 0.96300 * p1 + w * 0.2965164;
                p2 = 0.57000 * p2 + w * 1.0526913;
                b[i] = (p0 + p1 + p2 + w * 0.1848) * 0.25;
            } else if (color == "brown") {
                brown = std::clamp(brown + w * 0.06, -1.0, 1.0);
                b[i] = brown;
            } else {
                b[i] = w;
            }
        }
    } else if (kind == "fm") {
        double phase = 0, mphase = 0, ratio = r.value("ratio", 2.0);
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / std::max<size_t>(1, n);
            double f = frequency(pitch, t, 440);
            double index = sweep(r.value("index", json(2.0)), t, 2.0);
            // Phases are accumulated step by step rather than computed as f * t, so a gliding
            // pitch changes the speed of the wave without making it jump.
            mphase += f * ratio / g_rate;
            phase += f / g_rate;
            b[i] = std::sin(2 * kPi * phase + index * std::sin(2 * kPi * mphase));
        }
    } else { // tone
        std::string w = r.value("wave", "sine");
        double phase = 0;
        // A non-zero detune averages in a second oscillator, a quarter cycle ahead at the start.
        // At 440 Hz, 0.01 adds 444.4 Hz and the pair beats about 4.4 times a second.
        double detune = r.value("detune", 0.0), phase2 = 0.25;
        // [rate in Hz, depth as a fraction of the pitch]: [5, 0.01] sways the pitch by 1% either
        // way five times a second.
        json vib = r.value("vibrato", json());
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / std::max<size_t>(1, n);
            double f = frequency(pitch, t, 440);
            if (vib.is_array() && vib.size() == 2)
                f *= 1 + vib[1].get<double>() * std::sin(2 * kPi * vib[0].get<double>() * i / g_rate);
            phase += f / g_rate;
            b[i] = wave(w, phase, rng);
            if (detune != 0) {
                phase2 += f * (1 + detune) / g_rate;
                b[i] = 0.5 * (b[i] + wave(w, phase2, rng));
            }
        }
    }
    json env = r.value("env", json());
    for (size_t i = 0; i < b.size(); ++i) b[i] *= envelope(env, double(i) / g_rate);
    filter(b, r);
    // A voice cut while it still sounds would click.
    size_t fade = std::min(b.size(), size_t(0.006 * g_rate));
    // Works backwards from the last sample, which is multiplied by 0. It comes after the filters
    // because they would reshape a fade made earlier.
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= double(i) / fade;
    return b;
}

// Adds to what is already there and lengthens out when needed, so voices may run past the clip's
// end; render and music then wrap or cut the excess. A negative time is moved to 0.
void mixInto(Buffer& out, const Buffer& in, double at, double gain) {
    size_t start = size_t(std::max(0.0, at) * g_rate);
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.0);
    for (size_t i = 0; i < in.size(); ++i) out[start + i] += in[i] * gain;
}

// A layer: one voice, or "notes" (a list or space-separated text of notes) played "step" apart.
void layer(Buffer& out, const json& r, double clipLength, Rng& rng) {
    double start = r.value("start", 0.0);
    double gain = r.value("gain", 1.0);
    if (r.contains("notes")) {
        std::vector<std::string> notes;
        if (r["notes"].is_string()) {
            std::istringstream ss(r["notes"].get<std::string>());
            for (std::string n; ss >> n;) notes.push_back(n);
        } else {
            for (auto& n : r["notes"]) notes.push_back(n.get<std::string>());
        }
        // By default a note lasts two steps, so each one overlaps the next.
        double step = r.value("step", 0.1), noteLen = r.value("noteLength", step * 2);
        for (size_t i = 0; i < notes.size(); ++i) {
            // A rest still uses up its index, which keeps later notes on their beat.
            if (notes[i] == "-") continue;
            Buffer v = voice(r, noteLen, json(notes[i]), rng);
            mixInto(out, v, start + step * double(i), gain);
        }
        return;
    }
    double len = r.value("length", clipLength - start);
    mixInto(out, voice(r, len, r.value("freq", json(440.0)), rng), start, gain);
}

// ---- effects on a whole clip ----

void drive(Buffer& b, double amount) {
    if (amount <= 0) return;
    // Soft clipping, scaled so that an input of 1 still gives 1 while quieter samples are lifted:
    // with amount 1, 0.5 becomes tanh(1) / tanh(2), about 0.79.
    for (auto& v : b) v = std::tanh(v * (1 + amount)) / std::tanh(1 + amount);
}

// [delay seconds, feedback, wet]. Circular for loops, so the tail wraps to the start.
void echo(Buffer& b, const json& e, bool loop) {
    if (!e.is_array() || e.size() != 3 || b.empty()) return;
    // A delay of at least one sample keeps tail[i] from reading itself.
    size_t d = std::max<size_t>(1, size_t(e[0].get<double>() * g_rate));
    double fb = e[1].get<double>(), wet = e[2].get<double>();
    Buffer tail(b.size(), 0.0);
    // On the first pass of a loop, the opening samples read an end of tail that is still zero. The
    // second pass reads what the first left there, so late repeats carry over the join.
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass)
        for (size_t i = 0; i < b.size(); ++i) {
            // SIZE_MAX marks a sample with nothing before it to repeat.
            size_t j = i >= d ? i - d : (loop ? i + b.size() - d : SIZE_MAX);
            double prev = j == SIZE_MAX ? 0 : b[j] + tail[j];
            tail[i] = prev * fb;
        }
    for (size_t i = 0; i < b.size(); ++i) b[i] += tail[i] * wet;
}

void normalise(Buffer& b, double peak) {
    double m = 0;
    for (double v : b) m = std::max(m, std::abs(v));
    // Scaling near-silence would divide by almost zero. An empty buffer ends up here too.
    if (m < 1e-9) throw std::runtime_error("the recipe makes silence");
    for (auto& v : b) v *= peak / m;
}

// Folds everything past `length` back to the start (seamless loops).
void wrap(Buffer& b, size_t length) {
    // Sources lie at or past length and targets below it, so no sample is folded twice. With
    // length 1000, samples 1200 and 2200 both land on 200. The length must not be zero when b is
    // longer than it.
    for (size_t i = length; i < b.size(); ++i) b[i % length] += b[i];
    b.resize(length);
}

// ---- music ----

std::vector<double> chordTones(const std::string& name, int octave) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || !base.count(name[0])) throw std::runtime_error("bad chord " + name);
    int root = base.at(name[0]);
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) root += name[i++] == '#' ? 1 : -1;
    std::string q = name.substr(i);
    std::vector<int> iv = {0, 4, 7};
    if (q == "m") iv = {0, 3, 7};
    else if (q == "7") iv = {0, 4, 7, 10};
    else if (q == "m7") iv = {0, 3, 7, 10};
    else if (q == "maj7") iv = {0, 4, 7, 11};
    else if (q == "dim") iv = {0, 3, 6};
    else if (q == "sus") iv = {0, 5, 7};
    else if (q == "5") iv = {0, 7, 12};
    else if (!q.empty()) throw std::runtime_error("bad chord " + name);
    std::vector<double> out;
    for (int s : iv) out.push_back(440.0 * std::pow(2.0, (12 * (octave + 1) + root + s - 69) / 12.0));
    return out;
}

// Each drum is a small built-in recipe played through voice, so it obeys the same keys as a layer.
// Parts added with add() start together at time 0.
Buffer drum(const std::string& kind, double accent, Rng& rng) {
    Buffer out;
    auto add = [&](const json& r, double len) { mixInto(out, voice(r, len, r.value("freq", json(100.0)), rng), 0, r.value("gain", 1.0)); };
    if (kind == "kick") {
        add({{"type", "tone"}, {"freq", {160, 42}}, {"env", {0.001, 0.35}}}, 0.35);
        add({{"type", "noise"}, {"env", {0.0005, 0.012}}, {"lp", 3000}, {"gain", 0.5}}, 0.02);
    } else if (kind == "snare") {
        add({{"type", "noise"}, {"env", {0.001, 0.2}}, {"bp", 1900}, {"q", 0.8}, {"gain", 1.4}}, 0.22);
        add({{"type", "tone"}, {"freq", {220, 160}}, {"env", {0.001, 0.09}}, {"gain", 0.6}}, 0.1);
    } else if (kind == "hat") {
        add({{"type", "noise"}, {"env", {0.0005, 0.045}}, {"hp", 7000}, {"gain", 0.7}}, 0.05);
    } else if (kind == "openhat") {
        add({{"type", "noise"}, {"env", {0.001, 0.25}}, {"hp", 6500}, {"gain", 0.6}}, 0.25);
    } else if (kind == "clap") {
        // Three noise bursts 12 ms apart; the last has the long decay that forms the body of the
        // clap.
        for (int k = 0; k < 3; ++k) {
            Buffer burst = voice({{"type", "noise"}, {"env", {0.0005, k == 2 ? 0.15 : 0.02}}, {"bp", 1200}, {"q", 1.2}},
                                 k == 2 ? 0.16 : 0.02, json(0), rng);
            mixInto(out, burst, 0.012 * k, 1.2);
        }
    } else if (kind == "tom") {
        add({{"type", "tone"}, {"freq", {200, 110}}, {"env", {0.001, 0.3}}}, 0.3);
    } else if (kind == "shaker") {
        add({{"type", "noise"}, {"env", {0.01, 0.0, 0.04}}, {"hp", 5000}, {"gain", 0.5}}, 0.06);
    } else {
        // Track types that music does not handle itself arrive here, so a misspelt type is
        // reported at its first sounding step.
        throw std::runtime_error("unknown drum " + kind);
    }
    for (auto& v : out) v *= accent;
    return out;
}

// "A4:2 - C5:4": notes with their length in steps ("-" rests one step; "-:n" n steps).
std::vector<std::pair<std::string, int>> melody(const std::string& text) {
    std::vector<std::pair<std::string, int>> out;
    std::istringstream ss(text);
    for (std::string tok; ss >> tok;) {
        auto colon = tok.find(':');
        int len = colon == std::string::npos ? 1 : std::stoi(tok.substr(colon + 1));
        out.emplace_back(tok.substr(0, colon), std::max(1, len));
    }
    return out;
}

Buffer music(const json& m, const std::string& name) {
    Rng rng(seedOf(name));
    double bpm = m.value("bpm", 120.0);
    int bars = m.value("bars", 8), stepsPerBar = m.value("stepsPerBar", 16);
    // A bar lasts four beats however many steps divide it: at 120 bpm with 16 steps, a step is 60
    // / 120 * 4 / 16 = 0.125 s.
    double stepLen = 60.0 / bpm * 4 / stepsPerBar;
    size_t length = size_t(bars * stepsPerBar * stepLen * g_rate);
    std::vector<std::string> chords;
    for (auto& c : m.value("chords", json::array({"C"}))) chords.push_back(c.get<std::string>());
    Buffer mix(length, 0.0);
    for (auto& t : m.at("tracks")) {
        std::string type = t.at("type");
        double gain = t.value("gain", 1.0);
        std::string pattern = t.value("pattern", std::string(size_t(stepsPerBar), 'x'));
        int octave = t.value("octave", 3);
        Buffer track;
        auto hit = [&](int step) {
            // The pattern repeats over its own length, not the bar's, so 12 characters against 16
            // steps shift from bar to bar. It must not be empty.
            char c = pattern[size_t(step) % pattern.size()];
            return c == 'x' ? 1.0 : c == 'X' ? 1.5 : 0.0;
        };
        auto chordAt = [&](int step) { return chords[size_t(step / stepsPerBar) % chords.size()]; };
        if (type == "lead") {
            int step = 0;
            for (auto& [note, len] : melody(t.at("notes"))) {
                if (note != "-") {
                    json r = t;
                    double f = noteFrequency(note);
                    // The release is added to the written length, so a note rings into the next
                    // one while the step count stays on the grid.
                    mixInto(track, voice(r, len * stepLen + t.value("release", 0.15), json(f), rng), step * stepLen, 1.0);
                }
                step += len;
            }
        } else {
            for (int step = 0; step < bars * stepsPerBar; ++step) {
                double at = step * stepLen;
                if (type == "pad") {
                    // Pads ignore the pattern and play the whole chord once at the start of each
                    // bar.
                    if (step % stepsPerBar != 0) continue;
                    for (double f : chordTones(chordAt(step), octave))
                        mixInto(track, voice(t, stepsPerBar * stepLen + t.value("release", 0.3), json(f), rng), at, 1.0);
                    continue;
                }
                double a = hit(step);
                if (a == 0) continue;
                if (type == "bass") {
                    double f = chordTones(chordAt(step), octave)[0];
                    mixInto(track, voice(t, t.value("noteSteps", 2.0) * stepLen, json(f), rng), at, a);
                } else if (type == "arp") {
                    auto tones = chordTones(chordAt(step), octave);
                    // Climbs through the chord and plays every second run an octave higher: with
                    // three tones, steps 0 to 2 are plain, 3 to 5 doubled, 6 to 8 plain again.
                    double f = tones[size_t(step) % tones.size()] * (step / int(tones.size()) % 2 ? 2 : 1);
                    mixInto(track, voice(t, t.value("noteSteps", 1.0) * stepLen * 1.5, json(f), rng), at, a);
                } else {
                    mixInto(track, drum(type, a, rng), at, 1.0);
                }
            }
        }
        // Releases and notes that pass the last bar are folded onto the start, where they sound
        // when the music repeats.
        if (track.size() > length) wrap(track, length);
        track.resize(length, 0.0);
        for (size_t i = 0; i < length; ++i) mix[i] += track[i] * gain;
    }
    return mix;
}

// ---- clips ----

Buffer render(const std::string& name, const json& r) {
    bool loop = r.value("loop", false);
    Buffer b;
    if (r.contains("music")) {
        b = music(r["music"], name);
        // Music loops unless the recipe says otherwise; layered clips do so only on request.
        loop = r.value("loop", true);
    } else {
        Rng rng(seedOf(name));
        double len = r.at("length").get<double>();
        b.assign(size_t(len * g_rate), 0.0);
        // Layers draw from one shared rng in turn, so adding or moving a noisy layer changes the
        // noise in those after it.
        for (auto& l : r.at("layers")) layer(b, l, len, rng);
        if (loop) wrap(b, size_t(len * g_rate));
        else b.resize(size_t(len * g_rate));
    }
    filter(b, r);
    drive(b, r.value("drive", 0.0));
    echo(b, r.value("echo", json()), loop);
    // 0.89 leaves about 1 dB below full scale. The clip's "gain" scales that target, so values
    // above about 1.12 reach the clamp in wav.
    normalise(b, 0.89 * r.value("gain", 1.0));
    // Loops skip these fades, which would be heard as a dip at each repeat.
    if (!loop) { // no clicks at the ends
        size_t fadeIn = std::min(b.size(), size_t(0.002 * g_rate)), fadeOut = std::min(b.size(), size_t(0.01 * g_rate));
        for (size_t i = 0; i < fadeIn; ++i) b[i] *= double(i) / fadeIn;
        for (size_t i = 0; i < fadeOut; ++i) b[b.size() - 1 - i] *= double(i) / fadeOut;
    }
    return b;
}

// Writes the lowest byte first, as WAV requires: 0x1234 in two bytes becomes 34 12.
void put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

std::string wav(const Buffer& b) {
    std::string out = "RIFF";
    uint32_t dataBytes = uint32_t(b.size() * 2);
    // The RIFF size counts what follows its first 8 bytes: 36 bytes of header plus the samples.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, uint32_t(g_rate), 4);
    put(out, uint32_t(g_rate * 2), 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    // Clamping before scaling keeps the value within 16 bits. A negative sample widens to 32 bits
    // with its sign, and put keeps the low two bytes, so -1 is stored as ff ff.
    for (double v : b) put(out, uint32_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767))), 2);
    return out;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: synth_sounds <recipes.json> <output folder> [clip name ...]\n");
        return 1;
    }
    std::ifstream in(argv[1]);
    // Parse errors give a discarded value instead of an exception, and comments in the JSON are
    // allowed. A file that cannot be opened fails the same check.
    json doc = json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips")) {
        std::fprintf(stderr, "synth_sounds: %s is not a recipe list\n", argv[1]);
        return 1;
    }
    g_rate = doc.value("sampleRate", 22050);
    // Names after the output folder limit the run; with none, every clip is made. A name that
    // matches no clip is passed over without a message.
    std::set<std::string> only(argv + 3, argv + argc);
    int made = 0;
    for (auto& [name, recipe] : doc["clips"].items()) {
        if (!only.empty() && !only.count(name)) continue;
        try {
            Buffer b = render(name, recipe);
            fs::path file = fs::path(argv[2]) / (name + ".wav");
            // A clip name may contain slashes, such as "ui/click", so its subfolder is created
            // first.
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << wav(b);
            std::printf("%-28s %6.2f s\n", name.c_str(), double(b.size()) / g_rate);
            ++made;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "synth_sounds: %s: %s\n", name.c_str(), e.what());
            // The first failing clip ends the run; files written before it stay on disk.
            return 1;
        }
    }
    std::printf("synth_sounds: %d clips\n", made);
    return 0;
}
