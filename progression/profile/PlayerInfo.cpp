/*
 * Converts the player's saved record to and from JSON, brings its values into range, and looks up
 * what each bought upgrade level is worth. FromJson starts from a new record and overwrites only
 * the fields it can read, so one bad field does not lose the rest. It checks kinds and number
 * widths but not meaning; ClampToRange is the separate step that does, and belongs between loading
 * and use. The upgrade getters share two helpers over the global-values lists, and ApplyPlayerInfo
 * puts some of those values on the player's avatar.
 */
#include "progression/profile/PlayerInfo.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "progression/reward/BossBounty.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {
using Json = nlohmann::ordered_json;

// Levels count from 1 and are capped at both ends. With the list 10, 20, 30, level 0 gives 10,
// level 2 gives 20 and level 7 gives 30; an empty list gives zero and a warning.
template <typename T>
T levelValue(const std::vector<T>& list, int32_t level, const char* listName) {
    if (list.empty()) {
        eng::logWarning("GlobalValuePropertyConfig.{} is empty; the upgrade value is 0", listName);
        return T{};
    }
    if (level < 1) return list.front();
    // The level is at least 1 here, so the conversion to an unsigned type cannot wrap.
    if (static_cast<size_t>(level) >= list.size()) return list.back();
    return list[static_cast<size_t>(level) - 1];
}

template <typename T>
bool levelAtMax(const std::vector<T>& list, int32_t level) {
    // Compared as signed 64-bit numbers, so a negative level is not mistaken for a huge one. With
    // three entries level 2 is below the top and level 3 is at it; with an empty list every level
    // from 0 up counts as the top.
    return level >= static_cast<int64_t>(list.size());
}

const GlobalValuePropertyConfig& values() { return GlobalValuePropertyConfig::config(); }

// Floats go out in their shortest form ("0.7", not 0.699999988).
double shortest(float f) { return std::stod(fmt::format("{}", f)); }

// How a stored number was taken.
enum class Taken { whole, broughtIntoRange, refused };

// A whole number: a JSON integer, or a float without a fraction (some writers put 250 as 250.0);
// one beyond the 32-bit range is brought to its nearest end.
Taken asInt32(const Json& v, int32_t& out) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Tested first because the library's is_number_integer is also true for unsigned numbers, and
    // reading one above the signed 64-bit range as int64_t would change its value. 3000000000
    // comes out as 2147483647, marked broughtIntoRange.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        out = static_cast<int32_t>(std::min<uint64_t>(u, static_cast<uint64_t>(hi)));
        return u > static_cast<uint64_t>(hi) ? Taken::broughtIntoRange : Taken::whole;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        out = static_cast<int32_t>(std::clamp(i, lo, hi));
        return out != i ? Taken::broughtIntoRange : Taken::whole;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Infinity equals its own floor, so it needs the separate isfinite test. 250.0 passes and
        // 2.5 is refused.
        if (!std::isfinite(d) || d != std::floor(d)) return Taken::refused;
        // A double holds both 32-bit ends exactly, so after the clamp the conversion cannot
        // overflow.
        out = static_cast<int32_t>(std::clamp(d, static_cast<double>(lo), static_cast<double>(hi)));
        return out != d ? Taken::broughtIntoRange : Taken::whole;
    }
    return Taken::refused;
}

// Reads the fields of a stored record that are present and of the right kind. A number beyond
// its type's range is brought into it (logged); any other value of the wrong kind is refused:
// the new record's value stays, with a warning, and the field's key is noted.
class Reader {
public:
    // Keeps a reference to the JSON, which must outlive the reader. The refused list may be null,
    // and then the keys are only logged.
    Reader(const Json& j, std::vector<std::string>* refused) : m_j(j), m_refused(refused) {}

