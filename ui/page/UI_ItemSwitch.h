#pragma once
#include "engine/object/Ref.h"
#include "progression/reward/RewardType.h"
#include "ui/page/UI_EventReceiver.h"

#include <memory>
#include <string>
#include <vector>

class EffectBaseConfig;
class SItem_WeaponConfig;
namespace eng {
class Object;
namespace ui {
class Text;
}
} // namespace eng

// The blessing reward page (template "UI_ItemSwitch"): three blessings of the reward kind's
// pool (wrapping round when the pool is shorter), three reshuffles for the gold of the global
// values' list, and walking away for soul stones. Shown and hidden by activation only.
// Template fields: "itemList" (the three cards, [{"$ref"}]), "refreshButtonText",
// "refreshTipsText", "quitButtonText", "titleText" (texts), "refreshButtonMask" (object);
// buttons call OnClickRebuild and OnClickOut. A card holds "Name", "Level", "Descript", "Pic"
// and "PicIcon"; its forwarders get the card's index.
class UI_ItemSwitch : public UI_EventReceiver {
public:
    std::vector<eng::Ref<eng::Object>> itemList;
    int indexOffset = 0;
    int rebuildCount = 0;
    RewardType m_rewardType = RewardType::hp_reward;
    eng::Ref<eng::ui::Text> refreshButtonText;
    eng::Ref<eng::ui::Text> refreshTipsText;
    eng::Ref<eng::Object> refreshButtonMask;
    eng::Ref<eng::ui::Text> quitButtonText;
    eng::Ref<eng::ui::Text> titleText;
    eng::Ref<eng::Object> maskGO;
    std::vector<std::shared_ptr<EffectBaseConfig>> blessingBuffDatabase;
    std::vector<std::shared_ptr<SItem_WeaponConfig>> weaponListTemp;

    static constexpr int kRebuildTimes = 3;

    void OnInite(RewardType rewardType);
    void OnClickRebuild();
    void OnClickOut();
    void OnPointerUp(EventInfos objs) override;
    // Fills one blessing card; nothing for none.
    void RefreshItem(eng::Object* card, const std::shared_ptr<EffectBaseConfig>& config, const std::string& information);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

private:
    // Card i shows entry (indexOffset + i) mod count, the entry a pick of card i takes.
    void ShowCards();
};
