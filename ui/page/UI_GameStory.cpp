#include "ui/page/UI_GameStory.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/input/ExternalInput.h"
#include "core/input/InputManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Time.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"
#include "ui/story/StoryPortrait.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(UI_GameStory, "UI_GameStory");
ENG_UI_HANDLER(UI_GameStory, "UI_GameStory", MoveNextWords);
ENG_UI_HANDLER(UI_GameStory, "UI_GameStory", SkipStory);

namespace {
// Length in bytes of the UTF-8 sequence that starts with c (1 for a stray byte).
size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    // 0xF0 to 0xF7 has returned already, so the inner test fails only from 0xF8 up; such a byte
    // counts as a stray of length 1.
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

// Walks the code points: their byte span and their UTF-16 units (2 beyond the first plane).
template <typename F>
void eachCodePoint(const std::string& text, F&& f) {
    size_t i = 0;
    while (i < text.size()) {
        // A sequence cut off by the end of the text is clipped: a last byte 0xE4 asks for 3 bytes
        // and gets 1. So the spans handed to f stay inside the text, and i moves on by at least
        // one byte.
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!f(i, len, len == 4 ? size_t(2) : size_t(1))) return;
        i += len;
    }
}

void showSpeaker(eng::Object* speaker) {
    if (StoryPortrait* portrait = StoryPortrait::Instance(); portrait && speaker) portrait->Open(speaker);
}
} // namespace

size_t UI_GameStory::Utf16Length(const std::string& text) {
    size_t units = 0;
    eachCodePoint(text, [&](size_t, size_t, size_t u) {
        units += u;
        return true;
    });
    return units;
}

std::string UI_GameStory::FirstUnits(const std::string& text, size_t n) {
    size_t units = 0, bytes = 0;
    eachCodePoint(text, [&](size_t at, size_t len, size_t u) {
        // A pair that does not fit ends the walk instead of being split. With "a" and a 4-byte
        // character, n = 2 stops at 1 + 2 > 2 and gives the one byte of "a"; n = 3 gives all 5
        // bytes.
        if (units + u > n) return false;
        units += u;
        bytes = at + len;
        return true;
    });
    return text.substr(0, bytes);
}

eng::Object* UI_GameStory::FindSpeaker(const std::string& key) {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager || key.empty()) return nullptr;
    // A shown one first: a hidden stand-in of the same name may wait there to be destroyed.
    eng::Object* root = manager->object();
    eng::Object* hidden = nullptr;
    for (size_t i = 0; i < root->childCount(); ++i) {
        eng::Object* c = root->child(i);
        if (c->name() != key || c->destroying()) continue;
        if (c->activeSelf()) return c;
        // Only the first hidden match is kept, and it is returned only when the whole walk finds
        // no active child of that name.
        if (!hidden) hidden = c;
    }
    return hidden;
}

void UI_GameStory::OnEnableUI(EventInfos infos) {
    UI_EventReceiver::OnEnableUI(infos);
    // Switched off before the event is looked at, so that the early exit below can go through the
    // same OnDisableUI as a normal end.
    ExternalInput::Instance().enable = false;
    BattleTool::Instance().globalAIEnable = false;
    if (UIManager* pages = UIManager::Instance()) pages->FadeOutBattleUI(kFadeTime, nullptr);

    const GameStory::EventPtr* given = GetInfo<GameStory::EventPtr>(infos, 0);
    // An opening without an event leaves null here, which counts as a missing speaker further
    // down.
    m_event = given ? *given : nullptr;
    passable = false;
    curWordsIndex = 0;
    // A line still being typed from an earlier opening would go on writing into wordsText beside
    // the new one.
    if (showWordsCoro) tasks().stop(showWordsCoro);
    showWordsCoro = 0;

    // Only the speaker of the first line decides whether the story starts; one missing later does
    // not stop it.
    eng::Object* speaker = m_event && !m_event->WorldsArray().empty()
                               ? FindSpeaker(m_event->WorldsArray()[0].first) : nullptr;
    if (!speaker) {
        OnDisableUI({});
        return;
    }
    showSpeaker(speaker);
    // The image is bound to the portrait's render target once; later lines only change whom the
    // portrait films.
    if (eng::ui::RawImage* image = speakerImage.get())
        if (StoryPortrait* portrait = StoryPortrait::Instance())
            if (auto rt = portrait->Texture()) image->setRenderTarget(*rt);
    StartLine();
}

void UI_GameStory::StartLine() {
    const auto& line = m_event->WorldsArray()[static_cast<size_t>(curWordsIndex)];
    if (eng::ui::Text* t = nameText.get()) t->setText(LanguageConfig::instance().GetText(line.first));
    if (showWordsCoro) tasks().stop(showWordsCoro);
    showWordsCoro = 0;
    const uint64_t id = tasks().start(ShowWords(this, line.second));
    // ShowWords clears showWordsCoro at its end, so the id of a task that has already finished
    // inside start must not be stored over that.
    if (tasks().running(id)) showWordsCoro = id;
}

