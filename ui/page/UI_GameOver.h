#pragma once
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/page/UI_EventReceiver.h"

#include <functional>

namespace eng::ui {
class Text;
}

// The page that closes a run (template "UI_GameOver"): the run's net soul stones and jade, a
// line for a won or a lost run, the end music; the music volume fades out, and only then
// does the back button lead home. Opened by the page manager with [ifPass: bool]; the stored
// action runs when it closes.
// Template fields: "soulStoneText", "jadeText", "overLogText" ({"$ref": path}); button
// handler: OnClickBack.
class UI_GameOver : public UI_EventReceiver {
public:
    eng::Ref<eng::ui::Text> soulStoneText;
    eng::Ref<eng::ui::Text> jadeText;
    eng::Ref<eng::ui::Text> overLogText;
    std::function<void()> onGameOverUIClose;
    bool ifPassGame = false;
    bool goBackEnable = false;

    // Real seconds between the fade's steps, and its factor per step.
    static constexpr double kFadeWait = 0.2;
    static constexpr float kFadeFactor = 0.6f;

    void OnEnableUI(EventInfos infos) override;
    // Back home, once the music has faded: the map and rooms go, AskEnterPlayerRoom goes out
    // on the game bus, the page closes.
    void OnClickBack();
    void OnDisableUI(EventInfos infos) override;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

private:
    // Fades the music to silence (its level from the profile's volume, x 0.6 every 0.2 s),
    // stops every sound, lifts the fade and lets the page go back. The profile's volume stays.
    static eng::Task FadeMusic(eng::Ref<UI_GameOver> page);
};
