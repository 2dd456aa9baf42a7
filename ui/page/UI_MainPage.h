#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"
#include "ui/page/UI_EventReceiver.h"

#include <functional>
#include <string>

namespace eng::ui {
class RectTransform;
class Text;
} // namespace eng::ui

// The title page: title music, the version, the languages of the text table, settings, start.
// Opened with any language but English it selects Chinese.
// Template fields: "versionText", "selectRect" ({"$ref": path}); the language buttons are the
// descendants "ButtonChinese", "ButtonEnglish" and "ButtonRussian". Button handlers:
// IniteBattle, OpenSettingPage, SelectChinese, SelectEnglish, SelectRussian.
class UI_MainPage : public UI_EventReceiver {
public:
    eng::Ref<eng::ui::Text> versionText;
    eng::Ref<eng::ui::RectTransform> selectRect;
    eng::Ref<eng::ui::RectTransform> chineseButton;
    eng::Ref<eng::ui::RectTransform> englichButton;
    eng::Ref<eng::ui::RectTransform> russianButton;

    // The version shown as "V." + version.
    static inline std::string applicationVersion = "0.1.0";
    // What the start button starts after AskGameStart has gone out on the game bus, besides
    // the start scene's launcher, which hears that event.
    static inline std::function<void()> startGame;

    // Start button: click sound, AskGameStart, startGame, then the page is destroyed.
    void IniteBattle();
    // The settings page on tab 4 without blur.
    void OpenSettingPage();
    void SelectEnglish();
    void SelectChinese();
    void SelectRussian();
    // Restarts the title music at the profile's music volume (ChangeBgm).
    void PlayBgm(EventInfos& objs);
    // The language marker follows a switch made elsewhere.
    void OnLanguageChange(EventInfos& objs);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    // Unsubscribes and stops the title music (the backdrop is left alone).
    void onDisable() override;

private:
    void MoveMarker(eng::ui::RectTransform* button);
};
