/*
 * Turns the configured list into attack models and picks them out by quality. Entries keep the
 * order of the asset, and a malformed one is dropped without losing the rest.
 */
#include "combat/weapon/AttackModelDatabase.h"

#include "behaviour/runtime/BattleBehaviorConfig.h"
#include "core/config/ConfigBase.h"

ENG_REGISTER_CONFIG(AttackModelDatabase, "AttackModelDatabase");

void AttackModelDatabase::read(const eng::Fields& f) {
    // Without the key, or with something that is not a list, the models held so far stay; they are
    // cleared only once a proper list is found.
    if (!f.has("playerAttackModelDatabase")) return;
    const auto& list = f.json()["playerAttackModelDatabase"];
    if (!list.is_array()) {
        eng::logWarning("{}: playerAttackModelDatabase is not a list", f.owner());
        return;
    }
    playerAttackModelDatabase.clear();
    for (const auto& entry : list) {
        if (!entry.is_object()) {
            eng::logWarning("{}: an entry of playerAttackModelDatabase is not an object", f.owner());
            continue;
        }
        eng::Fields e(entry, f.owner());
        AttackModelConfig model;
        e.get("modelID", model.modelID);
        e.get("dateQuality", model.dateQuality);
        e.get("playerAttackModelData", model.playerAttackModelData);
        playerAttackModelDatabase.push_back(std::move(model));
    }
}

// The entries are copies, but each shares its behaviour object with the database, so a change to
// that object shows in both. No match gives an empty list.
std::vector<AttackModelConfig> AttackModelDatabase::GetAttackModelConfigByQuality(DataQuality quality) const {
    std::vector<AttackModelConfig> out;
    for (const auto& m : playerAttackModelDatabase)
        if (m.dateQuality == quality) out.push_back(m);
    return out;
}