    void get(const char* key, bool& out) const {
        if (const Json* v = find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else wrongKind(key);
        }
    }
    void get(const char* key, int32_t& out) const {
        if (const Json* v = find(key)) {
            if (!whole(key, *v, out)) wrongKind(key);
        }
    }
    void get(const char* key, float& out) const {
        if (const Json* v = find(key)) {
            if (!v->is_number()) return wrongKind(key);
            constexpr double top = std::numeric_limits<float>::max();
            const double d = v->get<double>();
            // Clamped while still a double, because converting a value beyond float's range is
            // undefined. 1e300 becomes the largest float and is logged.
            out = static_cast<float>(std::clamp(d, -top, top));
            if (std::abs(d) > top) broughtIntoRange(key, *v, out);
        }
    }
    void get(const char* key, std::string& out) const {
        if (const Json* v = find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else wrongKind(key);
        }
    }
    void get(const char* key, LanguageConfig::LanguageType& out) const {
        // Any whole number is accepted, even one that names no language; ClampToRange replaces
        // those.
        int32_t i = static_cast<int32_t>(out);
        if (const Json* v = find(key)) {
            if (whole(key, *v, i)) out = static_cast<LanguageConfig::LanguageType>(i);
            else wrongKind(key);
        }
    }
    // Lists keep their good entries; the others are dropped with a warning (and the list noted).
    void get(const char* key, std::vector<int32_t>& out) const {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return wrongKind(key);
        // Emptied only once the value is known to be an array, so a value of the wrong kind leaves
        // the new record's list alone, while a stored empty array does give an empty list. The
        // entries 3, "x", 4.0 and 2.5 leave 3 and 4.
        out.clear();
        bool dropped = false;
        for (const auto& e : *v) {
            int32_t i = 0;
            if (whole(key, e, i)) out.push_back(i);
            else {
                eng::logWarning("PlayerInfo: an entry of {} is not a whole number; dropped", key);
                dropped = true;
            }
        }
        // The key is noted once, however many entries were dropped.
        if (dropped) refuse(key);
    }
    void get(const char* key, std::vector<std::string>& out) const {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return wrongKind(key);
        out.clear();
        bool dropped = false;
        for (const auto& e : *v) {
            if (e.is_string()) out.push_back(e.get<std::string>());
            else {
                eng::logWarning("PlayerInfo: an entry of {} is not a text; dropped", key);
                dropped = true;
            }
        }
        if (dropped) refuse(key);
    }

private:
    const Json* find(const char* key) const {
        auto it = m_j.find(key);
        // A missing key and a stored null are treated alike: the new record's value stays, with no
        // warning and no key noted.
        if (it == m_j.end() || it->is_null()) return nullptr;
        return &*it;
    }
    // False when v is no whole number; out is taken, brought into range and logged when it is one.
    static bool whole(const char* key, const Json& v, int32_t& out) {
        int32_t taken = 0;
        switch (asInt32(v, taken)) {
        case Taken::refused: return false;
        // Falls through so that the number brought into range is stored as well as logged.
        case Taken::broughtIntoRange: broughtIntoRange(key, v, taken); [[fallthrough]];
        case Taken::whole: out = taken;
        }
        return true;
    }
    template <typename T>
    static void broughtIntoRange(const char* key, const Json& v, T used) {
        eng::logWarning("PlayerInfo: {} {} is out of range; {} is used", key, v.dump(), used);
    }
    void wrongKind(const char* key) const {
        eng::logWarning("PlayerInfo: field {} has the wrong kind; the new record's value is kept", key);
        refuse(key);
    }
    // Appends without clearing, so a caller can gather the keys of several reads in one list.
    void refuse(const char* key) const {
        if (m_refused) m_refused->emplace_back(key);
    }
    const Json& m_j;
    std::vector<std::string>* m_refused;
};

