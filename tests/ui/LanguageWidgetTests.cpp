/*
 * Checks the small components that adapt a text or object to the language and the input mode. Each
 * test builds a node from JSON, changes the language or mode, and reads the result straight from
 * the node. The point is when each component reacts: texts and language variants follow a switch
 * while shown, whereas key labels and font sizes are taken only on being enabled. The language is
 * shared state, so the order of the switches within a test matters, and the fixture sets Chinese
 * before and after each one.
 */
#include "combat/battle/BattleTool.h"
#include "core/GameFixture.h"
#include "core/input/InputManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/object/Template.h"
#include "engine/ui/Text.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/language/LanguageAutoButton.h"
#include "ui/language/LanguageAutoSize.h"
#include "ui/language/LanguageSwitchAuto.h"
#include "ui/language/LanguageTextAgent.h"

namespace {
class LanguageWidgetTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LanguageConfig::instance().LoadLanguageTable();
        LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Chinese);
    }
    // The language configuration is one shared instance, so a test that ends in another language
    // would pass it on to the next.
    void TearDown() override {
        LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Chinese);
        GameFixture::TearDown();
    }
    // The components are enabled as the node is built, so a test can read their effect at once,
    // without a frame.
    eng::Object* make(const char* node) {
        return eng::Templates::instantiateNode(nlohmann::json::parse(node));
    }
};
} // namespace

TEST_F(LanguageWidgetTest, KeyLabelsInBothModes) {
    struct Case {
        eng::Key key;
        const char* keyboard;
        const char* touch;
    } cases[] = {{eng::Key::UpArrow, "↑", "C"},     {eng::Key::DownArrow, "↓", "B"}, {eng::Key::RightArrow, "→", "D"},
                 {eng::Key::LeftArrow, "←", "A"},   {eng::Key::Q, "Q", "Q"},         {eng::Key::Space, "Space", "Space"},
                 {eng::Key::None, "None", "None"}};
    // Only the arrows differ between the modes: touch shows the letters of the on-screen buttons,
    // and the other keys keep their names.
    for (auto mode : {InteractiveMode::Keyboard, InteractiveMode::TouchScreen}) {
        BattleTool::Instance().m_InteractiveMode = mode;
        for (const Case& c : cases) {
            const std::string want = mode == InteractiveMode::Keyboard ? c.keyboard : c.touch;
            EXPECT_EQ(LanguageAutoButton::KeyCodeToStr(c.key), want)
                << eng::Input::keyName(c.key) << (mode == InteractiveMode::Keyboard ? " keyboard" : " touch");
        }
    }
    // The widget shows the bound key when it is enabled, and only then.
    BattleTool::Instance().m_InteractiveMode = InteractiveMode::Keyboard;
    // buttonKey names an action, not a key; the label is that of the key the input manager binds
    // to it.
    eng::Object* o = make(R"({"components": [{"type": "Text"}, {"type": "LanguageAutoButton", "buttonKey": "LightAttack"}]})");
    EXPECT_EQ(o->getComponent<eng::ui::Text>()->text(),
              LanguageAutoButton::KeyCodeToStr(InputManager::Instance().GetKey("LightAttack")));
    BattleTool::Instance().m_InteractiveMode = InteractiveMode::TouchScreen;
    // An action without a binding gives no key, whose label is None in both modes.
    eng::Object* unbound = make(R"({"components": [{"type": "Text"}, {"type": "LanguageAutoButton", "buttonKey": "NoSuchAction"}]})");
    EXPECT_EQ(unbound->getComponent<eng::ui::Text>()->text(), "None");
}

