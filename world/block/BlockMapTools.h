#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

namespace eng {
class Object;
}

namespace BlockMapFramework {

// A placed block unit and where its template lies. Template fields: "prefabPath".
class BlockUnit : public eng::Component {
public:
    struct Bounds {
        glm::vec3 center{0.f};
        glm::vec3 size{0.f};
    } blockBounds;
    std::string prefabPath;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};

// A map of placed block units.
class BlockMap : public eng::Component {
public:
    std::map<const BlockUnit*, glm::vec3> blockMapDic;
    // The entry count read when enabled.
    size_t enabledCount = 0;

protected:
    void onEnable() override { enabledCount = blockMapDic.size(); }
};

class BlockMapManager : public Utility::SingleClass<BlockMapManager> {
public:
    static BlockMapManager& Instance() { return instance(); }
    eng::Ref<BlockMap> curMap;
    // A landing pad's group is turning: one group turns at a time.
    bool ifRotaioning = false;
    void Update() {}
};

} // namespace BlockMapFramework

// A landing pad: whatever lands on it is thrown up at `force`, and the group under `root`
// turns by 90 degrees about the pad's right axis, about the point halfway to `portalNext`,
// over 1 s of engine time (a step every 0.02 s). One group turns at a time. Template fields: "force", "portalNext",
// "root" (both $refs).
class BlockRotationGroup : public eng::Component {
public:
    float force = 5.f;
    eng::Ref<eng::Object> portalNext;
    eng::Ref<eng::Object> root;

    // The pad stands upright.
    bool ifEnable() const;
    void PortalRotation();
    eng::Task SmoothRotation();
    // A full turn's engine time, and the step between its moves.
    static constexpr double kTurnSeconds = 1.0;
    static constexpr float kStepSeconds = 0.02f;

    void onCollisionEnter(const eng::Contact& c) override;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    bool m_turning = false;
};
