/*
 * Shows a named group of hints one after the other and fades each out when its event comes over
 * the game bus. OnEnableUI resets the hints and starts OpenItem, which picks the group, fades its
 * hints in by turns and only then listens; ReciveGuideEvent fades out the matching hint and is
 * deaf until that fade ends. Both fades go through m_UIEffectTool, which works on the hint last
 * collected and is capped by the level of m_UIEffect.
 */
#include "ui/page/UI_Guide.h"

#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/input/ExternalInput.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"

ENG_REGISTER_COMPONENT(UI_Guide, "UI_Guide");

namespace {
// Listen adds and removes through this one helper, so both calls name the same object and method.
EventCallBack handlerOf(UI_Guide* g) { return EventCallBack(g, &UI_Guide::ReciveGuideEvent); }
} // namespace

void UI_Guide::Listen(bool on) {
    IEventGroup<GameEventType>& bus = BattleTool::Instance().m_GameEventGroup;
    if (on) bus.AddEvent(GameEventType::GuideEvent, handlerOf(this));
    else bus.RemoveEvent(GameEventType::GuideEvent, handlerOf(this));
    m_listening = on;
}

std::vector<GuideInfo>* UI_Guide::GetGuideGroup(std::string_view guideName) {
    if (guideName == "m_SSwordGuideInfo") return &m_SSwordGuideInfo;
    if (guideName == "m_AxeGuideInfo") return &m_AxeGuideInfo;
    if (guideName == "m_GSwordGuideInfo") return &m_GSwordGuideInfo;
    // With null returned, OpenItem ends early: no hint shows and the page does not start to
    // listen.
    eng::logError("未找到对应的引导：{}", guideName);
    return nullptr;
}

void UI_Guide::OnEnableUI(EventInfos infos) {
    // The hints are registered with the fader one by one as they come (at their full alpha),
    // never at what a fade left them.
    for (auto* group : {&m_SSwordGuideInfo, &m_AxeGuideInfo, &m_GSwordGuideInfo})
        for (GuideInfo& tip : *group) tip.DisableGuide();
    m_UIEffect.RefreshInfo(object());
    eng::Ref<UI_Guide> self(this);
    // The lambda holds a Ref instead of the bare pointer, so a call after the page is gone yields
    // 1, which is no cap.
    m_UIEffectTool.SetCap([self] { return self ? self->m_UIEffect.level() : 1.f; });
    // Comes before the early return, so that an opening without a name leaves no handler behind
    // and a repeated opening does not add a second one.
    Listen(false);
    const std::string* name = GetInfo<std::string>(infos, 0);
    if (!name) {
        object()->setActive(false);
        return;
    }
    object()->setActive(true);
    UI_EventReceiver::OnEnableUI(infos);
    // The base has just switched the player's input off in a battle; the hints ask for actions, so
    // it must come back on after that call.
    ExternalInput::Instance().enable = true;
    // An OpenItem or a fade left from an earlier opening would otherwise go on changing the hints
    // that are reset below.
    tasks().stopAll();
    eng::Object* scroll = object()->findChild("Scollview");
    if (scroll) scroll->setActive(false);
    for (auto* group : {&m_SSwordGuideInfo, &m_AxeGuideInfo, &m_GSwordGuideInfo})
        for (GuideInfo& tip : *group) tip.DisableGuide();
    currentGuideGroup = nullptr;
    m_UIEffectTool.SetAlphaState(0.f);
    tasks().start(OpenItem(this, *name));
    // The hints are part of the key help: shown while the display's key list is (F hides both).
    if (scroll) scroll->setActive(HintsWanted());
}

bool UI_Guide::HintsWanted() {
    BattleUIManager* hud = BattleUIManager::Instance();
    // The hints are hidden in one case only: there is a battle display, the keyboard is in use and
    // the key list is off.
    return !hud || !BattleTool::Instance().IfKeyBoard() || hud->cGameButtonTipsState;
}

void UI_Guide::ShowHints(bool shown) {
    if (eng::Object* scroll = object()->findChild("Scollview")) scroll->setActive(shown);
}