// The text comes by value and the page as a Ref because the task outlives the call that starts it;
// the page is looked up anew after each wait, as it may be gone by then.
eng::Task UI_GameStory::ShowWords(eng::Ref<UI_GameStory> page, std::string text) {
    UI_GameStory* p = page.get();
    if (!p || !p->m_event) co_return;
    p->passable = false;
    if (eng::ui::RectTransform* icon = p->nextIcon.get()) icon->object()->setActive(false);
    // The portrait follows the speaker of each line; one that is missing keeps the last.
    showSpeaker(FindSpeaker(p->m_event->WorldsArray()[static_cast<size_t>(p->curWordsIndex)].first));
    const size_t length = Utf16Length(text);
    // One unit at once and one more every kTypeWait of real time, however many a wait took.
    for (eng::Elapsed t(eng::Elapsed::Real); length > 0;) {
        // For a text of 5 units, 0.35 s after the start three steps have passed and 4 units show;
        // the min keeps a late frame from asking for more than the text has.
        const size_t n = std::min(length, static_cast<size_t>(t.steps(kTypeWait)) + 1);
        if (UI_GameStory* q = page.get(); q && q->wordsText) q->wordsText->setText(FirstUnits(text, n));
        // With 5 units the last one appears at 0.4 s and the loop ends at 0.5 s, so the full line
        // stands for one more step before the end wait.
        if (t.over(static_cast<double>(length) * kTypeWait)) break;
        auto wait = eng::realSeconds(kTypeWait);
        co_await wait;
    }
    // An empty line never enters the loop, so the words of the line before are cleared here.
    if (length == 0)
        if (UI_GameStory* q = page.get(); q && q->wordsText) q->wordsText->setText("");
    auto wait = eng::realSeconds(kLineEndWait);
    co_await wait;
    p = page.get();
    if (!p) co_return;
    // The task is about to end: with the id at 0, StartLine and OnDisableUI have nothing to stop.
    p->showWordsCoro = 0;
    p->passable = true;
    if (eng::ui::RectTransform* icon = p->nextIcon.get()) icon->object()->setActive(true);
}

void UI_GameStory::MoveNextWords() {
    // A press while the line is being typed is dropped; it neither completes the line nor is
    // remembered.
    if (!passable || !m_event) return;
    const int count = static_cast<int>(m_event->WorldsArray().size());
    if (curWordsIndex >= count - 1) {
        OnDisableUI({});
        return;
    }
    ++curWordsIndex;
    StartLine();
}

// Does not look at passable, so it works in the middle of a line; OnDisableUI stops the typing.
void UI_GameStory::SkipStory() { OnDisableUI({}); }

void UI_GameStory::SetUIGameStoryInfo(const std::string&, const std::string&, std::shared_ptr<eng::Texture> icon) {
    if (eng::ui::RawImage* image = speakerImage.get()) image->setTexture(std::move(icon));
}

void UI_GameStory::OnDisableUI(EventInfos infos) {
    // Stopped first, so that the task cannot make a closed page passable again.
    if (showWordsCoro) tasks().stop(showWordsCoro);
    showWordsCoro = 0;
    UI_EventReceiver::OnDisableUI(infos);
    if (StoryPortrait* portrait = StoryPortrait::Instance()) portrait->Close();
    BattleTool::Instance().globalAIEnable = true;
    ExternalInput::Instance().enable = true;
    auto over = [] { BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryOver); };
    // The display's fade runs on the battle manager; without the two there is nothing to fade
    // back and the story is over at once.
    UIManager* pages = UIManager::Instance();
    if (pages && pages->m_BattleUIManager && BattleManager::instance) pages->FadeInBattleUI(kFadeTime, over);
    else over();
}

void UI_GameStory::update() {
    // The sine is added to the position, not set as the position, so moveRange is the largest move
    // in one frame and not the height of the swing.
    if (eng::ui::RectTransform* icon = nextIcon.get())
        icon->anchoredPosition.y += moveRange * std::sin(static_cast<float>(eng::Time::time()) * moveSpeed);
    // The interact key goes on as the "next" control does.
    if (eng::Input::pressed(InputManager::Instance().GetKey("Interactive"))) MoveNextWords();
}

void UI_GameStory::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    if (auto it = f.find("nameText"); it != f.end()) nameText = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("wordsText"); it != f.end()) wordsText = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("speakerImage"); it != f.end()) speakerImage = ctx.component<eng::ui::RawImage>(*it);
    if (auto it = f.find("nextIcon"); it != f.end()) nextIcon = ctx.component<eng::ui::RectTransform>(*it);
    const eng::Fields fields(f, ctx.name);
    fields.get("moveRange", moveRange);
    fields.get("moveSpeed", moveSpeed);
}
