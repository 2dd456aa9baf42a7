#include "ui/page/UI_GameOver.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/battle/GameRecorder.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "core/settings/PlayerSettings.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/profile/PlayerInfoManager.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikeFirstBattleRoom.h"
#include "run/room/RoguelikePlayerRoom.h"

#include <algorithm>
#include <cmath>
#include <string>

ENG_REGISTER_COMPONENT(UI_GameOver, "UI_GameOver");
ENG_UI_HANDLER(UI_GameOver, "UI_GameOver", OnClickBack);

void UI_GameOver::OnEnableUI(EventInfos infos) {
    const bool* pass = GetInfo<bool>(infos, 0);
    ifPassGame = pass && *pass;
    UI_EventReceiver::OnEnableUI(infos);

    BattleManager* manager = BattleManager::instance.get();
    const GameRecorder* recorder = manager ? manager->m_GameRecorder.get() : nullptr;
    if (eng::ui::Text* t = soulStoneText.get()) t->setText(std::to_string(recorder ? recorder->soulStoneSum : 0));
    if (eng::ui::Text* t = jadeText.get()) t->setText(std::to_string(recorder ? recorder->jadeStoneSum : 0));
    goBackEnable = false;
    if (eng::ui::Text* t = overLogText.get())
        t->setText(LanguageConfig::instance().GetText(ifPassGame ? "PassGameDesc" : "GameOverDesc"));

    const auto& sounds = GlobalSoundEffectConfig::config();
    const auto& profile = PlayerInfoManager::Instance().m_PlayerInfo;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(ifPassGame ? sounds.bgmGamePassName : sounds.bgmGameOverName,
                         std::max(profile.effectVolum, profile.bgmVolum));
    // On the battle manager, so that it runs on while the page is hidden; without one the page
    // hosts it, so that the way home still opens.
    if (manager) manager->tasks().start(FadeMusic(this));
    else tasks().start(FadeMusic(this));
}

eng::Task UI_GameOver::FadeMusic(eng::Ref<UI_GameOver> page) {
    // The music's fade, not the profile's volume, goes down: a settings page closed meanwhile
    // saves the volume the player chose. A task dropped half-way gives the music back too.
    struct Restore {
        ~Restore() { PlayerSettings::MusicFade() = 1.f; }
    } restore;
    const float before = PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum;
    // The level after n falls by kFadeFactor; nothing below 0.01.
    auto after = [before](int64_t n) {
        const float level = before * std::pow(kFadeFactor, static_cast<float>(n));
        return level <= 0.01f ? 0.f : level;
    };
    // A fall at once and one every kFadeWait of real time, however many a wait took. The music
    // stops two steps after the fall that silenced it (a step after the start when silent).
    for (eng::Elapsed t(eng::Elapsed::Real);;) {
        const int64_t falls = t.steps(kFadeWait) + 1;
        if (before > 0.f) PlayerSettings::MusicFade() = after(falls) / before;
        if (before > 0.f ? after(falls - 2) == 0.f : t.over(kFadeWait)) break;
        auto wait = eng::realSeconds(kFadeWait);
        co_await wait;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAll();
    PlayerSettings::MusicFade() = 1.f;
    if (UI_GameOver* p = page.get()) p->goBackEnable = true;
}

void UI_GameOver::OnClickBack() {
    if (!goBackEnable) return;
    if (BattleBase* battle = BattleTool::Instance().m_battle.get()) battle->ifLocked = true;
    if (RoguelikeMap* map = RoguelikeMap::current.get()) eng::Object::destroy(map->object());
    if (RoguelikePlayerRoom* room = RoguelikePlayerRoom::curRoguelikePlayerRoom.get()) eng::Object::destroy(room->object());
    if (RoguelikeFirstBattleRoom* room = RoguelikeFirstBattleRoom::curRogueFirstBattleRoom.get())
        eng::Object::destroy(room->object());
    BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterPlayerRoom);
    OnDisableUI({});
}

void UI_GameOver::OnDisableUI(EventInfos infos) {
    UI_EventReceiver::OnDisableUI(infos);
    if (onGameOverUIClose) onGameOverUIClose();
}

void UI_GameOver::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    if (auto it = f.find("soulStoneText"); it != f.end()) soulStoneText = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("jadeText"); it != f.end()) jadeText = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("overLogText"); it != f.end()) overLogText = ctx.component<eng::ui::Text>(*it);
}
