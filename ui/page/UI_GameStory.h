#pragma once
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "progression/story/GameStory.h"
#include "ui/page/UI_EventReceiver.h"

#include <cstdint>
#include <string>

namespace eng {
class Object;
namespace ui {
class RawImage;
class RectTransform;
class Text;
} // namespace ui
} // namespace eng

// The dialogue of a forced story event (template "UI_GameStory"), opened with [the event]:
// the speaker's name, the speaker filmed live by the portrait camera, the line typed out one
// text unit every 0.1 s. While it shows, the battle display is faded out, battle input is off
// and all AI is paused; closing fades the display back and sends StoryOver on the game bus.
// A speaker is the child of the battle manager's object named by the line's key.
// Template fields: "nameText", "wordsText", "speakerImage", "nextIcon" ({"$ref": path}),
// "moveRange", "moveSpeed"; button handlers: MoveNextWords, SkipStory.
class UI_GameStory : public UI_EventReceiver {
public:
    static constexpr double kTypeWait = 0.1;
    static constexpr double kLineEndWait = 0.2;
    static constexpr float kFadeTime = 0.3f;

    eng::Ref<eng::ui::Text> nameText;
    eng::Ref<eng::ui::Text> wordsText;
    eng::Ref<eng::ui::RawImage> speakerImage;
    float moveRange = 0.f;
    float moveSpeed = 0.f;
    eng::Ref<eng::ui::RectTransform> nextIcon;
    GameStory::EventPtr m_event;
    bool passable = false;
    int curWordsIndex = 0;
    uint64_t showWordsCoro = 0;

    void OnEnableUI(EventInfos infos) override;
    void OnDisableUI(EventInfos infos) override;
    // The next line once this one is complete; the last line closes the page.
    void MoveNextWords();
    // Closes the page at once.
    void SkipStory();
    // Only sets the picture; the keys are ignored.
    void SetUIGameStoryInfo(const std::string& languageKeys, const std::string& nameKey,
                            std::shared_ptr<eng::Texture> icon);

    // The first n UTF-16 units of a UTF-8 text (a pair is shown only whole).
    static std::string FirstUnits(const std::string& text, size_t n);
    static size_t Utf16Length(const std::string& text);
    // The child of the battle manager's object with that name, if any.
    static eng::Object* FindSpeaker(const std::string& key);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;

private:
    void StartLine();
    static eng::Task ShowWords(eng::Ref<UI_GameStory> page, std::string text);
};
