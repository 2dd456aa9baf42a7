#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One event of the story table: the trigger that can fire it, the keys it needs and forbids,
// whether it opens the dialogue page, and its lines as (speaker, words) pairs in table order.
class GameStoryEvent {
public:
    using Line = std::pair<std::string, std::string>;

    std::string eventKey;
    std::vector<std::string> preEventList;
    std::vector<std::string> noPreEventList;
    std::string triggerEvent;
    bool ifForceEvent = false;

    // The event of an event row's cells; none when the row lacks a cell or its cell 5 is
    // neither empty nor a whole number.
    static std::optional<GameStoryEvent> BuildStoryEvent(const std::vector<std::string_view>& strs);
    // Appends the '+'-separated parts of a non-empty text.
    static void ParseStringAddToList(std::vector<std::string>& list, std::string_view text);

    // Appends (cell 0, cell 1) of a line row; false when the row has fewer than two cells.
    bool AddGameStoryEventWords(const std::vector<std::string_view>& str);
    // Appends a line as given.
    void AddLine(std::string speaker, std::string words) { worldsArray.emplace_back(std::move(speaker), std::move(words)); }
    // The words of the first line; empty without lines.
    std::string GetWorlds() const;
    const std::vector<Line>& WorldsArray() const { return worldsArray; }
    void ClearCache() { worldsArray.clear(); }
    void SetWorlds(const std::vector<std::string_view>& str) { (void)str; }

private:
    std::vector<Line> worldsArray;
};
