#pragma once
#include "engine/input/Input.h"
#include "engine/object/Component.h"

#include <string>

// Shows the key an input action is bound to, once, when enabled ("LanguageAutoButton", field
// "buttonKey": the action's name as in the key bindings).
class LanguageAutoButton : public eng::Component {
public:
    std::string buttonKey;
    // The label of a key: the arrows as arrows on a keyboard and as the on-screen buttons'
    // letters in touch mode (left A, down B, up C, right D); any other key by its name.
    static std::string KeyCodeToStr(eng::Key targetKey);
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};
