/*
 * Checks the table that ties action names to keys: its order and defaults, how stored settings
 * override it, and how a swap of two keys survives a restart. The table takes its stored values
 * when the instance is built, so a test stores settings before its first Instance() call and drops
 * the instance before reading them back.
 */
#include "core/GameFixture.h"
#include "engine/settings/Settings.h"

namespace {
class InputManagerTest : public GameFixture {};
} // namespace

TEST_F(InputManagerTest, DefaultTableInOrderAndUnknownActionsAreIgnored) {
    InputManager& keys = InputManager::Instance();
    std::vector<std::string> actions;
    keys.ForeachAllKeys([&](const std::string& a, eng::Key) { actions.push_back(a); });
    EXPECT_EQ(actions, (std::vector<std::string>{"MoveUp", "MoveDown", "MoveLeft", "MoveRight", "LightAttack",
                                                 "HeavyAttack", "Block", "Dodge", "SwitchWeapon", "UseItem",
                                                 "SwitchButtonTips", "Interactive", "OpenSettings"}));
    EXPECT_EQ(keys.GetKey("LightAttack"), eng::Key::LeftArrow);
    EXPECT_EQ(keys.GetKey("OpenSettings"), eng::Key::Escape);
    // An action outside the table reads as None, and SetKey does not add it, so J still belongs to
    // no action afterwards.
    EXPECT_EQ(keys.GetKey("Jump"), eng::Key::None);
    keys.SetKey("Jump", eng::Key::J);
    EXPECT_EQ(keys.GetKey("Jump"), eng::Key::None);
    EXPECT_EQ(keys.GetKeyCodeInfo(eng::Key::J), std::nullopt);
    EXPECT_EQ(keys.GetKeyCodeInfo(eng::Key::Space), "Interactive");
}

TEST_F(InputManagerTest, StoredBindingsReplaceDefaultsUnlessTheyNameNoKey) {
    eng::Settings::set("LightAttack", "Z");
    eng::Settings::set("HeavyAttack", "NotAKey");
    // 5000 control characters make a value that could flood the log if the warning quoted it
    // whole.
    eng::Settings::set("Block", std::string(5000, '\x01'));
    eng::Settings::set("Jump", "J");
    eng::LogCapture log;
    InputManager& keys = InputManager::Instance();
    EXPECT_EQ(keys.GetKey("LightAttack"), eng::Key::Z);
    EXPECT_EQ(keys.GetKey("HeavyAttack"), eng::Key::DownArrow);
    EXPECT_EQ(keys.GetKey("Block"), eng::Key::UpArrow);
    EXPECT_EQ(keys.GetKey("Jump"), eng::Key::None);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning,
                             "key binding HeavyAttack: the stored \"NotAKey\" names no key; DownArrow is kept"));
    // A long or unprintable stored text is quoted short and printable.
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "key binding Block: the stored \"\\u0001\\u0001"));
    for (const auto& e : log.entries()) EXPECT_LT(e.text.size(), 120u);
    EXPECT_EQ(log.count("names no key"), 2u) << "an action not in the table is never read";
}

TEST_F(InputManagerTest, ARebindingSwapIsFlushedAndReadBackAtTheNextStart) {
    InputManager& keys = InputManager::Instance();
    // Give Dodge the key of LightAttack; the action holding it takes Dodge's old key.
    eng::Key k = eng::Key::LeftArrow;
    // The holder must give up the key first. Here LightAttack takes Dodge's RightArrow, then Dodge
    // takes LeftArrow, so no two actions share a key.
    if (auto holder = keys.GetKeyCodeInfo(k)) keys.SetKey(*holder, keys.GetKey("Dodge"));
    keys.SetKey("Dodge", k);
    keys.SaveKeyBindings();

    eng::Settings::reload(); // as after a restart: read from the file
    EXPECT_EQ(eng::Settings::get("Dodge"), "LeftArrow");
    // The old instance still has the swap in memory; without dropping it the checks below would
    // prove nothing about the file.
    InputManager::ResetInstance();
    InputManager& again = InputManager::Instance();
    EXPECT_EQ(again.GetKey("Dodge"), eng::Key::LeftArrow);
    EXPECT_EQ(again.GetKey("LightAttack"), eng::Key::RightArrow);
    EXPECT_EQ(again.GetKey("MoveUp"), eng::Key::W);
}