eng::Task UI_Guide::OpenItem(eng::Ref<UI_Guide> page, std::string guideName) {
    auto frame = eng::nextFrame();
    co_await frame;
    UI_Guide* p = page.get();
    if (!p) co_return;
    p->currentGuideGroup = p->GetGuideGroup(guideName);
    if (!p->currentGuideGroup) co_return;
    // p is read again after each fade and may be null by then, so it is tested before the group is
    // touched.
    for (size_t i = 0; p && i < p->currentGuideGroup->size(); ++i) {
        GuideInfo& tip = (*p->currentGuideGroup)[i];
        tip.EnableGuide();
        // Points the tool at this hint; RegisterHint and the fade below both act on what was
        // collected here.
        p->m_UIEffectTool.DoCollect(tip.guideTipsItem.get());
        p->RegisterHint();
        // RegisterHint leaves the hint at full alpha, so it goes back to 0 for the fade to start
        // from nothing.
        p->m_UIEffectTool.SetAlphaState(0.f);
        eng::Task fade = p->m_UIEffectTool.DoAlphaFade(false, kFadeTime, nullptr);
        co_await fade;
        p = page.get();
    }
    // Events sent while the hints still fade in are not heard: with three hints, listening starts
    // after the third fade.
    if (p) p->Listen(true);
}

void UI_Guide::RegisterHint() {
    // Full for the fader to remember (a hint known to it keeps what it remembers).
    m_UIEffectTool.SetCap(nullptr);
    // Needs the cap lifted first, or a page that is itself half faded would hold the hint below
    // the full value to be remembered.
    m_UIEffectTool.SetAlphaState(1.f);
    m_UIEffect.RefreshInfo();
    eng::Ref<UI_Guide> self(this);
    m_UIEffectTool.SetCap([self] { return self ? self->m_UIEffect.level() : 1.f; });
}

void UI_Guide::ReciveGuideEvent(EventInfos& infos) {
    UIManager* pages = UIManager::Instance();
    UI_Guide* shown = pages ? pages->Page<UI_Guide>() : nullptr;
    if (!shown || !shown->object()->activeInHierarchy()) {
        // A page that is hidden or no longer registered takes its own handler off at the next
        // event.
        Listen(false);
        return;
    }
    const std::string* name = GetInfo<std::string>(infos, 0);
    eng::logInfo("ReciveGuideEvent->{}", name ? *name : std::string());
    if (!currentGuideGroup || !name) return;
    for (GuideInfo& tip : *currentGuideGroup) {
        // One event ends one hint: the first enabled one with that name. A second hint waiting for
        // the same name needs another event.
        if (tip.guideEventName != *name || !tip.guideEnable) continue;
        // The tool handles one hint at a time; another event during the fade would point it at a
        // different hint halfway.
        Listen(false);
        m_UIEffectTool.DoCollect(tip.guideTipsItem.get());
        eng::Ref<UI_Guide> self(this);
        // Points into the group's vector, so the groups must not grow or shrink while a fade runs;
        // the callback tests the page first because the hint lives inside it.
        GuideInfo* done = &tip;
        tasks().start(m_UIEffectTool.DoAlphaFade(true, kFadeTime, [self, done] {
            if (UI_Guide* g = self.get()) {
                done->DisableGuide();
                g->Listen(true);
            }
        }));
        return;
    }
}

void UI_Guide::OnDisableUI(EventInfos infos) {
    UI_EventReceiver::OnDisableUI(infos);
    Listen(false);
}

void UI_Guide::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    auto group = [&](const char* key, std::vector<GuideInfo>& out) {
        auto it = f.find(key);
        if (it == f.end() || !it->is_array()) return;
        for (const auto& entry : *it) {
            GuideInfo tip;
            if (!entry.is_object()) continue;
            if (auto ref = entry.find("guideTipsItem"); ref != entry.end()) tip.guideTipsItem = ctx.object(*ref);
            if (auto name = entry.find("guideEventName"); name != entry.end() && name->is_string())
                tip.guideEventName = name->get<std::string>();
            // The order in the template is the order in which OpenItem shows the hints.
            out.push_back(std::move(tip));
        }
    };
    group("m_SSwordGuideInfo", m_SSwordGuideInfo);
    group("m_AxeGuideInfo", m_AxeGuideInfo);
    group("m_GSwordGuideInfo", m_GSwordGuideInfo);
}
