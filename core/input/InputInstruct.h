#pragma once
#include <cstdint>

// The input vocabulary shared by keys, touch controls and enemy AI: bit flags.
enum class InputInstruct : uint32_t {
    none = 0,
    attack_a = 1,
    attack_b = 2,
    attack_c = 4,
    dodge = 16,
    move_up = 32,
    move_down = 64,
    move_right = 128,
    move_left = 256,
    attack_a_hold = 512,
    attack_b_hold = 1024,
    attack_c_hold = 2048,
    dodge_hold = 4096,
    move_ai = 8192,
    move_Circuitous = 16384,
    any_a = 513,
    any_b = 1026,
    any_c = 2052,
    any_d = 4112,
    any_move = 25056,
    any_attack = 3591,
    universal = 134217728,
};

constexpr uint32_t ToMask(InputInstruct i) { return static_cast<uint32_t>(i); }
constexpr InputInstruct operator|(InputInstruct a, InputInstruct b) {
    return static_cast<InputInstruct>(ToMask(a) | ToMask(b));
}
constexpr InputInstruct operator&(InputInstruct a, InputInstruct b) {
    return static_cast<InputInstruct>(ToMask(a) & ToMask(b));
}
// Whether any bit of b is set in a.
constexpr bool HasAny(InputInstruct a, InputInstruct b) { return (ToMask(a) & ToMask(b)) != 0; }
constexpr bool HasAny(uint32_t mask, InputInstruct b) { return (mask & ToMask(b)) != 0; }
