/*
 * Loads the saved profile, keeps it in memory while the game runs and writes it back whole after
 * changes. Stored text passes through ReadRecord and ClampToRange into m_PlayerInfo, and SaveData
 * turns that record into JSON again. The currency methods change the record first, then raise the
 * event, then save where the currency is one that saves. Boss records are worked on as a list,
 * runtimeBossRecord, and reach the record's text only through SaveBossRecord, so a plain SaveData
 * does not carry a new best time.
 */
#include "progression/profile/PlayerInfoManager.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/settings/SaveStoredSettings.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/settings/Settings.h"
#include "progression/story/GameStory.h"
#include "progression/reward/BossBounty.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace {
// The first start's unlocks, in this order.
constexpr int32_t kFirstStartUnlocks[] = {30001, 30100, 30200, 30307, 30509, 30400};

// Currencies have no bound; sums that leave the 32-bit range stop at its ends.
int32_t addClamped(int32_t a, int64_t b) {
    // Adding in 64 bits keeps the sum from overflowing before it is clamped: 2147483647 + 5 gives
    // 2147483652 here and is stored as 2147483647.
    int64_t s = static_cast<int64_t>(a) + b;
    s = std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(s);
}

bool parseInt32(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    // from_chars stops at the first character that is not part of the number and still reports
    // success, so the end test is what refuses "12x". A number beyond 32 bits fails through ec.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// value is the requested change, not the new balance. Callers update the field first, so a
// listener that asks the manager reads the balance after the change.
void dispatchCurrency(AvatarBattleEventType type, int32_t value) {
    BattleTool::Instance().m_IEventGroup.Dispatch(type, EventInfos{value});
}
} // namespace

// Installed at start-up, before anything reads a text: the language table keeps its language in
// the profile, so its first load also loads the save.
ENG_SERVICE_DEFAULT(LanguageLinks, PlayerInfoManager::LinkLanguageConfig)

void PlayerInfoManager::OnMade() { ResetPlayerInfo(); }

void PlayerInfoManager::ResetPlayerInfo() {
    PlayerInfoManager& m = Instance();
    std::string text = LoadFromStoredSettings(StoredKey);
    std::optional<PlayerInfo> stored;
    if (!text.empty()) {
        stored = ReadRecord(text);
        if (!stored) {
            // KeepDamagedRecord runs as an argument of this log call, so removing the message
            // would also lose the copy of the damaged text.
            eng::logError("PlayerInfo does not parse; kept as {} and replaced by a new record", KeepDamagedRecord(text));
            // The record the stored settings held before their last replace, when that one reads.
            if (auto previous = eng::Settings::lastGood(StoredKey); previous && !previous->empty()) {
                stored = ReadRecord(*previous);
                if (stored) eng::logWarning("PlayerInfo restored from the last good copy of the stored settings");
            }
        }
    }
    if (!stored) {
        // First start, or a record that could not be read: a new record with the default unlocks.
        m.m_PlayerInfo = PlayerInfo{};
        // Each unlock saves, so the new record is already stored when the load returns.
        for (int32_t id : kFirstStartUnlocks) m.UnlockNewItem(id);
        return;
    }
    // The order below matters. The range check comes before clearGoldCoin because that call saves,
    // and the old boss list is emptied before ParseBossRecord because the parse skips maps already
    // in the list. Listen comes last, as it reads the bounty from the finished record.
    m.m_PlayerInfo = std::move(*stored);
    m.m_PlayerInfo.ClampToRange();
    m.runtimeBossRecord.clear();
    m.clearGoldCoin();
    m.ParseBossRecord();
    // A bounty bought before the game was last left still waits for its boss.
    BossBounty::Listen();
}

// Turns "3-1200+7-900" into the pairs (3, 1200) and (7, 900). The first piece ends at the '+' at
// index 6; the second search finds none, so the piece is the whole rest and the loop ends after
// it. A piece that fails is skipped alone and the others still count.
void PlayerInfoManager::ParseBossRecord() {
    const std::string& text = m_PlayerInfo.bestBossKillRecord;
    if (text.empty()) return;
    std::string_view rest(text);
    while (true) {
        size_t plus = rest.find('+');
        std::string_view piece = rest.substr(0, plus);
        size_t dash = piece.find('-');
        int32_t mapID = 0, frames = 0;
        // The split is at the first dash, so a negative map id leaves an empty left part and is
        // refused, while "3--5" parses as -5 frames and needs the sign test below. A negative
        // length must not enter the list, where -1 would read as no record.
        bool ok = dash != std::string_view::npos && parseInt32(piece.substr(0, dash), mapID) &&
                  parseInt32(piece.substr(dash + 1), frames);
        if (!ok || frames < 0) {
            eng::logWarning("bestBossKillRecord: a record that does not parse is skipped->{}", piece);
        } else if (TryGetBossKillRecord(mapID) != -1) {
            eng::logWarning("bestBossKillRecord: a second record of map {} is skipped->{}", mapID, piece);
        } else {
            runtimeBossRecord.emplace_back(mapID, frames);
        }
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
    }
}

