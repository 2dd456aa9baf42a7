/*
 * Turns the text of the map table into rows and uses one row to bring a map into play. ReadTable
 * splits the text into lines and hands the cells to ParseLine, whose small parsers answer none for
 * a malformed cell, so that a row is stored whole or left out. LoadRougelikeMap copies a row,
 * makes its template, then waits first for the map's rooms and next for its monsters, with shared
 * flags set by the two tasks' callbacks. The static functions at the end work on a row alone and
 * turn a room index, counted from 1, into a monster id or a count.
 */
#include "run/map/RougeLikeMapConfig.h"

#include "combat/avatar/AvatarPropertyConfig.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/launcher/GameLauncher.h"
#include "core/display/GamePages.h"
#include "core/resource/ResourcesManager.h"
#include "core/table/TextTable.h"
#include "core/table/SplitText.h"
#include "engine/base/Log.h"
#include "run/map/RoguelikeMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// ParseLine reads cells 0 to 12. A shorter line is refused before any cell is touched, and cells
// after the thirteenth are ignored.
constexpr size_t kColumns = 13;

// Only spaces and tabs are cut. The result is a view into the caller's text, so it must not
// outlive that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A leading '+' is allowed as a sign, like the platform's own number parsers.
std::string_view unsign(std::string_view s) {
    s = trim(s);
    // std::from_chars takes a minus but no plus, so the plus has to go first: "+5" becomes "5". A
    // lone "+" and "+-5" are left as they are and then fail in the parser.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}
} // namespace

