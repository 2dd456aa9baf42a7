/*
 * Gives tests a battle in which everything the run hands to the display or the inventory lands in
 * plain vectors. SetUp replaces the item link's handlers with recorders, then creates the battle
 * manager and a display that is published as the current one. Tests add a player, act on run
 * objects and read the calls, added and drops lists in order.
 */
#pragma once
#include "core/GameFixture.h"
#include "engine/resource/ConfigAsset.h"
#include "run/element/GameElementManager.h"
#include "run/interactive/RunItemLink.h"

#include <memory>
#include <string>
#include <vector>

// The heads-up display as the run sees it: records the calls.
struct RunHud : BattleUIManager {
    std::vector<std::string> calls;
    // The confirm action of the latest weapon offer. It is kept and not run, so a test decides
    // when the player confirms; a new offer replaces it.
    Action offered;
    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
    void AddTextInfo(eng::Object*, const std::string& info, TextInfoType, bool, float) override {
        calls.push_back("text:" + info);
    }
    void RefreshWeaponDetial(const std::shared_ptr<eng::ConfigAsset>& item, Action confirm) override {
        // An offer without an item is still recorded, as "offer:none".
        calls.push_back("offer:" + (item ? item->name() : std::string("none")));
        offered = std::move(confirm);
    }
    void CloseWeaponDetial() override { calls.push_back("close"); }
};

// An inventory item asset of the tests.
struct TestItem : eng::ConfigAsset {
    int id = 0;
};

// A battle with a player avatar, a recording display and a recording run inventory.
class RunFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The handlers are shared beyond this fixture and the recorders capture it, so each SetUp
        // installs fresh ones that point to the current test.
        RunItemLink::handlers().addItem = [this](const RunItemLink::Item& item) { added.push_back(item->name()); };
        RunItemLink::handlers().itemID = [](const eng::ConfigAsset& item) {
            auto* t = dynamic_cast<const TestItem*>(&item);
            // An asset that is no TestItem gets the ID 0, which is also a TestItem's default.
            return t ? t->id : 0;
        };
        RunItemLink::handlers().instanceReward = [this](const RunItemLink::Item& item, glm::vec3 pos, float force,
                                                        float size) {
            drops.push_back({item->name(), pos, force, size});
        };
        manager = makeManager();
        hud = eng::Object::create("HUD")->addComponent<RunHud>();
        BattleUIManager::instance = hud;
    }

    Avatar* makePlayer(glm::vec3 pos) {
        auto avatar = addAvatar(manager, Camp::player, pos, "Player");
        // Code that looks for the player through BattleTool finds nobody until this is set.
        BattleTool::Instance().MainAvatar = avatar.get();
        return avatar.get();
    }
    static void moveTo(Avatar* a, glm::vec3 pos) { a->agent()->transform().setPosition(pos); }

    static std::shared_ptr<TestItem> item(const std::string& name, int id) {
        auto t = std::make_shared<TestItem>();
        t->setName(name);
        t->id = id;
        return t;
    }

    struct Drop {
        std::string item;
        glm::vec3 pos;
        float force, size;
    };
    BattleManager* manager = nullptr;
    RunHud* hud = nullptr;
    std::vector<std::string> added;
    std::vector<Drop> drops;
};
