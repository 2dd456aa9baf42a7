#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace eng {

// Key codes with stable names (stored bindings use the names).
enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote,
    Insert, Delete, Home, End, PageUp, PageDown,
    Mouse0, Mouse1, Mouse2,  // left, right, middle buttons
    Count
};

// One touch point, in window pixels (origin top left).
struct Touch {
    long long id = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// Keyboard, mouse, touch and game-pad state per rendered frame. "Pressed" and "released"
// hold for the whole frame (also in every fixed step of it).
class Input {
public:
    static bool held(Key k);
    static bool pressed(Key k);
    static bool released(Key k);
    // First key (in code order) pressed this frame, if any.
    static std::optional<Key> firstPressed();
    static bool anyPressed();

    static std::string_view keyName(Key k);
    // None for an unknown name.
    static Key keyFromName(std::string_view name);
    // Every key in code order (for rebinding lists).
    static const std::vector<Key>& allKeys();

    // Mouse pointer in window pixels (origin top left) and its movement this frame.
    static glm::vec2 pointer();
    static glm::vec2 pointerDelta();
    static float scrollDelta();
    static const std::vector<Touch>& touches();

    // Game-pad axes "Horizontal" and "Vertical" in [-1, 1]; 0 when no pad or unknown name.
    static float axis(std::string_view name);
    static bool gamepadConnected();

    // Feeds one platform event (the app does this; tests may too).
    static void feed(const SDL_Event& e);
    // A claim on events before the game sees them (the developer GUI while it wants the
    // keyboard or mouse): an event it returns true for is not fed. None by default; kept
    // across reset (its owner removes it).
    static void setEventFilter(std::function<bool(const SDL_Event&)> filter);
    // Test helpers: the same path as real key events.
    static void injectKey(Key k, bool down);
    static void injectPointer(glm::vec2 pos);
    // Turns this frame's events into the frame's state (the loop calls it at the start of a frame).
    static void beginFrame();
    // How many input frames began (kept across reset): one per rendered frame.
    static uint64_t frameIndex();
    // Back to no keys, no pointer and no touches (a connected pad stays open).
    static void reset();
    // Installs the engine system that calls beginFrame and the listener on the app's events
    // (again on a new app); uninstall removes both. Engine::start and stop call them.
    static void install();
    static void uninstall();
};

} // namespace eng