TEST_F(LanguageWidgetTest, ATextAgentFollowsTheLanguageWhileShown) {
    eng::Object* o = make(R"({"components": [{"type": "Text"}, {"type": "LanguageTextAgent", "textKey": "Label_StartGame"}]})");
    auto* text = o->getComponent<eng::ui::Text>();
    LanguageConfig& lang = LanguageConfig::instance();
    EXPECT_EQ(text->text(), lang.GetText("Label_StartGame"));
    // Kept to compare with: the text must first leave it, and return to it only when the object is
    // shown again.
    const std::string chinese = text->text();
    lang.ChangeLanguage(LanguageConfig::LanguageType::English);
    EXPECT_NE(text->text(), chinese);
    EXPECT_EQ(text->text(), lang.GetText("Label_StartGame"));

    o->setActive(false);
    lang.ChangeLanguage(LanguageConfig::LanguageType::Chinese);
    EXPECT_NE(text->text(), chinese) << "hidden, it does not listen";
    // Enabling reads the table again, so the switch missed while hidden is caught up.
    o->setActive(true);
    EXPECT_EQ(text->text(), chinese);

    // A key missing from the table shows itself with _Error added, which makes it easy to spot; an
    // empty key clears the text x that the node came with.
    EXPECT_EQ(make(R"({"components": [{"type": "Text"}, {"type": "LanguageTextAgent", "textKey": "NoSuchText"}]})")
                  ->getComponent<eng::ui::Text>()->text(), "NoSuchText_Error");
    EXPECT_EQ(make(R"({"components": [{"type": "Text", "text": "x"}, {"type": "LanguageTextAgent", "textKey": ""}]})")
                  ->getComponent<eng::ui::Text>()->text(), "");
}

TEST_F(LanguageWidgetTest, ASizeIsSetWhenEnabledAndAVariantPerLanguageIsShown) {
    // Type 0 is Chinese and type 1 English, as the sizes below show. Chinese has two entries, 40
    // and 50, to show which one counts.
    eng::Object* o = make(R"({"components": [{"type": "Text", "fontSize": 20},
        {"type": "LanguageAutoSize", "languageSizeList": [{"m_languageType": 1, "textSize": 30}, {"m_languageType": 0, "textSize": 40},
                                                          {"m_languageType": 0, "textSize": 50}]}]})");
    auto* text = o->getComponent<eng::ui::Text>();
    EXPECT_EQ(text->fontSize(), 40) << "the first entry of the language";
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::English);
    EXPECT_EQ(text->fontSize(), 40) << "a switch while enabled keeps the size";
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(text->fontSize(), 30) << "enabled again, it takes the new language's size";
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Chinese);
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(text->fontSize(), 40);
    // Brings the size to 30 before Russian, which has no entry. That is neither the node's own 20
    // nor the 40 of Chinese, so falling back to either would be seen.
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::English);
    o->setActive(false);
    o->setActive(true);
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Russian);
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(text->fontSize(), 30) << "no entry: the size stays";

    eng::Object* group = make(R"({"components": [{"type": "LanguageSwitchAuto", "go_Chinese": {"$ref": "Zh"},
        "go_English": {"$ref": "En"}, "go_Japanese": {"$ref": "Ru"}}], "children": [{"name": "Zh"}, {"name": "En"}, {"name": "Ru"}]})");
    // Joins the names of the active children, so two shown at once would read as ZhEn and none as
    // an empty string.
    auto showing = [group] {
        std::string s;
        for (const char* n : {"Zh", "En", "Ru"})
            if (group->findChild(n)->activeSelf()) s += n;
        return s;
    };
    // The language is still Russian from the steps above, and its variant sits in the field
    // go_Japanese.
    EXPECT_EQ(showing(), "Ru");
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::English);
    EXPECT_EQ(showing(), "En");
    // Written straight into the profile, so no switch is announced and ResetState has to be called
    // by hand. The value 7 matches none of the variants.
    PlayerInfoManager::Instance().m_PlayerInfo.curLanguage = static_cast<LanguageConfig::LanguageType>(7);
    EventInfos none;
    group->getComponent<LanguageSwitchAuto>()->ResetState(none);
    EXPECT_EQ(showing(), "") << "an unknown language shows none";
}
