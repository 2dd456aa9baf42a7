/*
 * Turns the language table into a map for look-ups by id and a list of pointers into that map for
 * walks in table order. LoadLanguageTable() fills both and then takes the language from the
 * profile; GetText() and GetTextGroad() choose the column through textIn() at each call. A change
 * of language therefore needs no reload, but strings already handed out stay in the old language.
 */
#include "core/language/LanguageConfig.h"

#include "core/table/TextTable.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kTable = "GlobalConfig/Language";
}

eng::Task LanguageConfig::InitLanguageConfig(std::function<void()> callback) {
    LoadLanguageTable();
    if (callback) callback();
    co_await eng::nextFrame();
}

void LanguageConfig::LoadLanguageTable() {
    // A missing table is logged and the game goes on with an empty one (every look-up then
    // answers its id with "_Error"), so that start-up never waits for a table that is not there.
    auto text = TextTable::load(kTable);
    // Both containers are emptied together, because m_order points into the map's entries.
    languageConfigDic.clear();
    m_order.clear();
    if (text) {
        auto name = TextTable::tableName(kTable);
        for (const auto& line : TextTable::lines(*text, name)) {
            std::string id(line.cells[0]);
            // The first line with an id wins. A line rejected below for being short is not
            // recorded, so a later complete line with its id is still accepted.
            if (languageConfigDic.count(id)) {
                eng::logError("LanguageConfig have same item->{}", id);
                continue;
            }
            if (line.cells.size() < 4) {
                TextTable::reportBadLine(name, line.index);
                continue;
            }
            TextConfig t;
            t.id = id;
            t.Chinese = std::string(line.cells[1]);
            // An empty translation shows the Chinese text with a marker: "剑" with an empty English
            // cell gives "剑(no English)".
            t.English = line.cells[2].empty() ? t.Chinese + "(no English)" : std::string(line.cells[2]);
            t.Russian = line.cells[3].empty() ? t.Chinese + "(no Russian)" : std::string(line.cells[3]);
            auto [it, added] = languageConfigDic.emplace(id, std::move(t));
            // The pointer stays valid while the map grows, since an unordered_map does not move
            // its elements on a rehash.
            m_order.push_back(&it->second);
        }
    }
    // Done even when the table is missing, so the profile's language applies either way.
    curLanguage = profileLanguage();
}

const TextConfig* LanguageConfig::find(std::string_view textId) const {
    auto it = languageConfigDic.find(std::string(textId));
    return it == languageConfigDic.end() ? nullptr : &it->second;
}

const std::string& LanguageConfig::textIn(const TextConfig& t) const {
    switch (curLanguage) {
    case LanguageType::English: return t.English;
    case LanguageType::Russian: return t.Russian;
    default: return t.Chinese;
    }
}

std::string LanguageConfig::GetText(std::string_view textId) const {
    if (textId.empty()) return {};
    if (const TextConfig* t = find(textId)) return textIn(*t);
    eng::logError("获取文本失败->{}", textId);
    return std::string(textId) + "_Error";
}

// Matches anywhere in the id: "item_1" also finds "item_10" and "big_item_1". An empty textId
// matches every entry.
std::vector<std::string> LanguageConfig::GetTextGroad(std::string_view textId) const {
    std::vector<std::string> out;
    for (const TextConfig* t : m_order)
        if (t->id.find(textId) != std::string::npos) out.push_back(textIn(*t));
    return out;
}

void LanguageConfig::ChangeLanguage(LanguageType targetLanguage) {
    if (targetLanguage == curLanguage) return;
    // Set here and in the profile before the announcement, so that listeners asking for text
    // already get the new language.
    curLanguage = targetLanguage;
    setProfileLanguage(targetLanguage);
    if (m_links.languageChanged) m_links.languageChanged();
}

LanguageConfig::LanguageType LanguageConfig::profileLanguage() const {
    return m_links.profileLanguage ? m_links.profileLanguage() : m_standInProfileLanguage;
}

void LanguageConfig::setProfileLanguage(LanguageType l) {
    if (m_links.setProfileLanguage) m_links.setProfileLanguage(l);
    else m_standInProfileLanguage = l;
}