// Takes the first free number from 1 to 999, so earlier copies are not overwritten. A failed write
// ends the search at once, and then, as when all numbers are taken, the text goes to the stored
// settings.
std::string PlayerInfoManager::KeepDamagedRecord(const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path& folder = eng::Paths::writableFolder();
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = folder / fmt::format("PlayerInfo.damaged-{}.json", n);
        if (eng::fileExists(aside)) continue;
        if (eng::writeFileAtomic(aside, text)) return aside.filename().string();
        break;
    }
    // No file could be written: keep it in the stored settings, which the next save flushes.
    const std::string key = fmt::format("{}.damaged", StoredKey);
    eng::Settings::set(key, text);
    return fmt::format("the stored setting {}", key);
}

// Returns none only when the text is not a JSON object; keeping such a text aside is left to the
// caller. A record with refused fields is still returned and used, with those fields at their
// new-record values.
std::optional<PlayerInfo> PlayerInfoManager::ReadRecord(const std::string& text) {
    std::vector<std::string> refused;
    std::optional<PlayerInfo> info = PlayerInfo::FromJson(text, &refused);
    // The save that follows the load replaces the stored record, and the one after that the last
    // good copy: what was refused is kept aside first, as it was read.
    if (info && !refused.empty()) {
        std::string fields;
        for (const std::string& key : refused) fields += (fields.empty() ? "" : ", ") + key;
        eng::logError("PlayerInfo: {} refused; the record as read is kept as {}", fields, KeepDamagedRecord(text));
    }
    return info;
}

void PlayerInfoManager::SaveData() { SaveToStoredSettings(StoredKey, m_PlayerInfo.ToJson()); }

void PlayerInfoManager::SaveOnQuit() {
    // existing() is used instead of Instance() because the latter would make the manager and load
    // the profile during quit.
    if (PlayerInfoManager* s = existing()) s->SaveData();
}

void PlayerInfoManager::SaveToStoredSettings(std::string_view key, const nlohmann::ordered_json& data) {
    // The arguments give compact text on one line with non-ASCII characters left as they are. The
    // replace handler puts a substitute character where a string is not valid UTF-8; the default
    // handler would throw and the save would be lost.
    std::string text = data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    eng::Log::info(text);
    eng::Settings::set(key, std::move(text));
    if (!SaveStoredSettings()) eng::logError("{} could not be written; it stays in memory until the next save", key);
}

std::string PlayerInfoManager::LoadFromStoredSettings(std::string_view key) { return eng::Settings::getString(key); }

// Unlike ResetPlayerInfo, this leaves the gold as stored and does not turn to the last good copy.
// An empty text counts as one that does not parse.
void PlayerInfoManager::ReadData() {
    std::string text = LoadFromStoredSettings(StoredKey);
    eng::Log::info(text);
    if (auto stored = ReadRecord(text)) {
        m_PlayerInfo = std::move(*stored);
        m_PlayerInfo.ClampToRange();
    } else eng::logError("PlayerInfo does not parse; the profile is unchanged");
    BossBounty::Listen();
}

void PlayerInfoManager::ShowCurrencyTips(const char* textId, int32_t value, const std::string& sound) {
    LanguageConfig& language = LanguageConfig::instance();
    std::string name = language.GetText(textId);
    BattleDisplay* hud = BattleDisplay::Instance();
    if (value > 0) {
        Avatar* player = BattleTool::Instance().MainAvatar.get();
        // Gains float up from the player's hit-point pivot; its model stands in only while it has none.
        eng::Object* anchor = nullptr;
        if (player) {
            if (auto* agent = player->agent()) anchor = agent->m_HpPivot.get();
            if (!anchor) anchor = player->m_go.get();
        }
        if (hud && anchor)
            hud->AddTextInfo(anchor, fmt::format("{}[{}x{}]", language.GetText("Get"), name, value),
                             TextInfoType::commonTips, false, 0.6f);
        // The sound needs neither the display nor an anchor, so a gain is heard even when no text
        // can be shown.
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, m_PlayerInfo.effectVolum);
    } else if (hud) {
        // A loss is shown as a positive amount: -30 appears as x30. Widening first lets the lowest
        // 32-bit value be negated without overflow.
        hud->AddGameRecorderTextInfo(fmt::format("{}[{}x{}]", language.GetText("Remove"), name, -static_cast<int64_t>(value)));
    }
}

void PlayerInfoManager::AddGoldCoin(int32_t value, bool ifShowTips) {
    // No save here: gold belongs to the current run and is cleared at the next load anyway.
    m_PlayerInfo.m_goldCoin = addClamped(m_PlayerInfo.m_goldCoin, value);
    dispatchCurrency(AvatarBattleEventType::goldCoinChange, value);
    if (ifShowTips) ShowCurrencyTips("GoldCoin", value, GlobalSoundEffectConfig::config().goldGet);
}

void PlayerInfoManager::AddSoulStone(int32_t value) {
    m_PlayerInfo.m_soulStone = addClamped(m_PlayerInfo.m_soulStone, value);
    dispatchCurrency(AvatarBattleEventType::soulStoneChange, value);
    // This writes the whole record, including fields the caller set just before. BossBounty relies
    // on that to store its stake and the payment together.
    SaveData();
    ShowCurrencyTips("SoulStone", value, GlobalSoundEffectConfig::config().soulStoneGet);
}

