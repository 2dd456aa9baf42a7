#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/input/Input.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The key bindings: which key each action is on. Stored in the stored settings, one entry
// per action (action name -> key name).
class InputManager : public Utility::SingleClass<InputManager> {
public:
    // Made on first use with the default table, then the stored bindings are read.
    static InputManager& Instance() { return instance(); }

    // Action name -> key, in table order.
    std::vector<std::pair<std::string, eng::Key>> keyBindings;

    bool IfJoysticks() const { return false; }

    // Replaces the bound keys by the stored ones; an entry that names no key keeps the current one.
    void LoadKeyBindings();
    // Writes every binding and flushes the stored settings.
    void SaveKeyBindings();
    // The bound key, or Key::None for an action not in the table.
    eng::Key GetKey(std::string_view action) const;
    // Rebinds an action of the table; other names are ignored.
    void SetKey(std::string_view action, eng::Key key);
    // The first action, in table order, bound to the key.
    std::optional<std::string> GetKeyCodeInfo(eng::Key key) const;
    void ForeachAllKeys(const std::function<void(const std::string& action, eng::Key key)>& callBack) const;

    InputManager();

private:
    friend class Utility::SingleClass<InputManager>;
    // Runs once the instance answers (SingleClass).
    void OnMade();
};
