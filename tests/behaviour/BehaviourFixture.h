#pragma once
#include "behaviour/ai/AIBase.h"
#include "behaviour/clip/BehaviorClipConfig.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/config/AvatarAnimationGroup.h"
#include "core/GameFixture.h"
#include "core/audio/AudioManager.h"
#include "core/pool/PoolBaseMono.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "support/KeepsEndedEffects.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// What one use of a recording clip saw: its updates since its window opened and its owner.
struct RecordClipState : BehaviorClipState {
    int updates = 0;
    Avatar* owner = nullptr;
};

// A clip configuration that writes "<call>:<label>@<behaviour frame>" for each hook into a log.
class RecordClip : public BehaviorClipConfig {
public:
    std::string label;
    CallLog* log = nullptr;
    // Run in each update; its answer is the update's.
    std::function<bool(BattleBehavior&)> onUpdate;

    std::unique_ptr<BehaviorClipState> MakeClipState() const override { return std::make_unique<RecordClipState>(); }
    void OnClipStart(BattleBehavior& b, BehaviorClipState& s) override {
        auto& st = stateOf<RecordClipState>(s);
        st.updates = 0;
        st.owner = b.m_avatar();
        write("start", b);
    }
    bool OnClipUpdate(BattleBehavior& b, BehaviorClipState& s) override {
        ++stateOf<RecordClipState>(s).updates;
        write("update", b);
        return onUpdate ? onUpdate(b) : false;
    }
    void OnClipEnd(BattleBehavior& b, BehaviorClipState&) override { write("end", b); }
    void OnBehaviorEnd(BattleBehavior& b, BehaviorClipState&) override { write("behaviourEnd", b); }

private:
    void write(const char* call, const BattleBehavior& b) {
        if (log) log->push_back(std::string(call) + ":" + label + "@" + std::to_string(b.currentFrame));
    }
};

// A battle with its manager, and helpers to build behaviours from windows of recording clips.
// An effect asset that names every effect it makes (`made`) and keeps them once they end.
class KeptEffectConfig : public testing_support::KeepsEndedEffects<> {
public:
    std::vector<EffectBase*> made;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int) override { return MakeInstance<EffectBase>(); }
    std::unique_ptr<EffectBase> GetEffectInstance() override {
        auto e = EffectBaseConfig::GetEffectInstance();
        made.push_back(e.get());
        return e;
    }
};

class BehaviourFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = makeManager();
    }

    // An admitted avatar (its idle current).
    eng::Ref<Avatar> avatar(Camp camp, glm::vec3 pos = {}, std::string name = "Avatar") {
        auto a = addAvatar(manager, camp, pos, std::move(name));
        steps(1);
        return a;
    }
    // The behaviour is current on the avatar with its first update done (frame 1).
    void run(Avatar& a, BattleBehavior* b) {
        EventInfos owner{&a};
        b->OnBehaviorInitialize(owner);
        a.DoInterruptBehavior(b, {}, 0.f);
        steps(1);
    }
    // The shipped avatar property table, loaded afresh.
    static void loadPropertyTable() {
        GameAvatarValueConfig::instance().avatarPropertyConfigDic.clear();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
    }
    std::shared_ptr<RecordClip> record(const std::string& label) {
        auto c = std::make_shared<RecordClip>();
        c->label = label;
        c->log = &log;
        return c;
    }
    static BehaviorStateClip window(float begin, float duration, std::vector<std::shared_ptr<BehaviorClipConfig>> configs) {
        BehaviorStateClip w;
        w.begin = begin;
        w.duration = duration;
        w.clipConfigList = std::move(configs);
        return w;
    }
    // Kept by the fixture and lent to the avatars it is bound to or run on.
    BattleBehavior* behaviour(float totalTime, std::vector<BehaviorStateClip> windows = {}, const std::string& name = "Attack") {
        BattleBehavior* b = keep(std::make_unique<BattleBehavior>());
        b->totalTime = totalTime;
        b->configName = name;
        b->AnimationName = name;
        b->behaviorTimelineClipList = std::make_shared<BattleBehavior::ClipList>(std::move(windows));
        return b;
    }
    // Keeps a behaviour for the test (it outlives the battle's avatars).
    template <typename T>
    T* keep(std::unique_ptr<T> b) {
        T* p = b.get();
        kept.push_back(std::move(b));
        return p;
    }
    std::vector<std::unique_ptr<BattleBehavior>> kept;
    // The calls of one label, in order.
    CallLog callsOf(const std::string& label) const {
        CallLog out;
        for (const auto& e : log)
            if (e.find(":" + label + "@") != std::string::npos) out.push_back(e);
        return out;
    }
    // An animation group with the given kinds only.
    static std::shared_ptr<AvatarAnimationGroup> group(const std::map<AnimationType, std::string>& names) {
        auto g = std::make_shared<AvatarAnimationGroup>();
        for (const auto& [type, name] : names) g->m_AnimationBlock.push_back({type, name});
        return g;
    }

    BattleManager* manager = nullptr;
    CallLog log;
};