// The single list of saved fields, expanded once by ToJson and once by FromJson. A member left out
// here is neither written nor read. The member's name is also its key in the JSON, so renaming one
// makes older records look as if they lacked it. The order here is the order of the keys in the
// output.
#define PLAYERINFO_FIELDS(X)                                                                    \
    X(ifFirstBattleOver) X(curLanguage) X(m_goldCoin) X(m_soulStone) X(m_jade) X(unlockItemIDList) \
    X(bestBossKillRecord) X(bgmVolum) X(effectVolum) X(gLevel_AgentiaCount) X(gLevel_AgentiaFactor) \
    X(gLevel_playerHp) X(gLevel_physicalStrength) X(gLevel_goldCoinDropProbability)              \
    X(gLevel_FairyAttack) X(gLevel_FairyAttackSpeed) X(gLevel_OdinsBoon) X(gameStoryEvent)       \
    X(attackModelID_a) X(attackModelID_b) X(attackModelID_c) X(attackModelID_d) X(graphicSetting)      \
    X(killBossBounty)

// Serves the fields the JSON library converts by itself. The two plain overloads below win over
// this template for floats and for the language, which need their own form.
template <typename T>
Json toJsonValue(const T& v) { return Json(v); }
Json toJsonValue(float v) { return Json(shortest(v)); }
// Written as a number because the reader takes the language back through its whole-number path.
Json toJsonValue(LanguageConfig::LanguageType v) { return Json(static_cast<int32_t>(v)); }
} // namespace

bool PlayerInfo::IfItemUnLocked(int32_t id) const {
    return std::find(unlockItemIDList.begin(), unlockItemIDList.end(), id) != unlockItemIDList.end();
}

// Each value getter from here on has an IfMax partner that tests the same level against the same
// list. Change both together, or the reported top will not match the value in use.
int PlayerInfo::GetPlayerHpAgentiaCount() const {
    return levelValue(values().hpAgentiaCountList, gLevel_AgentiaCount, "hpAgentiaCountList");
}
bool PlayerInfo::IfMaxPlayerHpAgentiaCount() const { return levelAtMax(values().hpAgentiaCountList, gLevel_AgentiaCount); }

float PlayerInfo::GetPlayerHpAgentiaFactor() const {
    return levelValue(values().hpAgentiaFactorList, gLevel_AgentiaFactor, "hpAgentiaFactorList");
}
bool PlayerInfo::IfMaxPlayerHpAgentiaFactor() const { return levelAtMax(values().hpAgentiaFactorList, gLevel_AgentiaFactor); }

int PlayerInfo::GetPlayerMaxHp() const { return levelValue(values().hpLevelUpList, gLevel_playerHp, "hpLevelUpList"); }
bool PlayerInfo::IfMaxPlayerMaxHp() const { return levelAtMax(values().hpLevelUpList, gLevel_playerHp); }

int PlayerInfo::GetPlayerPS() const { return levelValue(values().psLevelUpList, gLevel_physicalStrength, "psLevelUpList"); }
bool PlayerInfo::IfMaxPlayerPS() const { return levelAtMax(values().psLevelUpList, gLevel_physicalStrength); }

float PlayerInfo::GetPlayergoldCoinDropProbability() const {
    return levelValue(values().luckGoldCoinLevelUpList, gLevel_goldCoinDropProbability, "luckGoldCoinLevelUpList");
}
bool PlayerInfo::IfMaxPlayergoldCoinDropProbability() const {
    return levelAtMax(values().luckGoldCoinLevelUpList, gLevel_goldCoinDropProbability);
}

int PlayerInfo::GetFairyAttack() const { return levelValue(values().fairyAttackList, gLevel_FairyAttack, "fairyAttackList"); }
bool PlayerInfo::IfMaxFairyAttack() const { return levelAtMax(values().fairyAttackList, gLevel_FairyAttack); }

float PlayerInfo::GetFairyAttackSpeed() const {
    return levelValue(values().fairyAttackSpeed, gLevel_FairyAttackSpeed, "fairyAttackSpeed");
}
bool PlayerInfo::IfMaxFairyAttackSpeed() const { return levelAtMax(values().fairyAttackSpeed, gLevel_FairyAttackSpeed); }