void PlayerInfoManager::AddJade(int32_t value) {
    m_PlayerInfo.m_jade = addClamped(m_PlayerInfo.m_jade, value);
    dispatchCurrency(AvatarBattleEventType::jadeCountChange, value);
    SaveData();
    ShowCurrencyTips("Jade", value, GlobalSoundEffectConfig::config().jadeGet);
}

void PlayerInfoManager::clearGoldCoin() {
    // 250 gold gives a change of -250. The negation is done in 64 bits because the lowest 32-bit
    // value has no positive counterpart in 32 bits.
    int32_t change = addClamped(0, -static_cast<int64_t>(m_PlayerInfo.m_goldCoin));
    m_PlayerInfo.m_goldCoin = 0;
    dispatchCurrency(AvatarBattleEventType::goldCoinChange, change);
    // Saves even when there was no gold; the load depends on this to store the record after its
    // range check.
    SaveData();
}

void PlayerInfoManager::UnlockNewItem(int32_t itemId) {
    // An id already present returns before the save, so repeated calls cost no write.
    if (m_PlayerInfo.IfItemUnLocked(itemId)) return;
    m_PlayerInfo.unlockItemIDList.push_back(itemId);
    SaveData();
}

void PlayerInfoManager::AddGameStoryEvent(const std::string& str) {
    if (IfGameStoryEventHappend(str)) return;
    m_PlayerInfo.gameStoryEvent.push_back(str);
    SaveData();
}

bool PlayerInfoManager::IfGameStoryEventHappend(std::string_view str) const {
    const auto& list = m_PlayerInfo.gameStoryEvent;
    return std::find(list.begin(), list.end(), str) != list.end();
}

// Shorter is better and a tie keeps the old record: against 1200 frames, 1300 and 1200 return
// false, while 900 replaces it and returns true. A map without a record takes the first length
// given.
bool PlayerInfoManager::TrySetBossKillRecord(int32_t fightFrameCount, int32_t mapID) {
    for (auto& [map, frames] : runtimeBossRecord) {
        if (map != mapID) continue;
        if (fightFrameCount >= frames) return false;
        frames = fightFrameCount;
        return true;
    }
    runtimeBossRecord.emplace_back(mapID, fightFrameCount);
    return true;
}

// Rebuilds the text from the whole list in the form ParseBossRecord reads, so pieces skipped at
// the load drop out of the save here. An empty list gives an empty text.
void PlayerInfoManager::SaveBossRecord() {
    std::string text;
    for (const auto& [map, frames] : runtimeBossRecord) {
        if (!text.empty()) text += '+';
        text += fmt::format("{}-{}", map, frames);
    }
    eng::logInfo("SaveBossRecord->{}", text);
    m_PlayerInfo.bestBossKillRecord = std::move(text);
    SaveData();
}

int32_t PlayerInfoManager::TryGetBossKillRecord(int32_t mapID) const {
    for (const auto& [map, frames] : runtimeBossRecord)
        if (map == mapID) return frames;
    return -1;
}

void PlayerInfoManager::SaveAttackModel(int32_t id_AttackModel, InputInstruct instruct) {
    switch (instruct) {
    case InputInstruct::attack_a: m_PlayerInfo.attackModelID_a = id_AttackModel; break;
    case InputInstruct::attack_b: m_PlayerInfo.attackModelID_b = id_AttackModel; break;
    case InputInstruct::attack_c: m_PlayerInfo.attackModelID_c = id_AttackModel; break;
    // The fourth slot belongs to dodge, and AttackModelIDs returns it last.
    case InputInstruct::dodge: m_PlayerInfo.attackModelID_d = id_AttackModel; break;
    default: break;
    }
    SaveData();
}

void PlayerInfoManager::DeletAll() {
    PlayerInfoManager& m = Instance();
    // Everything falls back to the class defaults, settings included: the language to Chinese and
    // both volumes to 1.
    m.m_PlayerInfo = PlayerInfo{};
    // A deleted save keeps no boss records either, or the next SaveBossRecord would bring them back.
    m.runtimeBossRecord.clear();
    m.SaveData();
}

void PlayerInfoManager::LinkLanguageConfig() {
    using Lang = LanguageConfig::LanguageType;
    LanguageConfig::Links links;
    // The links call Instance() when they run, not when they are installed, so linking alone does
    // not load the profile.
    links.profileLanguage = [] { return Instance().m_PlayerInfo.curLanguage; };
    links.setProfileLanguage = [](Lang l) {
        PlayerInfoManager& m = Instance();
        m.m_PlayerInfo.curLanguage = l;
        m.SaveData();
    };
    // Listeners on the game bus hear of the new language first; the story system is then cleared
    // and refreshed.
    links.languageChanged = [] {
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::LanguageChange);
        GameStory::ClearGameStorySystem();
        GameStory::Instance().RefreshGameStorySystem();
    };
    LanguageConfig::instance().setLinks(std::move(links));
}

