#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"
#include "progression/inventory/StoreItemInfo.h"
#include "run/element/GameElementBase.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class ColliderObjectAgent;
class StoreListPage;
class StorehouseItemConfig;
namespace eng {
class Component;
class Texture;
} // namespace eng

// A store stand: the player who touches it is put in front of it, plays the interact motion,
// and 0.6 s later the stand's page (uiPath, loaded once) opens over a blurred capture. After
// the page closes the stand waits coldTime seconds before it opens again, and the player must
// have left it. The page lives as long as the stand. Also the purchase rule for weapons priced in soul stones (the first offer line
// is free).
class GameElement_Store : public GameElementBase {
public:
    glm::vec3 playerPosOffset{0.f};
    std::string uiPath = "UI_WeaponStore";
    std::vector<StoreItemInfo> itemConfigList;
    eng::Ref<ColliderObjectAgent> m_agent;
    bool firsetInite = true;
    bool ifPageOpen = false;
    eng::Ref<eng::Component> m_UI_Compont;
    float coldTime = 1.f;
    float coldTimeTotal = 0.f;
    std::shared_ptr<StorehouseItemConfig> lastItem;

    ~GameElement_Store() override;

    void OnStart() override;
    void OnUpdate() override;
    // The battle drops the stand: its page goes too.
    void OnDisable() override;
    // Relay handlers: [avatar agent, ...].
    void OnAvatarEnter(EventInfos& objs);
    void OnAvatarExit(EventInfos& objs);
    // The capture, then the page.
    void OpenStorePage(EventInfos& objs);
    void WhenPageClose();
    std::string GetWeaponState(StorehouseItemConfig* config) const;
    int GetItemIndex(StorehouseItemConfig* item) const;
    void AfterBuyItem(StorehouseItemConfig* config, StoreListPage* page);
    // The three texts of an offer row: name, description, state.
    std::vector<std::string> ItemInfo(StorehouseItemConfig* config) const;

private:
    void ReleasePage();
    void ShowPage(std::shared_ptr<eng::Texture> capture);
    bool IsFirstLine(const StorehouseItemConfig* config) const;
};
