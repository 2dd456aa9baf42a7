#pragma once
#include "ProfileFixture.h"
#include "progression/story/GameStory.h"
#include "ui/page/UIManager.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// A page manager that keeps the pages asked of it.
struct PageRecorder : UIManager {
    struct Opened {
        std::string name;
        bool blur;
        bool audio;
        EventInfos infos;
    };
    std::vector<Opened> opened;
    // The page that answers as shown.
    std::string shownPage;

    void awake() override { Register(); }
    bool IfPageShown(const std::string& name) const override { return !name.empty() && name == shownPage; }
    void OpenSettingPage(bool, int) override {}
    void OpenPage(const std::string& pageName, bool ifBlur, std::function<void(UI_EventReceiver*)>, bool ifPlayAudio,
                  EventInfos infos) override {
        opened.push_back({pageName, ifBlur, ifPlayAudio, infos});
    }
};

// A display that keeps the fairy's words.
struct WordsRecorder : BattleUIManager {
    struct Words {
        std::string text;
        std::function<glm::vec3()> pos;
    };
    std::vector<Words> words;

    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
    void AddFairyWords(const std::string& str, std::function<glm::vec3()> getPosFunc) override {
        words.push_back({str, std::move(getPosFunc)});
    }
};

// Fresh profile, a fresh story system and recorders for the page and the fairy's words.
class StoryFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        GameStory::ClearGameStorySystem();
        eng::Object* ui = eng::Object::create("UIRoot");
        pages = ui->addComponent<PageRecorder>();
        hud = ui->addComponent<WordsRecorder>();
        BattleUIManager::instance = hud;
    }
    void TearDown() override {
        GameStory::ClearGameStorySystem();
        ProfileFixture::TearDown();
    }

    // Writes the story table from rows joined by "\r\n" (header first) into a fixture folder.
    void writeStory(const std::vector<std::string>& rows) {
        useDataFolder();
        std::string text;
        for (const auto& r : rows) text += r + "\r\n";
        writeResource("GlobalConfig/GameStory.csv", text);
    }
    // The story system subscribed, as the launcher leaves it.
    static GameStory& story() {
        GameStory& s = GameStory::Instance();
        s.RefreshGameStorySystem();
        return s;
    }
    static void raise(EventInfos infos) { BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryEvent, infos); }
    static bool happened(const char* key) { return PlayerInfoManager::Instance().IfGameStoryEventHappend(key); }

    PageRecorder* pages = nullptr;
    WordsRecorder* hud = nullptr;
};