int PlayerInfo::GetOdinsBoonDesc() const { return levelValue(values().OdinsBoon, gLevel_OdinsBoon, "OdinsBoon"); }
bool PlayerInfo::IfMaxOdinsBoonDesc() const { return levelAtMax(values().OdinsBoon, gLevel_OdinsBoon); }

// Does nothing without a player that has properties. Hit points and physical strength are filled
// to their maximum as well, so a call during a battle also restores the player.
void PlayerInfo::ApplyPlayerInfo() const {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    if (!player || !player->m_property) return;
    AvatarProperty& p = *player->m_property;
    // The upgrade adds to the avatar's base: a list value of 50 on a base of 100 gives 150.
    p.MaxHp = GetPlayerMaxHp() + GameAvatarValueConfig::instance().GatBaseHp(GlobalValuePropertyConfig::config().playerID);
    // Reads the MaxHp set just above, so it has to stay after it.
    p.m_HP(static_cast<float>(p.MaxHp));
    p.PhysicalStrength = static_cast<float>(GetPlayerPS());
    p.curPhysicalStrength = static_cast<float>(GetPlayerPS());
}

// Not const because a list that is too short is grown with zeros up to the item asked for. Asking
// for item 3 of a one-entry list leaves four entries and returns 0, and ToJson then writes all
// four. A negative item is taken as item 0.
int PlayerInfo::GetGraphicItemLevel(GraphicSettingItem item) {
    auto index = static_cast<size_t>(std::max(0, static_cast<int>(item)));
    while (graphicSetting.size() <= index) graphicSetting.push_back(0);
    return graphicSetting[index];
}

// Grows the list in the same way, then stores the level as given; the limits of 0 to 2 are applied
// in ClampToRange.
void PlayerInfo::SetGraphicItemLevel(GraphicSettingItem item, int level) {
    auto index = static_cast<size_t>(std::max(0, static_cast<int>(item)));
    while (graphicSetting.size() <= index) graphicSetting.push_back(0);
    eng::logInfo("{}-设置为：{}", GraphicSettingItemName(item), level);
    graphicSetting[index] = level;
}

nlohmann::ordered_json PlayerInfo::ToJson() const {
    Json j = Json::object();
#define PLAYERINFO_WRITE(field) j[#field] = toJsonValue(field);
    PLAYERINFO_FIELDS(PLAYERINFO_WRITE)
#undef PLAYERINFO_WRITE
    return j;
}

// Empty only when the text is not a JSON object. A field that cannot be read never fails the whole
// record: its key goes to refused and its default stays, so an empty object gives a new record
// with nothing refused.
std::optional<PlayerInfo> PlayerInfo::FromJson(std::string_view text, std::vector<std::string>* refused) {
    Json j = eng::parseJsonText<Json>(text);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerInfo info;
    Reader r(j, refused);
#define PLAYERINFO_READ(field) r.get(#field, info.field);
    PLAYERINFO_FIELDS(PLAYERINFO_READ)
#undef PLAYERINFO_READ
    return info;
}

