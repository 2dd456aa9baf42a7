#pragma once
#include "core/singleton/InstalledService.h"
#include "progression/inventory/StoreItemInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class StorehouseItemConfig;
namespace eng {
class Component;
class Texture;
} // namespace eng

// The store list page as the store elements refill it after a purchase.
class StoreListPage {
public:
    using BuyCallback = std::function<void(StorehouseItemConfig*, StoreListPage*)>;
    using InfoCallback = std::function<std::vector<std::string>(StorehouseItemConfig*)>;

    // Rows for the lines: the pick's handler and the three texts of a row.
    virtual void OnInite(std::vector<StoreItemInfo> configList, BuyCallback buyCallback, InfoCallback itemInfoCallback) = 0;
    // Hides the row of that index (nothing past the rows).
    virtual void HideItem(int index) = 0;

protected:
    ~StoreListPage() = default;
};

// The pages the store elements open, as the run calls them. The user interface implements it
// and installs it; Instance() answers none until then, and the stores do without.
class StorePages : public InstalledService<StorePages> {
public:
    virtual ~StorePages() = default;

    // One blurred capture of the last frame for done (none when no camera frame took it).
    virtual void RequestBlurCapture(std::function<void(std::shared_ptr<eng::Texture>)> done) = 0;
    // A new page of the template under the page root, hidden; onClose joins its close
    // actions. None (logged) when the template is missing or holds no page.
    virtual eng::Component* LoadStorePage(const std::string& uiPath, std::function<void()> onClose) = 0;
    // The display stops taking touches, the capture goes behind the page and the page opens.
    virtual void ShowStorePage(eng::Component* page, std::shared_ptr<eng::Texture> capture) = 0;
    // The stand goes: its page goes with it (closed first when it is open).
    virtual void ReleaseStorePage(eng::Component* page) = 0;
    // The display's store list with the offer (the buff bar out of sight meanwhile).
    virtual void OpenStoreList(std::vector<StoreItemInfo> configList, StoreListPage::BuyCallback buyCallback,
                               StoreListPage::InfoCallback itemInfoCallback) = 0;
    virtual void CloseStoreList() = 0;
};
