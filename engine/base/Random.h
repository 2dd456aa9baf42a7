#pragma once
#include <cstdint>
#include <random>

namespace eng {

// A seedable random source. value() is uniform in [0, 1]; range(n) in [0, n).
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : m_gen(seed) {}
    void seed(uint64_t s) { m_gen.seed(s); }

    float value() { return std::uniform_real_distribution<float>(0.f, 1.f)(m_gen) ; }
    // Uniform integer in [0, n); 0 when n <= 0.
    int range(int n) {
        if (n <= 0) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(m_gen);
    }
    // Uniform integer in [lo, hi); lo when hi <= lo.
    int range(int lo, int hi) { return hi <= lo ? lo : lo + range(hi - lo); }
    // Uniform float in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

    std::mt19937_64& generator() { return m_gen; }

private:
    std::mt19937_64 m_gen;
};

} // namespace eng
