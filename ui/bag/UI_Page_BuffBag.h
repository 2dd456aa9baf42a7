#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/common/UiTemplateNode.h"

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

class EffectBase;
class UI_BuffItem;
namespace eng::ui {
class Text;
}

// The buff bar of the battle display: one icon per running effect that shows itself there
// (buffs without a time limit, trigger effects with their cool-down), with a short text and a
// tooltip. Effects reach it through Instance(), which is the enabled bar (none otherwise). It
// empties at the player's death and at the end of a battle.
// Template fields: "itemTemp" (the icon's description), "itemParent" ({"$ref"}: where icons
// go), "itemTips" ({"$ref"}: the tooltip text).
class UI_Page_BuffBag : public eng::Component {
public:
    static UI_Page_BuffBag* Instance() { return s_instance.get(); }
    static const std::vector<std::string> RomanDigits;

    UiTemplateNode itemTemp;
    eng::Ref<eng::Object> itemParent;
    eng::Ref<eng::ui::Text> itemTips;

    void AddBuffItem(EffectBase* targetEffect);
    void UpdateItem(EffectBase* targetEffect, float maskProcess, const std::string& textValue);
    // The cool-down form: the mask from battle frames (1 - elapsed / interval; 0 for an
    // interval of 0 or less), then the other form on Instance().
    static void UpdateItem(EffectBase* targetEffect, int currentFrame, int lastTriggerFrame, float triggerInterval,
                           const std::string& textValue);
    // The icon goes at once.
    void RemoveItem(EffectBase* targetEffect);
    void ShowTips(EffectBase* targetEffect, glm::vec3 pos);
    void CloseTips();
    // Every icon goes at the end of the frame.
    void Clear(EventInfos& objs);
    void OnPlayerAvatarDead(EventInfos& objs);
    // "\n" after every maxCharacters characters.
    static std::string InsertLineBreaks(const std::string& text, int maxCharacters);

    UI_BuffItem* ItemOf(EffectBase* effect);
    size_t itemCount();
    // Every (effect, icon) the bar shows.
    std::vector<std::pair<EffectBase*, UI_BuffItem*>> Items();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Entry {
        eng::Ref<EffectBase> effect;
        eng::Ref<UI_BuffItem> item;
    };
    // Entries whose effect or icon is gone are dropped first.
    void prune();
    std::map<const EffectBase*, Entry> itemDic;
    eng::Ref<class BattleManager> m_battle;
    static inline eng::Ref<UI_Page_BuffBag> s_instance;
};
