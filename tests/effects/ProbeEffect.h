#pragma once
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// An effect kind for tests: the base behaviour, with its calls written to a shared list
// ("start:Name", "update:Name", "end:Name") and optional hooks per asset name.
class ProbeEffect : public EffectBase {
public:
    using Hook = std::function<void(ProbeEffect&)>;
    static inline std::vector<std::string> events;
    static inline std::map<std::string, Hook> onStart, onUpdate, onEnd;
    static void Reset() {
        events.clear();
        onStart.clear();
        onUpdate.clear();
        onEnd.clear();
    }

    void OnEffectStart(Avatar* carrier) override {
        EffectBase::OnEffectStart(carrier);
        record("start", onStart);
    }
    bool OnEffectUpdate() override {
        bool over = EffectBase::OnEffectUpdate();
        record("update", onUpdate);
        return over;
    }
    void OnEffectEnd() override {
        record("end", onEnd);
        EffectBase::OnEffectEnd();
    }

private:
    void record(const char* phase, const std::map<std::string, Hook>& hooks) {
        events.push_back(std::string(phase) + ":" + configName);
        if (auto it = hooks.find(configName); it != hooks.end() && it->second) it->second(*this);
    }
};

// Makes ProbeEffects ("ProbeEffectConfig" in JSON).
class ProbeEffectConfig : public EffectBaseConfig {
public:
    std::unique_ptr<eng::Tracked> GetTargetInstance(int) override { return MakeInstance<ProbeEffect>(); }
};
