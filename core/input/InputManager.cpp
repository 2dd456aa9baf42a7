/*
 * Keeps the action-to-key table in memory and moves it to and from the stored settings as key
 * names. Construction fills the defaults, then OnMade() overlays the stored entries, so an action
 * missing from the settings stays on its default. The look-ups walk the table in order and
 * SetKey() changes memory alone; a rebinding outlasts the process once SaveKeyBindings() has run.
 */
#include "core/input/InputManager.h"

#include "core/settings/SaveStoredSettings.h"
#include "engine/base/Log.h"
#include "engine/resource/Fields.h"
#include "engine/settings/Settings.h"

#include <memory>

// The order matters: GetKeyCodeInfo() answers the first match. The names double as settings keys,
// so renaming one orphans its stored binding.
InputManager::InputManager()
    : keyBindings{
          {"MoveUp", eng::Key::W},
          {"MoveDown", eng::Key::S},
          {"MoveLeft", eng::Key::A},
          {"MoveRight", eng::Key::D},
          {"LightAttack", eng::Key::LeftArrow},
          {"HeavyAttack", eng::Key::DownArrow},
          {"Block", eng::Key::UpArrow},
          {"Dodge", eng::Key::RightArrow},
          {"SwitchWeapon", eng::Key::Q},
          {"UseItem", eng::Key::E},
          {"SwitchButtonTips", eng::Key::F},
          {"Interactive", eng::Key::Space},
          {"OpenSettings", eng::Key::Escape},
      } {}

void InputManager::OnMade() { LoadKeyBindings(); }

void InputManager::LoadKeyBindings() {
    for (auto& [action, key] : keyBindings) {
        auto stored = eng::Settings::get(action);
        if (!stored) continue;
        eng::Key k = eng::Input::keyFromName(*stored);
        if (k != eng::Key::None) key = k;
        else
            eng::logWarning("key binding {}: the stored {} names no key; {} is kept", action,
                            eng::jsonExcerpt(nlohmann::json(*stored)), eng::Input::keyName(key));
    }
}

void InputManager::SaveKeyBindings() {
    for (const auto& [action, key] : keyBindings) eng::Settings::set(action, std::string(eng::Input::keyName(key)));
    if (!SaveStoredSettings()) eng::logError("the key bindings could not be written; they stay in memory until the next save");
}

eng::Key InputManager::GetKey(std::string_view action) const {
    for (const auto& [name, key] : keyBindings)
        if (name == action) return key;
    return eng::Key::None;
}

// Another action already on this key keeps it. After SetKey("UseItem", Key::Q),
// GetKeyCodeInfo(Key::Q) still answers "SwitchWeapon", which stands earlier in the table.
void InputManager::SetKey(std::string_view action, eng::Key key) {
    for (auto& [name, bound] : keyBindings)
        if (name == action) {
            bound = key;
            return;
        }
}

std::optional<std::string> InputManager::GetKeyCodeInfo(eng::Key key) const {
    for (const auto& [name, bound] : keyBindings)
        if (bound == key) return name;
    return std::nullopt;
}

void InputManager::ForeachAllKeys(const std::function<void(const std::string&, eng::Key)>& callBack) const {
    // Walks a copy so that a callback may change keyBindings; it still sees the keys as they were
    // at the start.
    auto copy = keyBindings;
    for (const auto& [name, key] : copy) callBack(name, key);
}