// Repairs in place and logs each kind of change. Values already in range stay as they are, so a
// second run changes nothing.
void PlayerInfo::ClampToRange() {
    auto clampInt = [](const char* key, int32_t& v, int32_t lo, int32_t hi) {
        const int32_t c = std::clamp(v, lo, hi);
        if (c == v) return;
        eng::logWarning("PlayerInfo: {} {} is out of range; {} is used", key, v, c);
        v = c;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // With the top at the type's own maximum only negative amounts are changed: -5 becomes 0.
    clampInt("m_goldCoin", m_goldCoin, 0, kMax);
    clampInt("m_soulStone", m_soulStone, 0, kMax);
    clampInt("m_jade", m_jade, 0, kMax);
    // The bounty pays twice its stake, which must still count.
    clampInt("killBossBounty", killBossBounty, 0, BossBounty::kMaxStake);

    // Compared as a number because the reader may have stored one that matches no language. The
    // test takes Chinese and Russian as the two ends, so a language added outside them would be
    // reset until the bounds move too.
    const auto lang = static_cast<int32_t>(curLanguage);
    if (lang < static_cast<int32_t>(LanguageConfig::LanguageType::Chinese) ||
        lang > static_cast<int32_t>(LanguageConfig::LanguageType::Russian)) {
        eng::logWarning("PlayerInfo: curLanguage {} is not a language; {} is used", lang,
                        static_cast<int32_t>(PlayerInfo{}.curLanguage));
        curLanguage = PlayerInfo{}.curLanguage;
    }

    auto clampVolume = [](const char* key, float& v) {
        // Volumes are fractions from 0 to 1, so a stored 1.5 becomes 1.
        const float c = std::clamp(v, 0.f, 1.f);
        if (c == v) return;
        eng::logWarning("PlayerInfo: {} {} is out of range; {} is used", key, v, c);
        v = c;
    };
    clampVolume("bgmVolum", bgmVolum);
    clampVolume("effectVolum", effectVolum);

    // Levels start at 1. Their top is the length of a list of the global-values asset, which may
    // be missing or shorter today: the value operations cap a level where it is used, so a bought
    // level is kept whatever that asset holds.
    clampInt("gLevel_AgentiaCount", gLevel_AgentiaCount, 1, kMax);
    // The top is open here for the same reason; levelValue does the capping, so level 9 on a
    // five-entry list is kept but pays the fifth value.
    clampInt("gLevel_AgentiaFactor", gLevel_AgentiaFactor, 1, kMax);
    clampInt("gLevel_playerHp", gLevel_playerHp, 1, kMax);
    clampInt("gLevel_physicalStrength", gLevel_physicalStrength, 1, kMax);
    clampInt("gLevel_goldCoinDropProbability", gLevel_goldCoinDropProbability, 1, kMax);
    clampInt("gLevel_FairyAttack", gLevel_FairyAttack, 1, kMax);
    clampInt("gLevel_FairyAttackSpeed", gLevel_FairyAttackSpeed, 1, kMax);
    clampInt("gLevel_OdinsBoon", gLevel_OdinsBoon, 1, kMax);

    // Only the surplus is cut. A list shorter than this stays short, and the graphic accessors
    // fill it when an item is asked for.
    constexpr size_t kGraphicItems = 4;
    if (graphicSetting.size() > kGraphicItems) {
        eng::logWarning("PlayerInfo: graphicSetting holds {} levels; the first {} are kept", graphicSetting.size(), kGraphicItems);
        graphicSetting.resize(kGraphicItems);
    }
    for (int32_t& level : graphicSetting) clampInt("graphicSetting", level, 0, 2);

    // Keeps the first of equal entries and the order of the rest: 5, 3, 5 becomes 5, 3 with one
    // repeat logged.
    auto dropRepeats = [](const char* key, auto& list) {
        using Item = typename std::decay_t<decltype(list)>::value_type;
        std::set<Item> seen;
        const size_t before = list.size();
        // An insert that adds nothing marks a repeat. The set is captured by reference, so it
        // stays shared even if the algorithm copies the predicate.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Item& x) { return !seen.insert(x).second; }), list.end());
        if (list.size() != before) eng::logWarning("PlayerInfo: {} held {} repeated entries; dropped", key, before - list.size());
    };
    // The length is in bytes, not characters, and a key of exactly the limit stays.
    const size_t stories = gameStoryEvent.size();
    gameStoryEvent.erase(std::remove_if(gameStoryEvent.begin(), gameStoryEvent.end(),
                                        [](const std::string& k) { return k.size() > kMaxStoryKeyLength; }),
                         gameStoryEvent.end());
    if (gameStoryEvent.size() != stories)
        eng::logWarning("PlayerInfo: {} story keys longer than {} bytes are dropped", stories - gameStoryEvent.size(),
                        kMaxStoryKeyLength);
    // Runs after the length check, so an overlong key stored twice is counted there as two dropped
    // keys and not here as a repeat.
    dropRepeats("unlockItemIDList", unlockItemIDList);
    dropRepeats("gameStoryEvent", gameStoryEvent);
}
