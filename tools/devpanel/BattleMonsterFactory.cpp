/*
 * Spawns waves of monsters once the player walks into a box, and moves on as they die. UpdateArea
 * fires wave 0 a single time, AddMonster requests the avatars and subscribes to their deaths, and
 * OnMonsterDead counts those deaths and requests the next wave. ifTriggered, currentWaveIndex and
 * currentDeadMonsterCount carry the progress, and BossRush resets all three.
 */
#include "tools/devpanel/BattleMonsterFactory.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "engine/base/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/DebugLines.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <imgui.h>

ENG_REGISTER_COMPONENT(BattleMonsterFactory, "BattleMonsterFactory");

namespace {
const glm::vec4 kRed(1, 0, 0, 1);
const glm::vec4 kGreen(0, 1, 0, 1);
} // namespace

void BattleMonsterFactory::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* waves = f.find("waveList"); waves && waves->is_array()) {
        for (const auto& w : *waves) {
            eng::Fields wf(w, ctx.name);
            BattleWaveInfo info;
            wf.get("monsterIDList", info.monsterIDList);
            wf.get("monsterPosIndexList", info.monsterPosIndexList);
            waveList.push_back(std::move(info));
        }
    }
    // One entry is kept per element, so the indices in monsterPosIndexList still line up with the
    // configured list.
    if (const nlohmann::json* points = f.find("posList"); points && points->is_array())
        for (const auto& p : *points) posList.emplace_back(ctx.object(p));
    if (const nlohmann::json* b = f.find("m_bounds")) {
        eng::Fields bf(*b, ctx.name);
        bf.get("center", m_bounds.center);
        bf.get("size", m_bounds.size);
    }
}

void BattleMonsterFactory::onEnable() {
    m_gui = eng::DebugGui::addWindow("BattleMonsterFactory", [this] {
        ImGui::Begin("BattleMonsterFactory", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        if (ImGui::Button("BossRush")) BossRush();
        ImGui::End();
    });
    m_gizmo = eng::DebugLines::addPass([this] { DrawArea(); });
}

void BattleMonsterFactory::onDisable() {
    eng::DebugGui::remove(m_gui);
    eng::DebugLines::removePass(m_gizmo);
    m_gui = m_gizmo = 0;
}

// Tests x and z only, so height does not matter, and neither does the object's rotation. The
// comparisons are strict: with centre x 10 and size x 4, 8 and 12 themselves are outside.
bool BattleMonsterFactory::Inside(const glm::vec3& pos) const {
    const glm::vec3 c = transform().position() + m_bounds.center;
    const glm::vec3 h = m_bounds.size * 0.5f;
    return c.x - h.x < pos.x && pos.x < c.x + h.x && c.z - h.z < pos.z && pos.z < c.z + h.z;
}

void BattleMonsterFactory::UpdateArea() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    // Once triggered, this returns early, so the outline stays red even after the player leaves,
    // until BossRush re-arms the area.
    if (!player || !player->agent() || ifTriggered) return;
    if (Inside(player->position())) {
        colorState = kRed;
        ifTriggered = true;
        AddMonster(0);
    } else {
        colorState = kGreen;
    }
}

// Only re-arms the area. Wave 0 comes from the next UpdateArea that finds the player inside.
void BattleMonsterFactory::BossRush() {
    ifTriggered = false;
    currentDeadMonsterCount = 0;
    currentWaveIndex = 0;
}
void BattleMonsterFactory::EnableFactory(EventInfos&) { BossRush(); }
void BattleMonsterFactory::ResetInfo(EventInfos&) { BossRush(); }

void BattleMonsterFactory::AddMonster(int waveIndex) {
    if (waveIndex < 0 || waveIndex >= static_cast<int>(waveList.size())) return;
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return;
    const BattleWaveInfo& wave = waveList[waveIndex];
    for (size_t i = 0; i < wave.monsterIDList.size(); ++i) {
        // The monster's spawn point, when its index names one.
        eng::Object* point = nullptr;
        // A position list shorter than the ID list gives -1 for the remaining monsters, which
        // leads to the warning and the fallback placement.
        const int pos = i < wave.monsterPosIndexList.size() ? wave.monsterPosIndexList[i] : -1;
        if (pos >= 0 && pos < static_cast<int>(posList.size())) point = posList[pos].get();
        else eng::logWarning("BattleMonsterFactory: wave {} monster {} has no spawn point {}", waveIndex, i, pos);
        // The callback may run after this function returns, so the spawn point and the factory are
        // held as references and looked up again there.
        eng::Ref<eng::Object> at(point);
        eng::Ref<BattleMonsterFactory> self(this);
        manager->AddAvatar(wave.monsterIDList[i], [self, at](Avatar* a) {
            BattleMonsterFactory* factory = self.get();
            if (!a || !factory) return;
            // Without a live spawn point the monster is placed one forward vector ahead of the
            // player; without a player either, its position is left alone.
            if (eng::Object* p = at.get()) {
                a->setPosition(p->transform().position());
            } else if (Avatar* player = BattleTool::Instance().MainAvatar.get()) {
                a->setPosition(player->position() + player->forward());
            }
            a->m_eventGroup.AddEvent(AvatarBattleEventType::avatarDead,
                                     EventCallBack(factory, &BattleMonsterFactory::OnMonsterDead));
        });
    }
}

// With three IDs in the current wave, the first two deaths only count and the third starts the
// next wave. After the last wave the index stays where it is and nothing more is spawned.
void BattleMonsterFactory::OnMonsterDead(EventInfos&) {
    currentDeadMonsterCount += 1;
    if (currentWaveIndex < 0 || currentWaveIndex >= static_cast<int>(waveList.size())) return;
    if (currentDeadMonsterCount < static_cast<int>(waveList[currentWaveIndex].monsterIDList.size())) return;
    // Cleared before AddMonster so that the new wave counts from zero.
    currentDeadMonsterCount = 0;
    if (currentWaveIndex < static_cast<int>(waveList.size()) - 1) {
        currentWaveIndex += 1;
        AddMonster(currentWaveIndex);
    }
}

void BattleMonsterFactory::DrawArea() {
    const glm::vec3 c = transform().position() + m_bounds.center;
    const glm::vec3 s = m_bounds.size * 0.5f;
    // Listed in order around the box, so joining each corner to the next, with the modulo wrapping
    // 3 back to 0, closes the outline without diagonals.
    const glm::vec3 corners[4] = {c + s, c + glm::vec3(s.x, 0, -s.z), c - s, c + glm::vec3(-s.x, 0, s.z)};
    for (int i = 0; i < 4; ++i) eng::DebugLines::add(corners[i], corners[(i + 1) % 4], colorState);
}
