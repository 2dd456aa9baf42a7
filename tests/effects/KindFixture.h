#pragma once
#include "HitFixture.h"

#include <algorithm>
#include <string>
#include <vector>

// The recording display with a buff bar: icons shown, and every mask and text set on them.
struct BarRecorder : TextRecorder {
    struct Update {
        EffectBase* effect;
        float mask;
        std::string text;
    };
    std::vector<EffectBase*> shown;
    std::vector<Update> updates;

    bool isShown(EffectBase* e) const { return std::find(shown.begin(), shown.end(), e) != shown.end(); }
    void AddBuffItem(EffectBase* e) override {
        if (!isShown(e)) shown.push_back(e);
    }
    void UpdateBuffItem(EffectBase* e, float mask, const std::string& text) override {
        if (isShown(e)) updates.push_back({e, mask, text});
    }
    void RemoveBuffItem(EffectBase* e) override { std::erase(shown, e); }
    // The masks set on the effect's icon, in order.
    std::vector<float> masks(EffectBase* e) const {
        std::vector<float> out;
        for (const auto& u : updates)
            if (u.effect == e) out.push_back(u.mask);
        return out;
    }
};

// The hit fixture with a buff bar in the display, and effects started as their creators start them.
class KindFixture : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        bar = eng::Object::create("Bar")->addComponent<BarRecorder>();
        BattleUIManager::instance = bar;
        hud = bar;
    }
    // Queued on `on` with `by` as base caster (and a process level when above 0); started by the
    // next battle frame.
    template <typename T = EffectBase>
    T* start(EffectBaseConfig& a, Avatar& on, Avatar* by, int processLevel = 0) {
        auto e = a.GetEffectInstance();
        e->IniteProcessData(by);
        if (processLevel > 0) e->m_processData->TryAddData(EffectProcessData::processLevel, processLevel, true);
        T* started = dynamic_cast<T*>(e.get());
        on.AddEffect(std::move(e));
        steps(1);
        return started;
    }
    static bool running(const Avatar& a, const EffectBase* e) {
        return std::any_of(a.effectBuffer.begin(), a.effectBuffer.end(), [e](const auto* x) { return x == e; });
    }
    // Battle frames in a duration (the step is 0.02 s).
    static int framesOf(float seconds) { return static_cast<int>(seconds / 0.02f + 0.5f); }

    BarRecorder* bar = nullptr;
};
