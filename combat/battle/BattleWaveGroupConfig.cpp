/*
 * Reads the wave table and turns its compact text into monster templates. read fills the list from
 * JSON and afterLoad indexes it by id in runTimeDic, which GetWaveCount and GetWaveInfo depend on.
 * TryGetConfig and IfSameKey scan the list itself, so they still see entries that a repeated id
 * has replaced in the index.
 */
#include "combat/battle/BattleWaveGroupConfig.h"

#include "combat/config/AvatarDataBase.h"
#include "core/config/HeldConfig.h"
#include "core/table/SplitText.h"
#include "engine/base/Log.h"

#include <charconv>
#include <optional>
#include <set>

ENG_REGISTER_CONFIG(BattleWaveGroupConfig, "BattleWaveGroupConfig");

namespace {
// The whole piece as a decimal integer, or nothing.
std::optional<int32_t> parseInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12a" is refused because parsing stops before the end of the piece. "-3" is accepted, so
    // callers have to check the range themselves.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
} // namespace

void BattleWaveGroupConfig::read(const eng::Fields& f) {
    BattleWaveConfigList.clear();
    if (!f.has("BattleWaveConfigList") || !f.json()["BattleWaveConfigList"].is_array()) return;
    for (const auto& entry : f.json()["BattleWaveConfigList"]) {
        eng::Fields e(entry, f.owner());
        BattleWaveConfig wave;
        e.get("m_BattleWaveID", wave.m_BattleWaveID);
        e.get("monsterIDList", wave.monsterIDList);
        e.get("waveAndCount", wave.waveAndCount);
        BattleWaveConfigList.push_back(std::move(wave));
    }
}

void BattleWaveGroupConfig::afterLoad() {
    runTimeDic.clear();
    for (const auto& wave : BattleWaveConfigList) {
        if (runTimeDic.count(wave.m_BattleWaveID)) eng::logInfo("注意，有重复的战斗波次ID：{}", wave.m_BattleWaveID);
        runTimeDic[wave.m_BattleWaveID] = wave;
    }
}

std::shared_ptr<BattleWaveGroupConfig> BattleWaveGroupConfig::Instance() { return CachedConfig<BattleWaveGroupConfig>::get(); }

int BattleWaveGroupConfig::GetWaveCount(int waveID) const {
    auto it = runTimeDic.find(waveID);
    if (it == runTimeDic.end()) return 0;
    return static_cast<int>(SplitText(it->second.waveAndCount, '-').size());
}

bool BattleWaveGroupConfig::GetWaveInfo(int waveID, int waveIndex,
                                        std::vector<std::shared_ptr<AvatarConfig>>& monsterList) const {
    monsterList.clear();
    auto it = runTimeDic.find(waveID);
    if (it == runTimeDic.end()) return false;
    const BattleWaveConfig& group = it->second;
    const auto waves = SplitText(group.waveAndCount, '-');
    if (waveIndex < 0 || static_cast<size_t>(waveIndex) >= waves.size()) return false;

    std::vector<std::optional<int32_t>> ids;
    for (const auto& piece : SplitText(group.monsterIDList, '+')) {
        // A bad id keeps its place as an empty entry, so later indices do not shift: in
        // "101+x+103", index 2 still means 103.
        ids.push_back(parseInt(piece));
        if (!ids.back()) eng::logError("BattleWaveGroupConfig: wave group {} has a bad monster id \"{}\"", waveID, piece);
    }
    const std::string& wave = waves[static_cast<size_t>(waveIndex)];
    eng::logInfo("{}-{}-monsterIDList-->{}--GetWaveInfo-->{}", waveID, waveIndex, group.monsterIDList, wave);

    // An empty wave spawns nothing.
    if (wave.empty()) return true;
    auto database = AvatarDataBase::Instance();
    // With ids "101+102+103" and waves "0+0-1+2", wave 0 yields 101 twice and wave 1 yields 102
    // and 103.
    for (const auto& piece : SplitText(wave, '+')) {
        const auto index = parseInt(piece);
        if (!index || *index < 0 || static_cast<size_t>(*index) >= ids.size()) {
            eng::logError("BattleWaveGroupConfig: wave {} of group {} has a bad monster index \"{}\"", waveIndex, waveID, piece);
            continue;
        }
        const auto& id = ids[static_cast<size_t>(*index)];
        if (!id) continue;
        // An id without a template, or a missing database, adds a null entry instead of being
        // dropped, so callers must check each element.
        monsterList.push_back(database ? database->GetAvatarConfig(*id) : nullptr);
    }
    return true;
}

const BattleWaveConfig* BattleWaveGroupConfig::TryGetConfig(int id) const {
    // For a repeated id this finds the first entry, while runTimeDic holds the last. The pointer
    // refers into the list and is invalid once read rebuilds it.
    for (const auto& wave : BattleWaveConfigList)
        if (wave.m_BattleWaveID == id) return &wave;
    return nullptr;
}

bool BattleWaveGroupConfig::IfSameKey() const {
    std::set<int32_t> seen;
    for (const auto& wave : BattleWaveConfigList)
        if (!seen.insert(wave.m_BattleWaveID).second) return true;
    return false;
}
