/*
 * Looks up the key bound to an action and writes its label to the text on the same object. The
 * label is made on enabling, so a new binding or input mode shows after the next enabling.
 */
#include "ui/language/LanguageAutoButton.h"

#include "combat/battle/BattleTool.h"
#include "core/input/InputManager.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Text.h"
#include "engine/resource/Fields.h"

ENG_REGISTER_COMPONENT(LanguageAutoButton, "LanguageAutoButton");

std::string LanguageAutoButton::KeyCodeToStr(eng::Key targetKey) {
    // Any mode other than Keyboard gets the button letters.
    const bool keyboard = BattleTool::Instance().m_InteractiveMode == InteractiveMode::Keyboard;
    switch (targetKey) {
    case eng::Key::UpArrow: return keyboard ? "↑" : "C";
    case eng::Key::DownArrow: return keyboard ? "↓" : "B";
    case eng::Key::RightArrow: return keyboard ? "→" : "D";
    case eng::Key::LeftArrow: return keyboard ? "←" : "A";
    default: return std::string(eng::Input::keyName(targetKey));
    }
}

void LanguageAutoButton::onEnable() {
    // An object without a text component is left alone.
    if (auto* text = object()->getComponent<eng::ui::Text>())
        text->setText(KeyCodeToStr(InputManager::Instance().GetKey(buttonKey)));
}

void LanguageAutoButton::load(const nlohmann::json& f, eng::TemplateContext& ctx) { eng::Fields(f, ctx.name).get("buttonKey", buttonKey); }
