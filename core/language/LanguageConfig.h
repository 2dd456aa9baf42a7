#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/task/Task.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One line of the language table.
struct TextConfig {
    std::string id;
    std::string Chinese;
    std::string English;
    std::string Russian;
};

// The localisation table "GlobalConfig/Language": every page and item text passes through it
// (one per process: instance()).
class LanguageConfig : public Utility::SingleClass<LanguageConfig> {
public:
    enum class LanguageType : int { Chinese = 0, English = 1, Russian = 2 };

    // Where the chosen language is kept and who hears of a change. An empty function falls back
    // to the stand-in: the language is kept here, starting from the profile's default (Chinese),
    // and a change is announced to no one.
    struct Links {
        std::function<LanguageType()> profileLanguage;           // the profile's curLanguage
        std::function<void(LanguageType)> setProfileLanguage;    // written on a change; the caller saves
        std::function<void()> languageChanged;                   // LanguageChange on the game bus, then the story tables rebuilt
    };

    LanguageConfig() = default;
    LanguageConfig(const LanguageConfig&) = delete;
    LanguageConfig& operator=(const LanguageConfig&) = delete;

    // Loads the table at once, sets the language from the profile and calls callback; the task
    // then waits one frame and ends.
    eng::Task InitLanguageConfig(std::function<void()> callback);
    // The loading step alone (the task's first step).
    void LoadLanguageTable();

    // The text in the current language; "" for an empty id; id + "_Error" (logged) for an unknown id.
    std::string GetText(std::string_view textId) const;
    // The current-language text of every entry whose id contains textId, in table order.
    std::vector<std::string> GetTextGroad(std::string_view textId) const;
    void ChangeLanguage(LanguageType targetLanguage);

    LanguageType CurLanguage() const { return curLanguage; }
    const TextConfig* find(std::string_view textId) const;
    size_t size() const { return m_order.size(); }

    void setLinks(Links links) { m_links = std::move(links); }

    LanguageType curLanguage = LanguageType::Chinese;
    std::unordered_map<std::string, TextConfig> languageConfigDic;

private:
    const std::string& textIn(const TextConfig& t) const;
    LanguageType profileLanguage() const;
    void setProfileLanguage(LanguageType l);

    Links m_links;
    LanguageType m_standInProfileLanguage = LanguageType::Chinese;
    std::vector<const TextConfig*> m_order; // table order
};
