/*
 * Turns SDL events into per-frame input state. feed records live keys, press and release edges,
 * scroll and touches in one shared InputState; beginFrame copies these into the frame's view and
 * clears what was collected. Key, scroll and touch queries read that view, so an event shows there
 * only after the next beginFrame, while the pointer position and pad axes are read live. install
 * connects both ends: an app listener that calls feed and an engine system that calls beginFrame.
 */
#include "engine/input/Input.h"

#include "engine/app/App.h"
#include "engine/app/Engine.h"

#include <SDL2/SDL.h>
#include <array>
#include <unordered_map>

namespace eng {
namespace {
constexpr int kCount = static_cast<int>(Key::Count);

// Indexed by the Key value, so the order must match the enum: None is 0, A to Z are 1 to 26,
// Alpha0 is 27. A new key needs its name at the same place here; with too few names the array
// still compiles and its last entries are null.
const char* const kNames[kCount] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash", "Backslash",
    "BackQuote",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "Mouse0", "Mouse1", "Mouse2",
};

struct InputState {
    std::array<bool, kCount> down{};       // live state from events
    std::array<bool, kCount> wentDown{};   // since the last frame
    std::array<bool, kCount> wentUp{};
    std::array<bool, kCount> held{};       // this frame's view
    std::array<bool, kCount> pressed{};
    std::array<bool, kCount> released{};
    glm::vec2 pointer{0.f}, lastPointer{0.f}, pointerDelta{0.f};
    float scroll = 0.f, scrollFrame = 0.f;
    std::vector<Touch> liveTouches, frameTouches;
    SDL_GameController* pad = nullptr;
    uint64_t frames = 0; // beginFrame calls so far
};
InputState& st() {
    static InputState s;
    return s;
}

// The subtractions need both enums to run without gaps over each range: SDL_SCANCODE_3 is 2 past
// SDL_SCANCODE_1, giving Alpha1 + 2 = Alpha3. SDL places 0 after 9 on the digit row and the
// keypad, so the zeros are mapped in the switch.
Key fromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_KP_0: return Key::Keypad0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_GRAVE: return Key::BackQuote;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    default: return Key::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, the reverse of Mouse1 and Mouse2, so an
// offset would not do. Other buttons give None, which setKey drops.
Key fromMouseButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return Key::Mouse0;
    case SDL_BUTTON_RIGHT: return Key::Mouse1;
    case SDL_BUTTON_MIDDLE: return Key::Mouse2;
    default: return Key::None;
    }
}

// Records an edge only when the state changes. A tap that goes down and up before the next
// beginFrame sets wentDown and wentUp and leaves down false, so that frame reports pressed and
// released but not held.
void setKey(Key k, bool down) {
    if (k == Key::None) return;
    auto& s = st();
    int i = static_cast<int>(k);
    if (down && !s.down[i]) s.wentDown[i] = true;
    if (!down && s.down[i]) s.wentUp[i] = true;
    s.down[i] = down;
}

// SDL gives finger positions as fractions of the window: 0.5 at a width of 800 becomes 400.
// Without an app the fractions pass through unchanged.
glm::vec2 touchPixels(float nx, float ny) {
    App* app = App::instance();
    float w = app ? static_cast<float>(app->width()) : 1.f;
    float h = app ? static_cast<float>(app->height()) : 1.f;
    return {nx * w, ny * h};
}

class InputSystem : public EngineSystem {
public:
    int order() const override { return -100; }
    void beginFrame() override { Input::beginFrame(); }
};
} // namespace

bool Input::held(Key k) { return k > Key::None && k < Key::Count && st().held[static_cast<int>(k)]; }
bool Input::pressed(Key k) { return k > Key::None && k < Key::Count && st().pressed[static_cast<int>(k)]; }
bool Input::released(Key k) { return k > Key::None && k < Key::Count && st().released[static_cast<int>(k)]; }

// Mouse buttons stand last in the enum, so a keyboard key wins over a mouse button pressed in the
// same frame.
std::optional<Key> Input::firstPressed() {
    auto& s = st();
    for (int i = 1; i < kCount; ++i)
        if (s.pressed[i]) return static_cast<Key>(i);
    return std::nullopt;
}
bool Input::anyPressed() { return firstPressed().has_value(); }

std::string_view Input::keyName(Key k) {
    int i = static_cast<int>(k);
    if (i < 0 || i >= kCount) return "None";
    return kNames[i];
}

// The map's keys are views of the literals in kNames, which live as long as the program. Matching
// is exact, including case.
Key Input::keyFromName(std::string_view name) {
    static const std::unordered_map<std::string_view, Key> byName = [] {
        std::unordered_map<std::string_view, Key> m;
        for (int i = 1; i < kCount; ++i) m.emplace(kNames[i], static_cast<Key>(i));
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? Key::None : it->second;
}

const std::vector<Key>& Input::allKeys() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> v;
        for (int i = 1; i < kCount; ++i) v.push_back(static_cast<Key>(i));
        return v;
    }();
    return keys;
}

glm::vec2 Input::pointer() { return st().pointer; }
glm::vec2 Input::pointerDelta() { return st().pointerDelta; }
float Input::scrollDelta() { return st().scrollFrame; }
const std::vector<Touch>& Input::touches() { return st().frameTouches; }

float Input::axis(std::string_view name) {
    auto& s = st();
    if (!s.pad) return 0.f;
    SDL_GameControllerAxis a;
    float sign = 1.f;
    if (name == "Horizontal") a = SDL_CONTROLLER_AXIS_LEFTX;
    else if (name == "Vertical") {
        a = SDL_CONTROLLER_AXIS_LEFTY;
        sign = -1.f;  // up is positive
    } else return 0.f;
    float v = SDL_GameControllerGetAxis(s.pad, a) / 32767.f;
    // Values past the dead zone are not rescaled: a raw 3000 is about 0.09 and becomes 0, while
    // 6000 is about 0.18 and stays so.
    if (v > -0.15f && v < 0.15f) v = 0.f;  // dead zone
    return glm::clamp(v * sign, -1.f, 1.f);
}

