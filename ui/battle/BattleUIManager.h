#pragma once
#include "core/display/BattleDisplay.h"
#include "core/event/EventCallBack.h"
#include "effects/buff/BuffBar.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/effect/UIEffect.h"

#include "ui/battle/ScreenClearance.h"
#include "ui/common/UiTemplateNode.h"

#include <any>
#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class ConfigAsset;
}

class Avatar;
class BattleUITextInfo;
class EffectBase;
class PlayerUIManager;
class SceneAvatarUIInfo;
class StorehouseItemConfig;
class UI_BagSystem;
class StoreListPage;
class UI_ItemStore;
class UI_WeaponDetial;
class UI_ItemSwitch;
class UI_WeaponSelect;
struct StoreItemInfo;
namespace eng::ui {
class Image;
class Text;
}

// The battle's heads-up display, the root component of the page "BattleUIRoot". It hears the
// avatar, game, battle and storehouse buses (between RegisetUIEvent and ClearUIEvent) and shows
// the record lines, the hit counter, the key help, the room title, the interact prompt, the
// fairy's speech, the floating texts, the player's bars, one bar per other avatar, the reward
// and store pages and the buff bar; it opens the control page as its first child.
// `instance` is the display made last; until one is loaded there is none and callers do
// without. It is the BattleDisplay and the BuffBar that the lower folders call.
class BattleUIManager : public eng::Component, public BattleDisplay, public BuffBar {
public:
    static BattleUIManager* Instance() { return instance.get(); }
    static inline eng::Ref<BattleUIManager> instance;

    // The interact button; its object is hidden when the pending confirm action is withdrawn.
    eng::Ref<eng::Component> interactiveButton;
    // Fades the display as a whole (the page manager registers its graphics).
    UIEffect m_UIEffect;

    // Floating texts: colours by kind, the text template and the canvas they float on, start
    // sizes, the random spread, shrink per step and fade per step.
    glm::vec4 physicsDamageColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 magicDamageColor{0.4f, 0.6f, 1.f, 1.f};
    glm::vec4 realDamageColor{1.f, 0.85f, 0.2f, 1.f};
    glm::vec4 toPlayerDamageColor{1.f, 0.25f, 0.2f, 1.f};
    glm::vec4 healInfoDamageColor{0.3f, 1.f, 0.4f, 1.f};
    glm::vec4 commonTipsColor{1.f, 1.f, 1.f, 1.f};
    eng::Ref<eng::ui::Text> m_DigitTemplet;
    eng::Ref<eng::Object> avatarInfoRoot;
    float originSizeBaoJi = 3.f;
    float originSize = 3.f;
    glm::vec2 rendomRange{0.5f, 0.5f};
    float sizeChangeSpeed = 0.2f;
    float fadeSpeed = 0.1f;
    // Free records (oldest first) and the two active queues; queueIndex false: the first is current.
    std::deque<std::shared_ptr<BattleUITextInfo>> textObjectPool;
    std::deque<std::shared_ptr<BattleUITextInfo>> textObjectPoolActive;
    std::deque<std::shared_ptr<BattleUITextInfo>> textObjectPoolActiveB;
    bool queueIndex = false;

    // The fairy's speech bubble, the record lines, the hit-counter group with its count and
    // combo damage, the room title and the key help panel (the child "GameButtonTips").
    eng::Ref<eng::ui::Text> m_FairyText;
    eng::Ref<eng::ui::Text> m_GameTipsText;
    eng::Ref<eng::ui::Text> m_hitCount;
    eng::Ref<eng::ui::Text> m_totalDamageCount;
    eng::Ref<eng::Object> m_hitCountTrans;
    eng::Ref<eng::ui::Text> roomTips;
    eng::Ref<eng::ui::Text> gameButtonTips;
    // Seconds an enemy bar stays visible after its last change.
    float timeOfUIExist = 3.f;
    // Help panel expanded, and the battle frame of its last toggle.
    bool cGameButtonTipsState = true;
    int64_t lastSwitchFrame = 0;
    // Record line and the battle frame it was added, in the order added.
    std::vector<std::pair<std::string, int64_t>> gameTextInfoDic;
    // The world point the interact prompt follows.
    glm::vec3 InteractiveButtonPos{0.f};
    // The text the confirm action was raised with (its prompt's label).
    std::string m_confirmText;

