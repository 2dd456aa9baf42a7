/*
 * Gives store elements access to their pages without their knowing the page manager or the battle
 * display. A store page is loaded hidden, shown later with a captured backdrop and finally
 * released, with the caller holding it as a plain component in between. The store list is passed
 * on to the battle display instead. Calls that need a manager which does not exist do nothing,
 * apart from the capture request, which is still answered.
 */
#include "run/element/StorePages.h"

#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_EventReceiver.h"

namespace {
// The store elements' pages on the page manager and the battle display.
class StorePagesOfUi : public StorePages {
public:
    void RequestBlurCapture(std::function<void(std::shared_ptr<eng::Texture>)> done) override {
        if (UIManager* pages = UIManager::Instance()) pages->RequestBlurCapture(std::move(done));
        else if (done) done(nullptr);
    }

    eng::Component* LoadStorePage(const std::string& uiPath, std::function<void()> onClose) override {
        eng::Object* o = ResourcesManager::instance().LoadUITemplateSynchronous(uiPath);
        if (!o) {
            eng::logError("store page {} could not be loaded", uiPath);
            return nullptr;
        }
        UI_EventReceiver* page = o->getComponent<UI_EventReceiver>();
        if (!page) {
            eng::logError("store page {} has no page component", uiPath);
            // The instance already exists at this point and would stay behind without an owner.
            eng::Object::destroy(o);
            return nullptr;
        }
        o->setActive(false);
        // Added to the page's list of close callbacks, beside any already there; a failed load
        // drops it.
        if (onClose) page->onUIClose.push_back(std::move(onClose));
        if (UIManager* pages = UIManager::Instance()) o->setParent(pages->object(), false);
        page->ResetRectTransform();
        return page;
    }

    void ShowStorePage(eng::Component* component, std::shared_ptr<eng::Texture> capture) override {
        // Callers hold the page as a component, so its type is checked here; null or another type
        // is ignored.
        auto* page = dynamic_cast<UI_EventReceiver*>(component);
        if (!page) return;
        // The battle display stays visible but its raycaster is turned off, so clicks do not reach
        // it behind the page.
        if (UIManager* pages = UIManager::Instance())
            if (BattleUIManager* hud = BattleUIManager::Instance()) pages->SwitchPageEvent(false, hud->object());
        page->SetBackdrop(std::move(capture));
        page->OnEnableUI({});
    }

    void ReleaseStorePage(eng::Component* component) override {
        if (!component) return;
        eng::Object* o = component->object();
        // A page already being destroyed is not closed or destroyed a second time.
        if (!o || o->destroying()) return;
        // An open page closes through its own disable step (input and touches come back).
        o->setActive(false);
        eng::Object::destroy(o);
    }

    void OpenStoreList(std::vector<StoreItemInfo> configList, StoreListPage::BuyCallback buyCallback,
                       StoreListPage::InfoCallback itemInfoCallback) override {
        if (BattleUIManager* hud = BattleUIManager::Instance())
            hud->OpenStorePage(std::move(configList), std::move(buyCallback), std::move(itemInfoCallback));
    }

    void CloseStoreList() override {
        if (BattleUIManager* hud = BattleUIManager::Instance()) hud->CloseStorePage();
    }
};

StorePagesOfUi s_pages;
} // namespace

INSTALL_SERVICE(StorePages, [] { return static_cast<StorePages*>(&s_pages); })