bool Input::gamepadConnected() { return st().pad != nullptr; }

namespace {
// Held outside InputState because reset replaces that whole struct and the filter has to outlive
// it.
std::function<bool(const SDL_Event&)>& eventFilter() {
    static std::function<bool(const SDL_Event&)> f;
    return f;
}
} // namespace

void Input::setEventFilter(std::function<bool(const SDL_Event&)> filter) { eventFilter() = std::move(filter); }

void Input::feed(const SDL_Event& e) {
    if (eventFilter() && eventFilter()(e)) return;
    auto& s = st();
    switch (e.type) {
    case SDL_KEYDOWN:
        // setKey alone would not catch auto-repeat after a reset: down is then false, and a repeat
        // would count as a new press.
        if (!e.key.repeat) setKey(fromScancode(e.key.keysym.scancode), true);
        break;
    case SDL_KEYUP: setKey(fromScancode(e.key.keysym.scancode), false); break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also sends mouse events made from touches, marked with this id. They press no mouse
        // button here but still move the pointer.
        if (e.button.which != SDL_TOUCH_MOUSEID) setKey(fromMouseButton(e.button.button), true);
        s.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) setKey(fromMouseButton(e.button.button), false);
        s.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        break;
    case SDL_MOUSEMOTION: s.pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}; break;
    case SDL_MOUSEWHEEL: s.scroll += static_cast<float>(e.wheel.y); break;
    case SDL_FINGERDOWN: {
        Touch t;
        t.id = static_cast<long long>(e.tfinger.fingerId);
        t.position = touchPixels(e.tfinger.x, e.tfinger.y);
        t.phase = Touch::Phase::Began;
        s.liveTouches.push_back(t);
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        for (auto& t : s.liveTouches)
            if (t.id == static_cast<long long>(e.tfinger.fingerId)) {
                glm::vec2 p = touchPixels(e.tfinger.x, e.tfinger.y);
                // Summed, since several motions may arrive in one frame: moves of 3 and 4 pixels
                // report 7.
                t.delta += p - t.position;
                t.position = p;
                // Ended replaces even Began, so a tap within one frame is seen only as Ended. A
                // motion leaves Began in place, so a new finger that moves at once is still
                // reported as new.
                if (e.type == SDL_FINGERUP) t.phase = Touch::Phase::Ended;
                else if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
            }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here the id is a device index, which opening needs; in the removal event it is an
        // instance id. One pad is used at a time, and a failed open leaves it null.
        if (!s.pad) s.pad = SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (s.pad && SDL_GameControllerFromInstanceID(e.cdevice.which) == s.pad) {
            SDL_GameControllerClose(s.pad);
            s.pad = nullptr;
        }
        break;
    default: break;
    }
}

void Input::injectKey(Key k, bool down) { setKey(k, down); }
void Input::injectPointer(glm::vec2 pos) { st().pointer = pos; }

// Call once per rendered frame: the edges are cleared as they are copied, so a second call with no
// events between would turn pressed and released off while held stays.
void Input::beginFrame() {
    auto& s = st();
    ++s.frames;
    for (int i = 0; i < kCount; ++i) {
        s.pressed[i] = s.wentDown[i];
        s.released[i] = s.wentUp[i];
        s.held[i] = s.down[i];
        s.wentDown[i] = s.wentUp[i] = false;
    }
    s.pointerDelta = s.pointer - s.lastPointer;
    s.lastPointer = s.pointer;
    s.scrollFrame = s.scroll;
    s.scroll = 0.f;
    // Touches seen this frame; ended ones are reported once, then dropped.
    s.frameTouches = s.liveTouches;
    // Touches that go on start the next frame as Stationary with no movement, so a finger that
    // sends no event is reported as resting.
    std::vector<Touch> next;
    for (auto& t : s.liveTouches) {
        if (t.phase == Touch::Phase::Ended) continue;
        Touch n = t;
        n.delta = glm::vec2(0.f);
        n.phase = Touch::Phase::Stationary;
        next.push_back(n);
    }
    s.liveTouches = std::move(next);
}

uint64_t Input::frameIndex() { return st().frames; }

// The pad pointer is carried over because losing it would leave the controller open with nothing
// to close it. Keys still held down physically read as up until a fresh key-down arrives.
void Input::reset() {
    auto& s = st();
    SDL_GameController* pad = s.pad;
    const uint64_t frames = s.frames;
    s = InputState{};
    s.pad = pad;
    s.frames = frames;
}

namespace {
struct Installed {
    InputSystem system;
    bool on = false;
    int listener = 0;  // on the app that was there at install
};
Installed& installed() {
    static Installed i;
    return i;
}
} // namespace

void Input::install() {
    auto& i = installed();
    if (!i.on) {
        Engine::addSystem(&i.system);
        i.on = true;
    }
    App* app = App::instance();
    // Checked apart from the on flag: a call without an app adds just the system, and a later call
    // adds the listener once an app exists or has been replaced.
    if (app && !app->hasEventListener(i.listener))
        i.listener = app->addEventListener([](const SDL_Event& e) { Input::feed(e); });
}

// Clears the flag and the listener id so that install can start afresh. If the app is already
// gone, just the system is removed.
void Input::uninstall() {
    auto& i = installed();
    if (!i.on) return;
    Engine::removeSystem(&i.system);
    i.on = false;
    if (App* app = App::instance()) app->removeEventListener(i.listener);
    i.listener = 0;
}

} // namespace eng