    ~BattleUIManager() override;
    // The guide's hints follow the key list (both are the key help).
    void ShowGuideHints();

    // Toggles the key help panel (repeats within 3 battle frames are ignored).
    void SwitchGameButtonTips() override;
    // Forwards to the touch-control page's weapon switch when that page exists.
    void DoWeaponSwitch() override;
    // The combo-timer bar of the hit counter, clamp01(factor).
    void SetHitCountProcess(float factor) override;
    // Destroys the enemy bars and removes the display's subscriptions.
    void ClearUIEvent() override;
    // Shows the interact button at the screen point of posWS with the label.
    void ResetConfirmButton(glm::vec3 posWS, const std::string& str) override;
    // Hides the interact button's object; false without a button.
    bool HideConfirmButton() override;
    // Runs the battle manager's pending confirm action (the prompt's button, the "Interactive" key).
    void OnInteractiveButtonClick();
    // A pooled floating text at the target for duration seconds (aged by the fixed step);
    // nothing without a text template, nor for a number of 0 ("0", "+0", "0!") but as a tip.
    static bool IsZeroAmount(const std::string& info);
    void AddTextInfo(eng::Object* target, const std::string& info, TextInfoType textType, bool ifBaoJi,
                     float duration) override;
    // One fixed step of every floating text: age, recycle, shrink or fade, follow the camera.
    void UpdateTextInfos();
    // The player died: the active texts' objects go, the free pool stays.
    void ClearActiveTextInfos();
    // The main camera's screen point of pos relative to the screen centre, z = 0.
    static glm::vec3 TransWorldToUICameraPos(const glm::vec3& pos);
    // Subscribes the display to its buses and resets its panels (the page manager calls it on
    // every reset; the buses add each handler once).
    virtual void RegisetUIEvent();
    // A line of the record list, shown for 2 s of battle frames (a line already there is ignored).
    void AddGameRecorderTextInfo(const std::string& info) override;
    // The fairy's speech: str shown over the point getPosFunc gives, segment by segment ('-').
    void AddFairyWords(const std::string& str, std::function<glm::vec3()> getPosFunc) override;
    // Rebuilds the key help panel (hidden in touch mode).
    void UpdateGameButtonTipsText();
    // The record lines of this frame: old lines dropped, the rest joined.
    void UpdateGameRecorderText();
    // Shakes the stamina row of the player's bars.
    void DoPsShake() override;

    // The player's buff bar, while it is shown. One icon per effect: added once, its cool-down
    // mask (0 to 1) and text set, removed when the effect ends.
    void AddBuffItem(EffectBase* effect) override;
    void UpdateBuffItem(EffectBase* effect, float mask, const std::string& text) override;
    void RemoveBuffItem(EffectBase* effect) override;

    // The weapon detail popup: filled with an item lying in the world and the action that takes
    // it (shown for weapon items), and closed when the player walks away.
    void RefreshWeaponDetial(const std::shared_ptr<eng::ConfigAsset>& item, Action confirmFunc) override;
    void CloseWeaponDetial() override;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

    // The player's bars, the bar templates (boss, outstanding, other), the reward pages, the
    // store list page and the item bar.
    eng::Ref<PlayerUIManager> m_PlayerUIManager;
    UiTemplateNode m_bossAvatarInfoTemplet, m_spectialAvatarInfoTemplet, m_normalAvatarInfoTemplet;
    eng::Ref<UI_WeaponSelect> m_UI_WeaponSelect;
    eng::Ref<UI_ItemStore> m_UI_ItemStore;
    eng::Ref<UI_ItemSwitch> attackModelReward;
    eng::Ref<UI_WeaponDetial> m_UI_WeaponDetial;
    eng::Ref<UI_BagSystem> m_UI_BagSystem;
    // Where the buff bag stood before the store page moved it out of sight.
    glm::vec3 oldBagPagePos{0.f};
    struct AvatarInfo {
        eng::Ref<Avatar> avatar;
        eng::Ref<SceneAvatarUIInfo> bar;
    };
    // One bar per non-player avatar.
    std::map<const Avatar*, AvatarInfo> m_avatarInfoList;
    // The bar of an avatar, or none.
    SceneAvatarUIInfo* AvatarBar(const Avatar* avatar) const;
    // For the event's avatar: the player's panel refreshed (none returned), or another avatar's
    // bar pointed at its property.
    SceneAvatarUIInfo* RefreshedPanelOrBar(const EventInfos& infos);

