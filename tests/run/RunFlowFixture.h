/*
 * Runs the launcher's flow and the real maps without real pages. FlowPages takes the place of the
 * page system, writes each major call into one ordered list and completes fades at once, so a test
 * can compare whole sequences and never waits for a screen. RunFlowFixture installs it and starts
 * the launcher; ShippedMapFixture skips the launcher, reads the tables itself and loads single
 * maps and rooms.
 */
#pragma once
#include "core/GameFixture.h"
#include "core/display/GamePages.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/battle/BattleBase.h"
#include "engine/object/Object.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/story/GameStory.h"
#include "engine/resource/Resources.h"
#include "run/launcher/RoguelikeLauncher.h"
#include "run/map/RougeLikeMapConfig.h"
#include "run/room/RougeLikeRoom.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RoguelikePlayerRoom.h"

#include <functional>
#include <string>
#include <vector>

// The pages as the run's flow calls them: every call recorded in order; fades call back at once.
// With storyPages set the story's dialogue opens there too (the shipped page, which holds the
// input and the monsters while it is read).
struct FlowPages : GamePages {
    std::vector<std::string> calls;
    // The loading percentages alone, also found in calls as "loading:" entries, for checks on how
    // the numbers develop.
    std::vector<int> progress;
    // What the game-over page would run on closing. It is held back, so the flow stays there until
    // the test calls it.
    std::function<void()> gameOverClose;
    // Not owned. While it is null, opening the story page is only recorded.
    GamePages* storyPages = nullptr;

    void OpenPage(const std::string& name, bool blur, bool sound, EventInfos infos) override {
        calls.push_back("open:" + name);
        // Recorded first, so the story's entry comes before anything the real page triggers while
        // it opens. The event values are moved on and cannot be used after this.
        if (storyPages && name == GameStory::storyPageName) storyPages->OpenPage(name, blur, sound, std::move(infos));
    }
    // Only the story page can count as shown. Any other page reports false, even right after
    // OpenPage recorded it.
    bool IfPageShown(const std::string& name) const override {
        return storyPages && name == GameStory::storyPageName && storyPages->IfPageShown(name);
    }
    void ClosePage(const std::string& name) override { calls.push_back("close:" + name); }
    void OpenSettingPage(bool, int page) override { calls.push_back("settings:" + std::to_string(page)); }
    void SetLoadingPageProcess(int percent) override {
        progress.push_back(percent);
        calls.push_back("loading:" + std::to_string(percent));
    }
    void RefreshGuidePage(const std::string&) override {}
    void OpenUI_MainPage() override { calls.push_back("main"); }
    void ResetBattleUIManager() override { calls.push_back("hud"); }
    void UseHpAgentia() override {}
    void SwitchLoadingMask(bool on) override { calls.push_back(on ? "mask:on" : "mask:off"); }
    void FadeOutBattleUI(float, std::function<void()> cb) override {
        calls.push_back("fadeout");
        // Runs inside the fade call, so whatever the callback does is recorded directly after
        // "fadeout", before the caller continues.
        if (cb) cb();
    }
    void FadeInBattleUI(float, std::function<void()> cb) override {
        calls.push_back("fadein");
        if (cb) cb();
    }
    void CloseBattleUIManager() override { calls.push_back("closehud"); }
    void OpenGameOverPage(bool pass, std::function<void()> cb) override {
        calls.push_back(pass ? "gameover:pass" : "gameover:lost");
        gameOverClose = std::move(cb);
    }
    // Looks for an exact entry at any place in the list; for order, compare calls itself.
    bool called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
};

// The start scene's launcher on the shipped content, with recording pages.
class RunFlowFixture : public GameFixture {
protected:
    using GameFixture::GameFixture;
    void SetUp() override {
        GameFixture::SetUp();
        // The installed function captures nothing, so it reaches this fixture's pages through the
        // static pointer. Set it before anything can ask for the pages.
        s_pages = &pages;
        GamePages::Install([] { return static_cast<GamePages*>(s_pages); });
        // A fixed seed makes the draws of a run repeat from one execution to the next.
        BattleTool::rng.seed(11);
    }
    void TearDown() override {
        // The base goes first, while the pages can still be reached by objects that are being torn
        // down. After the pointer is cleared, the installed function returns null.
        GameFixture::TearDown();
        s_pages = nullptr;
    }
    RoguelikeLauncher* makeLauncher(bool firstBattleOver) {
        // Set before the launcher exists, so that it sees this value from its very first moment.
        PlayerInfoManager::Instance().m_PlayerInfo.ifFirstBattleOver = firstBattleOver;
        launcher = eng::Object::create("Launcher")->addComponent<RoguelikeLauncher>();
        return launcher;
    }
    bool settled() const { return runSettled(launcher); }
    // At home means that the player room exists, the launcher has settled and no map is loaded; a
    // map that is still current rules it out.
    bool inHomeRoom() const {
        return RoguelikePlayerRoom::curRoguelikePlayerRoom && settled() && !RoguelikeMap::current;
    }
    bool inMap(int id) const { return RoguelikeMap::current && RoguelikeMap::current->m_config.id == id && settled(); }
    static Avatar* player() { return BattleTool::Instance().MainAvatar.get(); }

    FlowPages pages;
    RoguelikeLauncher* launcher = nullptr;
    static inline FlowPages* s_pages = nullptr;
};

// The shipped maps: the avatar table and the map table read, a battle manager, and a map loaded
// as the launcher loads it.
class ShippedMapFixture : public RunFlowFixture {
protected:
    void SetUp() override {
        RunFlowFixture::SetUp();
        GameAvatarValueConfig::instance().LoadTable();
        // A table that cannot be loaded is read as empty text, so the problem shows up later as a
        // map that does not load.
        RougeLikeMapConfig::instance().ReadTable(eng::Resources::loadText(RougeLikeMapConfig::TablePath).value_or(""));
        manager = makeManager();
    }
    RoguelikeMap* loadMap(int id) {
        bool loaded = false;
        manager->tasks().start(RougeLikeMapConfig::instance().LoadRougelikeMap(id, [&loaded] { loaded = true; }));
        // Loading is a task that needs frames to advance. It gets at most 20 single frames, and a
        // map that is not done by then yields null, so callers should assert on the result.
        for (int i = 0; i < 20 && !loaded; ++i) frames(1);
        return loaded ? RoguelikeMap::current.get() : nullptr;
    }
    // A fight room in play that offers the first blessing behind each exit.
    void enter(RoguelikeMap* map, RougeLikeRoom* room) {
        // The room's kind, the offered kinds and the map's current room are set before the room's
        // start task, which works from them.
        room->m_rewardType = RewardType::buffReward01;
        room->nextRewardTypeList = {RewardType::buffReward01};
        map->currentRoom = room;
        bool in = false;
        map->tasks().start(room->IniteRoom([&in] { in = true; }));
        frames(2);
        // A failed assertion here only leaves this helper; the calling test goes on.
        ASSERT_TRUE(in);
    }
    BattleManager* manager = nullptr;
};
