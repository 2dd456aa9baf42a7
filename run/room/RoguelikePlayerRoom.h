#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <functional>
#include <glm/glm.hpp>

class Avatar;
class ColliderObjectAgent;

// The home room between runs: the root component of the template "DefaultMap/PlayerRoom". The
// player arrives at beginTrans, a training dummy stands at npcPos, and two exits ask for the
// battle maps 1001 and 1100. Scene clearing destroys its object.
// Template fields: "camerYAngle", "npcPos", "beginTrans", "exitDoor_Rogue",
// "exitDoor_TheEndlessSea", "mapPicker", "firstBattlePortal" ({"$ref": path}).
class RoguelikePlayerRoom : public eng::Component {
public:
    static constexpr const char* TemplatePath = "DefaultMap/PlayerRoom";
    static constexpr int RogueMapID = 1001;
    static constexpr int TheEndlessSeaMapID = 1100;

    static inline eng::Ref<RoguelikePlayerRoom> curRoguelikePlayerRoom;
    static bool ifInRoguelikePlayerRoom() { return bool(curRoguelikePlayerRoom); }

    // Camera yaw in radians when the room is entered.
    float camerYAngle = 3.1415925f;
    eng::Ref<eng::Object> npcPos;
    eng::Ref<eng::Object> beginTrans;
    eng::Ref<eng::Object> exitDoor_Rogue;
    eng::Ref<eng::Object> exitDoor_TheEndlessSea;
    eng::Ref<eng::Object> mapPicker;
    // The start portal back into the first battle (optional): shown only while the profile has
    // not won it, for a new player who fell there and came home.
    eng::Ref<eng::Object> firstBattlePortal;
    eng::Ref<Avatar> npcAvatar;
    // Battle frame of the first hit on the current dummy; 0 while it has not been hit.
    int beginHitNPCTime = 0;

    // Builds the room from its template, makes it the current one and hands it over.
    static eng::Task EnterPlayerRoom(std::function<void(RoguelikePlayerRoom*)> callback);

    glm::vec3 BeginPos() const;
    // Wires the two exits: a player entering one asks for its map.
    void RefreshRoomEvent();
    void OpenBattleMap();
    void OpenTheEndlessSeaMap();
    void CloseBattleMap();

    // A dummy after 1 s (battle time) while a home room is current.
    static void AddNpc();
    static void OnNPCDead(EventInfos& infos);
    static void OnNpcHpChange(EventInfos& infos);
    static void PlayBgm(EventInfos& infos);
    void OnLanguageChange(EventInfos& infos);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void OnExitEntered(EventInfos& infos, int mapID);
    void Leave();
    bool m_left = false;
};
