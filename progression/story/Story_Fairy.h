#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <glm/glm.hpp>

namespace eng {
class Animator;
class Object;
} // namespace eng

// The captive fairy of the home room: once the room is clear, the player's first touch opens
// the meeting ("FirstMeetFeiry"); when that dialogue is over the lock breaks ("LockOver",
// "UnlockFeiry"), the fairy companion joins and the tutorial is over. Once freed
// ("GameStory_HelpFeiry") it hides itself whenever it is enabled.
// Template fields: "lockedGo", "fairy" ({"$ref": path}), "targetAnima" (the captive fairy's
// animator, {"$ref": path}). The captive fairy is named as its story speaker ("Fairy").
class Story_Fairy : public eng::Component {
public:
    static constexpr const char* helpKey = "GameStory_HelpFeiry";
    static constexpr double kLockWait = 0.5;
    static constexpr double kUnlockWait = 2.0;

    eng::Ref<eng::Object> lockedGo;
    eng::Ref<eng::Animator> targetAnima;
    eng::Ref<eng::Object> fairy;

    void OnRoomClear(EventInfos& objs);
    void OnFirstMeertOver(EventInfos& objs);
    bool RoomClear() const { return roomClear; }
    bool FirstTrigger() const { return firstTrigger; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    // Where the fairy's words show: the captive fairy while its animated object is shown,
    // else the companion, else the origin.
    glm::vec3 WordsPos() const;
    static eng::Task UnlockProcess(eng::Ref<Story_Fairy> self);
    bool roomClear = false;
    bool firstTrigger = false;
};
