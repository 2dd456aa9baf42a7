/*
 * Runs the start page: its music, the language choice with a marker on the chosen button, and the
 * step into a game. onEnable finds the buttons, starts the music and subscribes to two game
 * events; onDisable removes the subscriptions and stops the music, so the two must stay paired.
 * The language buttons and the LanguageChange event both move the marker through MoveMarker.
 * IniteBattle announces the start, calls the startGame hook and closes the page.
 */
#include "ui/page/UI_MainPage.h"

#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "engine/app/Services.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/page/UIManager.h"

ENG_REGISTER_COMPONENT(UI_MainPage, "UI_MainPage");
ENG_UI_HANDLER(UI_MainPage, "UI_MainPage", IniteBattle);
ENG_UI_HANDLER(UI_MainPage, "UI_MainPage", OpenSettingPage);
ENG_UI_HANDLER(UI_MainPage, "UI_MainPage", SelectEnglish);
ENG_UI_HANDLER(UI_MainPage, "UI_MainPage", SelectChinese);
ENG_UI_HANDLER(UI_MainPage, "UI_MainPage", SelectRussian);

void UI_MainPage::onEnable() {
    UI_EventReceiver::onEnable();
    // Has to come before the page's own loop starts below, or that would be stopped too.
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAll();
    // Found by object name among the descendants, not through template fields, so renaming a
    // button object loses its marker position.
    chineseButton = eng::ui::RectTransform::of(object()->findDescendant("ButtonChinese"));
    englichButton = eng::ui::RectTransform::of(object()->findDescendant("ButtonEnglish"));
    russianButton = eng::ui::RectTransform::of(object()->findDescendant("ButtonRussian"));
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::ChangeBgm,
                                                     EventCallBack(this, &UI_MainPage::PlayBgm));
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayLoopSound(GlobalSoundEffectConfig::config().mainPageBgm,
                             PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum);
    if (eng::ui::Text* v = versionText.get()) v->setText("V." + applicationVersion);
    if (LanguageConfig::instance().CurLanguage() == LanguageConfig::LanguageType::English) SelectEnglish();
    else SelectChinese();
    // Subscribed after the choice above, so an event raised by it does not reach this page's
    // handler.
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &UI_MainPage::OnLanguageChange));
}

// Only moves the marker: calling a Select method here would change the language again from inside
// the change event.
void UI_MainPage::OnLanguageChange(EventInfos&) {
    // A switch made elsewhere (the settings page): the marker follows.
    switch (LanguageConfig::instance().CurLanguage()) {
    case LanguageConfig::LanguageType::English: MoveMarker(englichButton.get()); break;
    case LanguageConfig::LanguageType::Russian: MoveMarker(russianButton ? russianButton.get() : chineseButton.get()); break;
    default: MoveMarker(chineseButton.get()); break;
    }
}

void UI_MainPage::onDisable() {
    // Built from the same object and method as in onEnable, to name the same subscription; one
    // left behind would still point to this page.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::ChangeBgm,
                                                        EventCallBack(this, &UI_MainPage::PlayBgm));
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &UI_MainPage::OnLanguageChange));
    if (AudioManager* audio = AudioManager::Instance()) audio->StopLoopSound(GlobalSoundEffectConfig::config().mainPageBgm);
}

// Copies only the position; if the marker or the button is missing, the marker stays where it is.
void UI_MainPage::MoveMarker(eng::ui::RectTransform* button) {
    eng::ui::RectTransform* marker = selectRect.get();
    if (marker && button) marker->setPosition(button->position());
}

void UI_MainPage::SelectEnglish() {
    MoveMarker(englichButton.get());
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::English);
}

void UI_MainPage::SelectChinese() {
    MoveMarker(chineseButton.get());
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Chinese);
}

void UI_MainPage::SelectRussian() {
    MoveMarker(russianButton.get());
    LanguageConfig::instance().ChangeLanguage(LanguageConfig::LanguageType::Russian);
}

// Restarts the loop because the volume is handed over when it starts; the new loop gets the one
// now in the player info.
void UI_MainPage::PlayBgm(EventInfos&) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    const std::string& name = GlobalSoundEffectConfig::config().mainPageBgm;
    audio->StopLoopSound(name);
    audio->PlayLoopSound(name, PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum);
}

void UI_MainPage::OpenSettingPage() {
    if (UIManager* pages = UIManager::Instance()) pages->OpenSettingPage(false, 4);
}

// The page closes last, so the hook runs while it is still open. Without a hook, only the event
// announces the start.
void UI_MainPage::IniteBattle() {
    PlayClickSound();
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskGameStart);
    if (startGame) startGame();
    if (UIManager* pages = UIManager::Instance()) pages->CloseUI_MainPage();
}

void UI_MainPage::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    if (auto it = f.find("versionText"); it != f.end()) versionText = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("selectRect"); it != f.end()) selectRect = ctx.component<eng::ui::RectTransform>(*it);
}

// startGame is static and outlives the page objects; once the reset has emptied it, IniteBattle
// skips the call.
ENG_SERVICE_RESET(UI_MainPage, [] { UI_MainPage::startGame = nullptr; })
