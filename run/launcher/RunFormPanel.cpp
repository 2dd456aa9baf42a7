// The developer panel's entries for the other run forms: each starts its form as the map
// picker does, and shows where the form stands.
#include "combat/battle/BattleTool.h"
#include "engine/debug/DebugGui.h"
#include "run/dungeon/OmbrelDungeonFlow.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"
#include "run/dungeon/OmbrelLikeLauncher.h"
#include "run/dungeon/OmbrelRoom.h"
#include "run/dungeon/OmbrelRoomFloor.h"
#include "run/openmap/VantorLikeGameLauncher.h"
#include "run/openmap/VantorLikeGameMap.h"

#include <imgui.h>

namespace {
// Takes the same road as the map picker: RoguelikeLauncher finds the id in RunForms and starts its
// template, and refuses it while an entry runs.
void ask(int mapID) { BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::AskEnterBattleMap, EventInfos{mapID}); }

void gridDungeon() {
    // ImGui draws the section anew each frame, so the state is read afresh and every pointer
    // tested; a form can end between two frames.
    OmbrelDungeonFlow* flow = OmbrelDungeonFlow::current.get();
    if (!flow) {
        if (ImGui::Button("Start grid dungeon")) ask(OmbrelDungeonFlow::MapID);
        return;
    }
    ImGui::Text("floor %d", OmbrelRoomFloor::Instance().currentFloor);
    OmbrelLikeLauncher* l = flow->launcher.get();
    OmbrelDungeonGeneration* g = l ? l->roomGeneration.get() : nullptr;
    // A generated floor has its root object; without one the player counts as being in the form's
    // home room and gets the button to enter a floor.
    if (g && g->goRoot) {
        ImGui::Text("%d cells, %d rooms", g->curRoomCount, static_cast<int>(g->runtimeRoom.size()));
        if (OmbrelRoom* r = g->currentRoom.get())
            ImGui::Text("room %s, kind %d", OmbrelRoom::CellText(r->cellLogicPos).c_str(), static_cast<int>(r->_roomType));
    } else {
        ImGui::TextUnformatted("in the home room");
        if (ImGui::Button("Enter a floor")) flow->EnterDungeon();
    }
    if (ImGui::Button("Back to the main game")) flow->LeaveToMainGame();
}

void openMap() {
    VantorLikeGameFlow* flow = VantorLikeGameFlow::current.get();
    if (!flow) {
        if (ImGui::Button("Start open map")) ask(VantorLikeGameFlow::MapID);
        return;
    }
    // The flow can exist before its map does, so the text waits for the map while the way back is
    // offered at once.
    if (VantorLikeGameMap* map = VantorLikeGameMap::currentMap.get())
        ImGui::Text("%s, %d elements", map->object()->name().c_str(), static_cast<int>(map->m_Element.size()));
    if (ImGui::Button("Back to the main game")) flow->LeaveToMainGame();
}

// The initialisers run before main and register the sections, so nothing has to call this code;
// the constants themselves are never read.
[[maybe_unused]] const int gridDungeonSection = eng::DebugGui::addSection("Grid dungeon", gridDungeon);
[[maybe_unused]] const int openMapSection = eng::DebugGui::addSection("Open map", openMap);
} // namespace
