#pragma once
#include "engine/resource/ConfigAsset.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

class Avatar;
class MagicBallToken;

// What a magic-ball asset and each token it casts share: read from the asset once and copied
// into every token as it is.
struct MagicBallSettings {
    // Seconds; 0 or less = no time limit. Also the pool life of the visual.
    float duration = 0.f;
    // Uniform scale of the visual (negative: the visual alone, by the negated value).
    float effectScale = 1.f;
    // The pooled visual of a token.
    std::string effectPath;
    // Start of the visual relative to the caster: x along its right, z along its forward, y added
    // to its height.
    glm::vec3 posOffset{0.f};
    // A token ends when its visual is farther than this from where it started.
    float maxAvaliableDis = 10.f;
    // Hits one avatar can take from one token.
    int maxOneHitCount = 1;
    // Battle frames between two hits on one avatar (area kind).
    int minOneHitInterval = 1;

    template <typename F>
    void fields(F&& f) {
        f("duration", duration);
        f("effectScale", effectScale);
        f("effectPath", effectPath);
        f("posOffset", posOffset);
        f("maxAvaliableDis", maxAvaliableDis);
        f("maxOneHitCount", maxOneHitCount);
        f("minOneHitInterval", minOneHitInterval);
    }
};

// A magic ball: a configuration asset whose cast makes one or more tokens (scene objects of the
// battle) that fly, hit avatars and end. Each kind derives its own asset and token.
//
// posOffset is shared: a caster may write it just before casting, and the new value stays for
// every later cast of the same asset.
class MagicBallBase : public eng::ConfigAsset, public MagicBallSettings, public std::enable_shared_from_this<MagicBallBase> {
public:
    using TokenCallBack = std::function<void(MagicBallToken&)>;

    MagicBallBase();
    // A copy is an asset of its own: same settings, its own instance id.
    MagicBallBase(const MagicBallBase& other);
    MagicBallBase& operator=(const MagicBallBase&) = delete;

    void read(const eng::Fields& f) override;

    // Makes the kind's tokens for the caster: each goes through callBack once (which writes its
    // process data or replaces it), takes the asset and its visual and joins the battle, which
    // starts it at once. Nothing without a caster or a battle manager.
    virtual void GetRunTimeInstance(Avatar* caster, const TokenCallBack& callBack) = 0;

    // The casting entry for callers that hold a name: the ball asset of that name cast by caster;
    // a target (may be none) is written into each token's process data as magicBallTarget after
    // callBack ran. False (logged) when the asset is missing or not a magic ball.
    static bool CastByName(const std::string& configName, Avatar* caster, Avatar* target,
                           const TokenCallBack& callBack = nullptr);

    // This asset as its kind, when it is held by a shared pointer.
    template <typename T>
    std::shared_ptr<T> As() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

    // Stable and distinct for each asset, never 0.
    int InstanceID() const { return m_instanceID; }

protected:
    // One token of kind T for the caster: the asset applied, the start visual shown, then the
    // callback and the battle.
    template <typename T>
    void CastOne(Avatar* caster, const TokenCallBack& callBack, const std::string& beginVisual) {
        if (!caster) return;
        auto token = std::make_unique<T>();
        token->m_caster = caster;
        token->ApplyConfigInfo(*this);
        token->ShowBeginVisual(beginVisual);
        Call(callBack, *token);
        Register(std::move(token));
    }
    // Hands the token over to the battle: the token while the battle keeps it; one that cannot
    // join hands its visual back and is destroyed (none).
    static MagicBallToken* Register(std::unique_ptr<MagicBallToken> token);
    static void Call(const TokenCallBack& callBack, MagicBallToken& token);

private:
    int m_instanceID;
};
