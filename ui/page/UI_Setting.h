#pragma once
#include "core/language/LanguageConfig.h"
#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "ui/common/UiTemplateNode.h"
#include "ui/page/UI_EventReceiver.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Object;
namespace ui {
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace ui
} // namespace eng

// The settings page (template "UI_Setting") with six tabs: graphics, sound, system, key
// bindings, language, tutorial. Volumes, language and graphics levels live in the profile,
// saved when the page closes; a rebound key is saved at once in the stored settings (pressing
// a key that another action has swaps the two). All AI is paused while it shows.
// Template fields: "resolutionText", "aaText", "bloomText", "dofText", "bgmText",
// "effectText" (texts), "selectImage", "unSelectImage" (sample images for the option marks),
// "bgmSlider", "effectSlider", "buttonSettingItemTemp" (a node: a key row with "text_title",
// "text_button", "Button/text_state"), "buttonSettingRoot" (where the rows go). The tab bodies,
// tab buttons, language buttons and tutorial parts are found under "Popup/" by their names.
// Button handlers: OnClickClose, QuitGame, ChangeLanguageToChinese, ChangeLanguageToEnglish,
// ChangeLanguageToJapanese, ToNextTutorial, ToPreviewTutorial, SetGraphicItem (its argument).
class UI_Setting : public UI_EventReceiver {
public:
    eng::Ref<eng::ui::Text> resolutionText, aaText, bloomText, dofText;
    eng::Ref<eng::ui::Image> selectImage, unSelectImage;
    eng::Ref<eng::ui::Slider> bgmSlider, effectSlider;
    eng::Ref<eng::ui::Text> bgmText, effectText;
    float bgmOld = 0.f, effectOld = 0.f;
    eng::Ref<eng::ui::RectTransform> _selectBG;
    eng::Ref<eng::ui::RectTransform> languageChechIcon;
    eng::Ref<eng::ui::RectTransform> languageButtonChinese, languageButtonEnglish, languageButtonRussian,
        languageButtonJapanese;
    eng::Ref<eng::Object> page_graphic, page_voice, page_system, page_language, page_buttonSetting, page_Tutorial;
    eng::Ref<eng::Object> currentActivePage;
    std::vector<eng::Ref<eng::ui::RectTransform>> menuButtonList;
    UiTemplateNode buttonSettingItemTemp;
    eng::Ref<eng::Object> buttonSettingRoot;
    std::string currentSettingButton;
    std::map<std::string, eng::Ref<eng::Object>> itemList;
    eng::Ref<eng::ui::RectTransform> tutorialContent;
    eng::Ref<eng::ui::Text> PageTips;

    // Shows the tab (4 is the one every settings button opens, 5 the tutorial).
    virtual void SelectPage(int info);
    // A tab button's agent: SelectPage with its information.
    void OnPointerUp(EventInfos objs) override;
    // "item+level" (2+1 is level 1 of Bloom).
    void SetGraphicItem(const std::string& itemInfo);
    // The row's marks Part0, Part1, Part2 stand for levels 2, 1, 0.
    void RefreshGraphicPage(eng::ui::Text* row, int level);
    void OnBgmChange(float value);
    void OnEffectVoiceChange(float value);
    void ChangeLanguageToChinese();
    void ChangeLanguageToEnglish();
    // Despite its name, selects the third language, LanguageType::Russian (the page's third button).
    void ChangeLanguageToJapanese();
    // Starts editing the key of that action.
    void SetButton(const std::string& buttonName);
    void SetTutorialContentPage(int index);
    void ToNextTutorial();
    void ToPreviewTutorial();
    void QuitGame();
    // Hides the page, runs the close actions, clicks, then saves the profile.
    void OnClickClose();
    // The key rows follow a language switch while the page is shown.
    void OnLanguageChange(EventInfos& infos);
    void CloseByKey() override { OnClickClose(); }
    // The key rows afresh from the bindings; editing ends.
    void RefreshButtonItems();
    // One frame of key capture while an action is edited (none on a frame of a main mouse
    // button going down); true when a key was taken.
    bool CaptureKey();

    // Whole percent, rounded up.
    static int Percent(float value);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void awake() override { Create(); }
    void onEnable() override;
    void onDisable() override;
    void update() override { CaptureKey(); }

private:
    void Create();
    void ChangeLanguage(LanguageConfig::LanguageType language, eng::ui::RectTransform* button);
    void PlaceTutorial(float x);
    int TutorialCount() const;
    float TutorialStep() const;
    bool m_created = false;
    bool m_tutorialFound = false;
};
