#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Object;
} // namespace eng

// A story trigger volume: the player walking in raises its trigger (StoryEvent with the
// volume's position for unforced words); an event of one of its keys closes it, and a forced
// one holds the camera's focus on forcesTransform until the dialogue is over.
// Template fields: "storyKeywordList" (keys), "eventKeyword", "forcesTransform" and "mCollider"
// ({"$ref": path}).
class StoryAgent : public eng::Component {
public:
    std::vector<std::string> storyKeywordList;
    std::string eventKeyword;
    eng::Ref<eng::Object> forcesTransform;
    eng::Ref<eng::BoxCollider> mCollider;

    // Open while it has not fired.
    virtual bool IfThisStoryEnable() { return triggerTimes == 0; }
    virtual void OnStoryTrigger() {}
    virtual void OnStoryOver(EventInfos& objs);
    virtual void OnStoryBegin(EventInfos& objs);
    virtual glm::vec3 UpdateWordsPos();
    void CloseTrigger();
    int32_t TriggerTimes() const { return triggerTimes; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    int32_t triggerTimes = 0;
};