std::optional<int> RougeLikeMapConfig::ParseInt(std::string_view text) {
    text = unsign(text);
    if (text.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole cell: "12a" stops before the "a" and is refused, and a value
    // too large for int comes back as an error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> RougeLikeMapConfig::ParseFloat(std::string_view text) {
    text = unsign(text);
    if (text.empty()) return std::nullopt;
    float v = 0.f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // std::from_chars also reads words such as "inf" and "nan" as floats. The isfinite test
    // refuses them, so no factor of a row can be infinite or not a number.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// One bad piece discards the whole list, because dropping just that piece would shift the later
// entries, and they are looked up by room.
std::optional<std::vector<int>> RougeLikeMapConfig::ParseStringToArray(std::string_view text) {
    std::vector<int> out;
    for (auto piece : SplitText(text, '+')) {
        auto v = ParseInt(piece);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<std::vector<float>> RougeLikeMapConfig::ParseStringToFloatArray(std::string_view text) {
    std::vector<float> out;
    for (auto piece : SplitText(text, '+')) {
        auto v = ParseFloat(piece);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// Each entry is id, weight in the first room, weight in the last room: "7-10-30" adds id 7 and the
// pair (10, 30), and pieces after the third are ignored. Both lists grow together, so the same
// index belongs to the same monster. After a false answer they may hold the entries read before
// the bad one; ParseLine then drops the row they belong to.
bool RougeLikeMapConfig::ParseMonsterInfo(std::string_view text, std::vector<int>& ids,
                                          std::vector<glm::ivec2>& weights) {
    ids.clear();
    weights.clear();
    for (auto entry : SplitText(text, '+')) {
        auto pieces = SplitText(entry, '-');
        if (pieces.size() < 3) return false;
        auto id = ParseInt(pieces[0]), wFirst = ParseInt(pieces[1]), wLast = ParseInt(pieces[2]);
        if (!id || !wFirst || !wLast) return false;
        ids.push_back(*id);
        weights.emplace_back(*wFirst, *wLast);
    }
    return true;
}

// "5-10" gives (5, 10). Because '-' separates the two numbers, neither can be written as negative.
// The order of the two is not checked here.
std::optional<glm::ivec2> RougeLikeMapConfig::ParseIntRangeInfo(std::string_view text) {
    auto pieces = SplitText(text, '-');
    if (pieces.size() < 2) return std::nullopt;
    auto x = ParseInt(pieces[0]), y = ParseInt(pieces[1]);
    if (!x || !y) return std::nullopt;
    return glm::ivec2(*x, *y);
}

std::optional<RLMapConfig> RougeLikeMapConfig::ParseLine(const std::vector<std::string_view>& c) const {
    if (c.size() < kColumns) return std::nullopt;
    RLMapConfig row;
    auto id = ParseInt(c[0]);
    auto count = ParseInt(c[3]);
    auto monsterCount = ParseStringToArray(c[4]);
    auto hp = ParseStringToFloatArray(c[5]);
    auto attack = ParseStringToFloatArray(c[6]);
    auto bosses = ParseStringToArray(c[8]);
    auto gold = ParseIntRangeInfo(c[9]);
    auto soul = ParseIntRangeInfo(c[10]);
    auto next = ParseInt(c[11]);
    // The optionals are dereferenced below, so this test has to cover each of them. A column added
    // later needs its place in the condition as well.
    if (!id || !count || !monsterCount || !hp || !attack || !bosses || !gold || !soul || !next) return std::nullopt;
    if (!ParseMonsterInfo(c[7], row.mapMonsterIDList, row.monsterWeight)) return std::nullopt;
    row.id = *id;
    // The cells are views into the table's text, so names and paths are copied into strings that
    // stay valid after the text is gone.
    row.mapName = std::string(c[1]);
    row.mapPrefabPath = std::string(c[2]);
    row.mapRoomCount = *count;
    row.monsterCountArray = std::move(*monsterCount);
    row.mapFloorStandardHPFactor = std::move(*hp);
    row.mapFloorStandardAttackFactor = std::move(*attack);
    row.bossList = std::move(*bosses);
    row.goldCoinRange = *gold;
    row.soulStoneRange = *soul;
    row.nextRoomid = *next;
    // Kept as raw text and split only by ParseBossRoomMonster. A wrong minion id therefore does
    // not cost the row; it is logged and skipped when the waves are read.
    row.bossRoomMonsterIDList = std::string(c[12]);
    return row;
}

void RougeLikeMapConfig::ReadTable(std::string_view text) {
    mapConfigDic.clear();
    auto name = TextTable::tableName(TablePath);
    for (const auto& line : TextTable::lines(text, name)) {
        eng::logInfo("{}", line.text);
        // The id is tested before the rest of the line, so a repeated id is reported as a
        // duplicate even when its other cells are malformed. The first stored row wins. A line
        // refused earlier has stored nothing, so a later line with the same id can still take its
        // place.
        if (auto id = ParseInt(line.cells[0]); id && mapConfigDic.count(*id)) {
            eng::logError("RougeLikeMapConfig have same item->{}", *id);
            continue;
        }
        auto row = ParseLine(line.cells);
        if (!row) {
            TextTable::reportBadLine(name, line.index);
            continue;
        }
        // The monster weighting blends from the first to the last room: one room has no last.
        if (row->mapRoomCount < 2) {
            eng::logError("RougeLikeMapConfig map with fewer than 2 rooms->{}", row->id);
            continue;
        }
        mapConfigDic.emplace(row->id, std::move(*row));
    }
}

eng::Task RougeLikeMapConfig::InitMapConfig(std::function<void()> callback) {
    // Called back with or without rows, so that a missing table cannot hold a map entry.
    if (auto text = TextTable::load(TablePath)) ReadTable(*text);
    else mapConfigDic.clear();
    // Runs before the frame wait: whoever waits for the callback can use the rows at once, while
    // whoever awaits the task resumes a frame later.
    if (callback) callback();
    co_await eng::nextFrame();
}

// The default row for an unknown id looks like any other value to the caller; HasMap tells the two
// cases apart beforehand.
RLMapConfig RougeLikeMapConfig::GetRougeLikeMapConfig(int mapID) const {
    auto it = mapConfigDic.find(mapID);
    if (it != mapConfigDic.end()) return it->second;
    eng::logError("There innot mapID->{}", mapID);
    return {};
}

// Each way out calls the callback once, on success and on failure alike, so the callback alone
// does not prove that there is a map.
eng::Task RougeLikeMapConfig::LoadRougelikeMap(int mapID, std::function<void()> callback) {
    // A copy, not a reference: the task runs over several frames, and ReadTable may replace the
    // stored rows in between.
    RLMapConfig row = GetRougeLikeMapConfig(mapID);
    BattleManager* manager = BattleManager::instance.get();
    eng::Object* go = ResourcesManager::instance().LoadSceneTemplateSynchronous(row.mapPrefabPath);
    RoguelikeMap* map = go ? go->getComponentInChildren<RoguelikeMap>(true) : nullptr;
    if (!manager || !map) {
        // Nothing to play: the caller finds no map and goes back.
        eng::logError("map template missing->{}->{}", mapID, row.mapPrefabPath);
        if (go) eng::Object::destroy(go);
        if (callback) callback();
        co_return;
    }
    go->setParent(manager->object());
    // The map and its object can be destroyed during the waits below. From here on they are
    // reached through references that can be tested, not through the raw pointers.
    eng::Ref<RoguelikeMap> mapRef(map);
    eng::Ref<eng::Object> goRef(go);
    // A map that never finishes (no first room, say) is taken away: the caller then finds none.
    auto giveUp = [goRef, callback] {
        if (eng::Object* o = goRef.get()) eng::Object::destroy(o);
        if (callback) callback();
    };

    // The flag is shared between the callback and the wait condition, so it stays valid whichever
    // of the two is dropped last.
    auto inited = std::make_shared<bool>(false);
    map->tasks().start(map->InitRoguelikeMap(row, [inited] {
        *inited = true;
        if (GamePages* pages = GamePages::Instance()) pages->SetLoadingPageProcess(60);
    }));
    {
        eng::Task w = GameLauncher::WaitForContent([inited] { return *inited; }, "the rooms of " + row.mapPrefabPath,
                                                   "the map is taken away");
        co_await w;
    }
    // The wait can end without the rooms being ready, and the map may have gone meanwhile, so both
    // are tested before mapRef is used again.
    if (!mapRef || !*inited) {
        giveUp();
        co_return;
    }

    auto preloaded = std::make_shared<bool>(false);
    // Started only after the rooms are ready, which keeps the loading page moving forward from 60
    // to 80.
    mapRef->tasks().start(PreloadMapMonter(row, [preloaded] {
        *preloaded = true;
        if (GamePages* pages = GamePages::Instance()) pages->SetLoadingPageProcess(80);
    }));
    {
        eng::Task w = GameLauncher::WaitForContent([preloaded] { return *preloaded; },
                                                   "the monsters of " + row.mapPrefabPath, "the map is taken away");
        co_await w;
    }
    if (!mapRef || !*preloaded) {
        giveUp();
        co_return;
    }
    if (callback) callback();
}

namespace {
// Makes one copy of the avatar's template and gives it up at once; the gain is the load itself. An
// id without a value row is logged and skipped, so the other monsters are still loaded.
void PreloadAvatar(int id) {
    const AvatarPropertyConfig* values = nullptr;
    if (!GameAvatarValueConfig::instance().TryGetAvatarPropertyConfig(id, values) || !values) {
        eng::logError("GameAvatarValueConfig donot have->{}", id);
        return;
    }
    eng::Object* copy = ResourcesManager::instance().LoadAvatarTemplateSynchronous(values->modelPath);
    if (!copy) return;
    if (BattleManager* manager = BattleManager::instance.get()) manager->DestroyEngineObject(copy);
    else eng::Object::destroy(copy);
}
} // namespace

// The row is taken by value because the task continues after a frame, when the caller's row may be
// gone. The callback comes even if some templates could not be loaded.
eng::Task RougeLikeMapConfig::PreloadMapMonter(RLMapConfig config, std::function<void()> callback) {
    for (int id : config.mapMonsterIDList) PreloadAvatar(id);
    co_await eng::nextFrame();
    for (int id : ParseBossMonster(config)) PreloadAvatar(id);
    if (callback) callback();
}

std::vector<int> RougeLikeMapConfig::ParseBossMonster(const RLMapConfig& config) {
    std::vector<int> out;
    // Only the first boss is taken: bosses {3001, 3002} with the waves "2001+2002-2003" give 3001,
    // 2001, 2002, 2003.
    if (!config.bossList.empty()) out.push_back(config.bossList.front());
    for (const auto& wave : ParseBossRoomMonster(config.bossRoomMonsterIDList))
        out.insert(out.end(), wave.begin(), wave.end());
    return out;
}

std::vector<std::vector<int>> RougeLikeMapConfig::ParseBossRoomMonster(std::string_view text) {
    std::vector<std::vector<int>> waves;
    // A blank cell means a boss without minions, so it is answered before anything is split or
    // logged.
    if (trim(text).empty()) return waves;
    for (auto waveText : SplitText(text, '-')) {
        std::vector<int> wave;
        for (auto piece : SplitText(waveText, '+')) {
            if (auto id = ParseInt(piece)) wave.push_back(*id);
            else eng::logError("boss wave id is no number->{}", text);
        }
        // A wave without a single valid id is dropped, so the waves after it move up by one.
        if (!wave.empty()) waves.push_back(std::move(wave));
    }
    return waves;
}

// Blends each monster's two weights by the room's place in the map, then draws one id in
// proportion to the results.
int RougeLikeMapConfig::PickRoomMonster(const RLMapConfig& config, int roomIndex) {
    const auto& ids = config.mapMonsterIDList;
    if (ids.empty()) return 0;
    // A map of one room has no last room to blend towards: its weights are the first ones.
    float t = config.mapRoomCount > 1
                  ? static_cast<float>(roomIndex - 1) / static_cast<float>(config.mapRoomCount - 1)
                  : 0.f;
    std::vector<int> weights;
    weights.reserve(ids.size());
    long long sum = 0;
    for (size_t j = 0; j < ids.size(); ++j) {
        glm::ivec2 w = j < config.monsterWeight.size() ? config.monsterWeight[j] : glm::ivec2(0);
        // t runs from 0 in the first room to 1 in the last. In room 3 of 5 it is 2 / 4 = 0.5, so
        // the pair (10, 30) gives the weight 20. An id without a pair weighs 0.
        int v = static_cast<int>(std::nearbyint((1.f - t) * static_cast<float>(w.x) + t * static_cast<float>(w.y)));
        weights.push_back(v);
        sum += v;
    }
    int r = sum <= 1 ? 1 : BattleTool::rng.range(1, static_cast<int>(sum));
    long long running = 0;
    for (size_t j = 0; j < ids.size(); ++j) {
        running += weights[j];
        // With weights 3 and 2 the running totals are 3 and 5: a draw of 1 or 2 picks the first id
        // and 3 or 4 the second. A draw of 5 exceeds no total and falls through to the first id
        // below, which makes up its share of three.
        if (running > r) return ids[j];
    }
    return ids.front();
}

int RougeLikeMapConfig::RoomMonsterCount(const RLMapConfig& config, int roomIndex) {
    const auto& counts = config.monsterCountArray;
    if (counts.empty()) return 0;
    // Clamped at both ends: with counts {3, 4, 5}, room 2 gives 4, room 7 gives 5 and room 0 gives
    // 3.
    int i = std::max(0, std::min(roomIndex - 1, static_cast<int>(counts.size()) - 1));
    return counts[static_cast<size_t>(i)];
}
