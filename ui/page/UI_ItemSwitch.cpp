/*
 * Offers a choice of rewards on cards, drawn from a shuffled list that OnInite prepares for the
 * given reward kind. The cards are a window into that list starting at indexOffset: ShowCards
 * displays it, OnClickRebuild takes gold and moves it on, and OnPointerUp gives the entry behind
 * the released card. Display and pick find the entry with the same modulo, so they must change
 * together. OnInite has to run first, since it sets the kind that selects between the weapon and
 * the blessing list.
 */
#include "ui/page/UI_ItemSwitch.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/inventory/StorehouseItemBase.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "progression/profile/PlayerInfoManager.h"
#include "progression/reward/RewardSystem.h"
#include "ui/common/ComponentFields.h"
#include "ui/common/PageTools.h"
#include "ui/common/SpriteTexture.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(UI_ItemSwitch, "UI_ItemSwitch");
ENG_UI_HANDLER(UI_ItemSwitch, "UI_ItemSwitch", OnClickRebuild);
ENG_UI_HANDLER(UI_ItemSwitch, "UI_ItemSwitch", OnClickOut);

namespace {
// The price after the given number of reshuffles; the last list entry repeats for later ones. With
// two prices, rebuild = 2 gives min(2, 1) = 1, the second price. An empty list makes reshuffling
// free. A negative rebuild would become a huge index in the cast and end up at the last price.
int goldPrice(int rebuild) {
    const auto& prices = GlobalValuePropertyConfig::config().goldCoinForRefresh;
    if (prices.empty()) return 0;
    return prices[std::min(static_cast<size_t>(rebuild), prices.size() - 1)];
}

// Keeps empty pieces and returns at least one string: "a||b" gives "a", "" and "b", and a text
// without sep comes back whole. RefreshItem counts on this when it subtracts 1 from the size.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}
} // namespace

void UI_ItemSwitch::OnInite(RewardType rewardType) {
    PageTools::PlaySound(GlobalSoundEffectConfig::config().fuzhouOpen);
    rebuildCount = 0;
    indexOffset = 0;
    m_rewardType = rewardType;
    bool shown = false;
    if (rewardType == RewardType::weapon_reward) {
        weaponListTemp = RewardSystem::Instance().GetWeaponList();
        BattleTool::Shuffle(weaponListTemp);
        shown = !weaponListTemp.empty();
    } else if (const auto* pool = RewardSystem::Instance().GetBlessingBuff(rewardType)) {
        blessingBuffDatabase = *pool;
        // Null entries go before the list is used: RefreshItem returns early on one and would
        // leave the card with its previous content, while a pick would still hand the null on.
        blessingBuffDatabase.erase(std::remove(blessingBuffDatabase.begin(), blessingBuffDatabase.end(), nullptr),
                                   blessingBuffDatabase.end());
        BattleTool::Shuffle(blessingBuffDatabase);
        shown = !blessingBuffDatabase.empty();
    } else {
        blessingBuffDatabase.clear();
    }
    if (!shown) {
        object()->setActive(false);
        return;
    }
    ShowCards();
    object()->setActive(true);

    const LanguageConfig& lang = LanguageConfig::instance();
    if (eng::ui::Text* t = titleText.get()) t->setText(lang.GetText(RewardTypeName(rewardType)));
    if (eng::ui::Text* t = refreshButtonText.get()) t->setText(std::to_string(goldPrice(0)));
    if (eng::Object* m = refreshButtonMask.get()) m->setActive(false);
    if (eng::ui::Text* t = quitButtonText.get())
        t->setText(std::to_string(GlobalValuePropertyConfig::config().soulStoneForQuit));
    if (eng::ui::Text* t = refreshTipsText.get()) t->setText(lang.GetText("Reshuffle"));
    // The mask is no template field: it is searched from the price text, two parents up and then
    // the child "Mask". The reset drops the earlier find, so a failed search leaves none.
    maskGO.reset();
    if (eng::ui::Text* t = refreshButtonText.get())
        if (eng::Object* parent = t->object()->parent())
            if (eng::Object* grand = parent->parent()) maskGO = grand->findChild("Mask");
    if (eng::Object* m = maskGO.get()) m->setActive(false);
}

void UI_ItemSwitch::ShowCards() {
    for (size_t i = 0; i < itemList.size(); ++i) {
        eng::Object* card = itemList[i].get();
        if (!card) continue;
        const std::string info = std::to_string(i);
        if (m_rewardType == RewardType::weapon_reward) {
            if (weaponListTemp.empty()) continue;
            // With 4 entries and indexOffset 3, cards 0, 1 and 2 show entries 3, 0 and 1.
            auto& config = weaponListTemp[(static_cast<size_t>(indexOffset) + i) % weaponListTemp.size()];
            PageTools::SetText(card, "Name", config->GetDescName());
            PageTools::SetText(card, "Descript", config->GetDescInfo());
            PageTools::SetInformation(card, this, info);
        } else {
            if (blessingBuffDatabase.empty()) continue;
            RefreshItem(card, blessingBuffDatabase[(static_cast<size_t>(indexOffset) + i) % blessingBuffDatabase.size()],
                        info);
        }
    }
}

