#include "ui/page/UI_Loading.h"

#include "combat/battle/BattleTool.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/language/LanguageConfig.h"
#include "engine/app/HeapTrim.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(UI_Loading, "UI_Loading");

namespace {
eng::Task countUp(UI_Loading* self) {
    // Hosted by the page: stopped when it hides, so self outlives every step.
    const int64_t from = self->currentValue;
    for (eng::Elapsed counted(eng::Elapsed::Real);;) {
        if (self->currentValue >= self->targetValue) {
            if (self->currentValue >= 100) self->object()->setActive(false);
            co_return;
        }
        // One percent at once and one more every 0.01 s of real time, up to the target.
        self->currentValue = static_cast<int>(std::min<int64_t>(self->targetValue, from + 1 + counted.steps(0.01)));
        if (eng::ui::Text* t = self->m_text.get()) t->setText(std::to_string(std::min(100, self->currentValue)) + "%");
        auto w = eng::realSeconds(0.01);
        co_await w;
    }
}
} // namespace

void UI_Loading::awake() { DrawTip(BattleTool::rng); }

void UI_Loading::DrawTip(eng::Random& source) {
    tipsWordList.clear();
    for (const std::string& id : tipsKeysList) tipsWordList.push_back(LanguageConfig::instance().GetText(id));
    if (tipsWordList.empty()) return;
    const int n = static_cast<int>(tipsWordList.size());
    int pick = source.range(n);
    // A new line each time the page shows: never the one shown last.
    if (n > 1 && pick == m_lastTip) pick = (pick + 1 + source.range(n - 1)) % n;
    m_lastTip = pick;
    loadingText = tipsWordList[static_cast<size_t>(pick)];
    if (eng::ui::Text* t = m_tips.get()) t->setText(loadingText);
}

void UI_Loading::ShowValue(int v) {
    if (eng::ui::Text* t = m_text.get()) t->setText(std::to_string(std::min(100, v)) + "%");
}

void UI_Loading::StartCount() {
    const uint64_t id = tasks().start(countUp(this));
    m_count = tasks().running(id) ? id : 0;
}

bool UI_Loading::counting() const { return m_count && hasTasks() && const_cast<UI_Loading*>(this)->tasks().running(m_count); }

void UI_Loading::onEnable() {
    // The page made this frame has drawn its line already.
    if (m_shownBefore) DrawTip(m_tipRandom);
    m_shownBefore = true;
    targetValue = 2;
    currentValue = 0;
    GraphicSettingManager::instance().frameAdaptState = false;
    eng::Renderer::setRenderScale(1.f);
    StartCount();
}

void UI_Loading::SetValue(int tar) {
    if (!object()->activeInHierarchy()) return;
    currentValue = targetValue;
    ShowValue(currentValue);
    targetValue = tar;
    if (m_count) tasks().stop(m_count);
    m_count = 0;
    if (tar >= 100) {
        object()->setActive(false);
        return;
    }
    StartCount();
}

void UI_Loading::onDisable() {
    targetValue = 99;
    currentValue = 0;
    tasks().stopAll();
    m_count = 0;
    GraphicSettingManager::instance().frameAdaptState = true;
    // The load is over: what it held for a while goes back to the system.
    eng::HeapTrim::instance().trimNow();
}

void UI_Loading::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    if (auto it = f.find("m_text"); it != f.end()) m_text = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("m_tips"); it != f.end()) m_tips = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("tipsKeysList"); it != f.end() && it->is_array())
        for (const auto& k : *it)
            if (k.is_string()) tipsKeysList.push_back(k.get<std::string>());
}
