/*
 * Builds a story event from the cells of its table row, splitting the key lists and reading the
 * force flag, and keeps the spoken lines added to it afterwards.
 */
#include "progression/story/GameStoryEvent.h"

#include "core/table/TextTable.h"

#include <charconv>

namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole number, optionally signed and padded with blanks.
bool parseInt(std::string_view s, int& out) {
    s = trimmed(s);
    // from_chars accepts a minus sign but not a plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12" passes and "12x" does not.
    return ec == std::errc() && end == s.data() + s.size();
}
} // namespace

std::optional<GameStoryEvent> GameStoryEvent::BuildStoryEvent(const std::vector<std::string_view>& strs) {
    // Cell 0 only marks the row, so the data sits in cells 1 to 5.
    if (strs.size() < 6) return std::nullopt;
    GameStoryEvent e;
    e.eventKey = std::string(strs[1]);
    ParseStringAddToList(e.preEventList, strs[2]);
    ParseStringAddToList(e.noPreEventList, strs[3]);
    e.triggerEvent = std::string(strs[4]);
    if (!strs[5].empty()) {
        int force = 0;
        if (!parseInt(strs[5], force)) return std::nullopt;
        // Only 1 forces the dialogue; 0, 2 or an empty cell leaves the event unforced.
        e.ifForceEvent = force == 1;
    }
    return e;
}

void GameStoryEvent::ParseStringAddToList(std::vector<std::string>& list, std::string_view text) {
    if (text.empty()) return;
    for (auto part : TextTable::splitList(text)) list.emplace_back(part);
}

bool GameStoryEvent::AddGameStoryEventWords(const std::vector<std::string_view>& str) {
    if (str.size() < 2) return false;
    AddLine(std::string(str[0]), std::string(str[1]));
    return true;
}

std::string GameStoryEvent::GetWorlds() const { return worldsArray.empty() ? std::string() : worldsArray.front().second; }