    // Shows the store list page with the offer (the buff bag moves out of sight meanwhile).
    void OpenStorePage(std::vector<StoreItemInfo> configList,
                       std::function<void(StorehouseItemConfig*, StoreListPage*)> buyCallback,
                       std::function<std::vector<std::string>(StorehouseItemConfig*)> itemInfoCallback);
    void CloseStorePage();
    // The buttons of the page.
    void OpenPlayerPage();
    void OpenSettingPage();
    // Once per fixed step: non-boss bars follow their avatar's HP pivot; bars of gone avatars
    // are forgotten.
    void UpdateAvatarBars();

    // What the display shows over the world (bars, floating texts, the fairy's words, the
    // interact button, the door signs of the room in play) stands inside the window and clear of
    // the display's own parts: the boxes of what it draws itself, the control page and the
    // guide's hints included, as they are drawn now.
    const std::vector<ScreenClearance::Box>& OwnPartBoxes();
    // Moves a shown element by the least that puts it inside the window and clear of the parts
    // (up or down first, so that it keeps its place across). One placed out of the view (over an
    // avatar past its edge) is left there, unless offView brings it in too (a tip, which names
    // something the player stands at). The parts are read only for an element that draws.
    void KeepClear(eng::Object* element, bool offView = false);
    // Each shown sign of the room in play at its own place, or lowered on its door (down to the
    // door's foot) to the highest spot clear of the parts; the least covered one when none is.
    void PlaceDoorSigns();
    struct SignRest {
        eng::Ref<eng::Object> sign;
        glm::vec3 localPosition{0.f};
    };
    // Where each sign the display has moved stood first.
    std::vector<SignRest> m_signRests;
    // The parts as read at (frame, fixed step) m_partsReadAt.
    std::vector<ScreenClearance::Box> m_parts;
    std::pair<int64_t, int64_t> m_partsReadAt{0, 0};
    bool m_partsRead = false;

    // Bus handlers.
    void OnAvatarUIActive(EventInfos& infos);
    void OnAvatarPropertyChange(EventInfos& infos);
    void OnAvatarTBreak(EventInfos& infos);
    void OnAvatarPSChange(EventInfos& infos);
    void OnHpSliderDestroy(EventInfos& infos);
    // A reward announced while an enemy of the fight still lives waits (in m_heldRewards) until
    // the field is clear: a page over a living monster would leave the player beaten while it
    // chooses. Held rewards then open one at a time, each once the page before has closed.
    void OnRewardOpen(EventInfos& infos);
    void OpenRewardPage(EventInfos& infos);
    static bool EnemyOnField();
    bool RewardPageShown() const;
    std::deque<EventInfos> m_heldRewards;
    // A reward page asked for and waiting for its backdrop's capture.
    bool m_rewardComing = false;
    void OnPlayerDoDamage(EventInfos& infos);
    void OnHitCountReset(EventInfos& infos);
    void OnAvatarHitOther(EventInfos& infos);
    void OnLanguageChange(EventInfos& infos);
    void OnPlayerAvatarDead(EventInfos& infos);
    void OnBattleRoomChange(EventInfos& infos);
    void OnGetNewItem(EventInfos& infos);

protected:
    void awake() override;
    void update() override;
    // Steps the floating texts and places the bars; a display that replaces it calls this one too.
    void fixedUpdate() override {
        UpdateTextInfos();
        UpdateAvatarBars();
    }
    // The fairy's words, the interact button and the door signs where they were placed this
    // frame, kept clear of the display.
    void lateUpdate() override;

private:
    // Adds (or removes) every handler of the display, in the order of its table.
    void ForEachSubscription(bool add);
    static eng::Task FairyWordsTask(eng::Ref<BattleUIManager> self, std::vector<std::string> segments,
                                    std::vector<float> ends, std::function<glm::vec3()> getPosFunc);
    void ShowInteractiveButton(bool shown);
    void OpenControlPage();
    uint64_t speechTask = 0;
    bool m_fromPage = false;
    eng::Ref<eng::ui::Image> hitProcessImage;
    bool hitProcessLooked = false;
    void RandomPlacement(BattleUITextInfo& t);
    void FixedPlacement(BattleUITextInfo& t);
    void AdvanceText(BattleUITextInfo& t);
};