void UI_ItemSwitch::RefreshItem(eng::Object* card, const std::shared_ptr<EffectBaseConfig>& config,
                                const std::string& information) {
    if (!card || !config) return;
    const std::vector<std::string> parts = config->GetDescInfo();
    const std::string head = parts.empty() ? std::string() : parts[0];
    PageTools::SetText(card, "Name", head.substr(0, head.find('-')));
    const std::optional<Sprite> picture = ResourcesManager::instance().LoadSpriteSynchronous(config->itemImagePath, ".png");
    PageTools::SetPicture(card, "Pic", picture);
    if (eng::ui::Image* icon = PageTools::ImageAt(card, "PicIcon")) {
        SpriteTexture::apply(*icon, config->ParseItemIconResources());
        // Alpha 0 hides the icon when the main picture could not be loaded.
        icon->color = picture ? glm::vec4(1.f) : glm::vec4(1.f, 1.f, 1.f, 0.f);
    }
    if (parts.size() >= 2) {
        const std::vector<std::string> pieces = split(parts[1], '|');
        // The second text must read prefix|values|suffix, with the values split by '-'. For "Adds
        // |5-10-15| damage" and an effect level of 1, the card says "Lv2" and "Adds 10 damage":
        // the next level, not the current one.
        if (pieces.size() == 3) {
            const std::vector<std::string> levels = split(pieces[1], '-');
            Avatar* player = BattleTool::Instance().MainAvatar.get();
            const int e = player ? player->GetAvaterEffectLevel(config->InstanceID()) : 0;
            const std::string level = e >= config->maxAddLevel ? LanguageConfig::instance().GetText("AlreadyMax") + "\n"
                                                               : "Lv" + std::to_string(e + 1);
            PageTools::SetText(card, "Level", level);
            // Clamped to the values present: in that example an effect level of 3 or more stays at
            // the last one, 15.
            const size_t at = std::min(static_cast<size_t>(std::max(e, 0)), levels.size() - 1);
            PageTools::SetText(card, "Descript", pieces[0] + levels[at] + pieces[2]);
        } else {
            PageTools::SetText(card, "Descript", "?????");
        }
    } else {
        eng::logError("{}文本描述错误", config->ConfigName());
    }
    // Also reached after a malformed description, so such a card can still be picked.
    PageTools::SetInformation(card, this, information);
}

// The price is taken for the count before the increase, which is the one on the button; the button
// then gets the price of the following reshuffle. After the last one the tip and the mask appear
// instead, and further clicks return at the top.
void UI_ItemSwitch::OnClickRebuild() {
    if (rebuildCount >= kRebuildTimes) return;
    const int price = goldPrice(rebuildCount);
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    if (profile.goldCoin() < price) {
        PageTools::Refuse("NotEnuogh");
        return;
    }
    profile.AddGoldCoin(-price, true);
    PageTools::PlaySound(GlobalSoundEffectConfig::config().fuzhouOpen);
    rebuildCount += 1;
    if (rebuildCount == kRebuildTimes) {
        if (eng::ui::Text* t = refreshTipsText.get()) t->setText(LanguageConfig::instance().GetText("NoAttemptsLeft"));
        if (eng::Object* m = refreshButtonMask.get()) m->setActive(true);
    } else if (eng::ui::Text* t = refreshButtonText.get()) {
        t->setText(std::to_string(goldPrice(rebuildCount)));
    }
    // Matches the three cards of the page: a smaller step would show some cards again, a larger
    // one would skip entries.
    indexOffset += 3;
    // Past the end of the pool the cards go round it again, so what is shown is what is given.
    ShowCards();
}

void UI_ItemSwitch::OnClickOut() {
    // The same config value that OnInite wrote on the quit button.
    PlayerInfoManager::Instance().AddSoulStone(GlobalValuePropertyConfig::config().soulStoneForQuit);
    PageTools::PlaySound(GlobalSoundEffectConfig::config().soulStoneGet);
    object()->setActive(false);
}

// The page hides before the tag is read, so a release without a valid index closes it with no
// reward.
void UI_ItemSwitch::OnPointerUp(EventInfos objs) {
    object()->setActive(false);
    const std::optional<int> index = PageTools::ParseInformation(objs, "UI_ItemSwitch");
    if (!index || *index < 0) return;
    // The same sum as in ShowCards: card 2 at indexOffset 3 gives 5, and with four entries 5 % 4 =
    // 1, the entry that card shows.
    const size_t pick = static_cast<size_t>(*index) + static_cast<size_t>(indexOffset);
    if (m_rewardType == RewardType::weapon_reward) {
        if (weaponListTemp.empty()) return;
        // The item to apply is the one the storehouse passes to this callback, and it may be null.
        StorehouseManager::Instance().AddItem(weaponListTemp[pick % weaponListTemp.size()], false,
                                              [](StorehouseItemBase* item) {
                                                  if (item) item->ItemApply(false);
                                              });
    } else {
        if (blessingBuffDatabase.empty()) return;
        if (BattleManager* manager = BattleManager::instance.get())
            manager->AddEffectToPlayer(blessingBuffDatabase[pick % blessingBuffDatabase.size()]);
    }
    PageTools::PlaySound(GlobalSoundEffectConfig::config().fuzhouGat);
}

void UI_ItemSwitch::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    if (auto it = f.find("itemList"); it != f.end() && it->is_array()) {
        itemList.clear();
        // The order of the references sets the card index, which is also the tag ShowCards
        // attaches.
        for (const auto& ref : *it) itemList.emplace_back(ctx.object(ref));
    }
    const ComponentFields text(f, ctx);
    text("refreshButtonText", refreshButtonText);
    text("refreshTipsText", refreshTipsText);
    text("quitButtonText", quitButtonText);
    text("titleText", titleText);
    if (auto it = f.find("refreshButtonMask"); it != f.end()) refreshButtonMask = ctx.object(*it);
}
