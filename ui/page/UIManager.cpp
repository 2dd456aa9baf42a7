/*
 * Loads the game's pages on first use, keeps them and shows or hides them. General pages live in
 * uiPageDic by name, while the settings, main, loading and game-over pages and the battle display
 * have members of their own. Both kinds go through LoadPage, which returns a hidden instance for
 * the caller to check and activate. A page with a blurred backdrop is shown from a capture
 * callback, so the callbacks hold references and check them again. Tips share one dialog and one
 * countdown task.
 */
#include "ui/page/UIManager.h"

#include "combat/battle/BattleManager.h"
#include "core/input/InputManager.h"
#include "core/resource/ResPackPathConfig.h"
#include "core/resource/ResourcesManager.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/capture/RuntimeScreenCaptureTool.h"
#include "ui/page/UI_EventReceiver.h"
#include "ui/page/UI_GameOver.h"
#include "ui/page/UI_Guide.h"
#include "ui/page/UI_Loading.h"
#include "ui/page/UI_MainPage.h"
#include "ui/page/UI_Setting.h"
#include "ui/page/UI_TouchControl.h"

namespace {
// Shows the dialog for duration seconds of real time, then hides it.
eng::Task tipCountdown(eng::Ref<eng::Object> dialog, float duration) {
    if (eng::Object* d = dialog.get()) d->setActive(true);
    for (eng::Elapsed shown(eng::Elapsed::Real); !shown.over(duration);) {
        auto w = eng::realSeconds(0.02);
        co_await w;
    }
    // Looked up again because the dialog may have been destroyed during the wait.
    if (eng::Object* d = dialog.get()) d->setActive(false);
}
} // namespace

INSTALL_SERVICE(GamePages, [] { return static_cast<GamePages*>(UIManager::Instance()); })

UIManager* UIManager::Create() {
    if (UIManager* m = Instance()) return m;
    eng::Object* root = eng::Object::create("UIRoot");
    // Pages are attached to or beside this root, and it has to survive scene loads.
    root->keepAcrossLoads();
    return root->addComponent<UIManager>();
}

void UIManager::Register() { s_instance = this; }

UIManager::~UIManager() = default;

void UIManager::UseHpAgentia() {
    if (UI_TouchControl* touch = Page<UI_TouchControl>()) touch->UseHpAgentia();
}

// Returns null when the template is missing or cannot be instantiated. With underRoot false the
// page becomes a sibling of the manager instead of a child, as the settings page does.
eng::Object* UIManager::LoadPage(const std::string& name, bool underRoot) {
    ResourcesManager& res = ResourcesManager::instance();
    auto tpl = res.LoadAssetNormalSynchronous(name, Utility::ResPackPathConfig::path_AB_UITemplateRoot);
    eng::Object* page = tpl ? res.Instantiate(tpl, nullptr, false) : nullptr;
    if (!page) return nullptr;
    page->setActive(false);
    page->setParent(underRoot ? object() : object()->parent(), false);
    return page;
}

void UIManager::RequestBlurCapture(std::function<void(std::shared_ptr<eng::Texture>)> done) {
    // Without a capture service each request goes straight to the capture tool; with one, requests
    // are gathered so that a single capture serves them together.
    if (!captureService) {
        RuntimeScreenCaptureTool::Instance()->GetScreenCaptureBlur(std::move(done));
        return;
    }
    m_captureQueue.push_back(std::move(done));
    if (m_captureAsked) return;
    // Set before the service is called: if it answers at once, DeliverCapture clears the flag, and
    // setting it afterwards would block later requests.
    m_captureAsked = true;
    eng::Ref<UIManager> self(this);
    captureService([self](std::shared_ptr<eng::Texture> t) {
        if (UIManager* m = self.get()) m->DeliverCapture(std::move(t));
    });
}

void UIManager::DeliverCapture(std::shared_ptr<eng::Texture> capture) {
    m_captureAsked = false;
    // The queue is emptied before the callbacks run, so one that asks for another capture starts a
    // new round instead of changing the list being walked. Two requests waiting here get the same
    // texture.
    auto queue = std::move(m_captureQueue);
    m_captureQueue.clear();
    for (auto& fn : queue)
        if (fn) fn(capture);
}

void UIManager::OpenPage(const std::string& pageName, bool ifBlur, std::function<void(UI_EventReceiver*)> callback,
                         bool ifPlaySound, EventInfos infos) {
    if (pageName.empty()) return;
    auto it = uiPageDic.find(pageName);
    // A page already open is left as it is: no click sound, no new infos and no callback.
    if (it != uiPageDic.end() && it->second && it->second->object()->activeSelf()) return;
    if (ifPlaySound) UI_EventReceiver::PlayClickSound();
    // An entry can outlive its page; a reference to a destroyed page is loaded again.
    if (it == uiPageDic.end() || !it->second) {
        eng::Object* o = LoadPage(pageName, true);
        UI_EventReceiver* page = o ? o->getComponent<UI_EventReceiver>() : nullptr;
        if (!page) {
            if (o) {
                eng::logError("UIManager: the page {} has no page component", pageName);
                // Destroyed because nothing would refer to the instance any more.
                eng::Object::destroy(o);
            }
            return;
        }
        uiPageDic[pageName] = page;
        m_pages.emplace_back(page);
    }
    eng::Ref<UI_EventReceiver> page = uiPageDic[pageName];
    // Holds everything by value, since with a blur it runs after OpenPage has returned. If the
    // page is gone by then, nothing is shown and the callback is not called.
    auto show = [page, callback, infos](std::shared_ptr<eng::Texture> capture, bool blurred) {
        UI_EventReceiver* p = page.get();
        if (!p) return;
        if (blurred) p->SetBackdrop(std::move(capture));
        else p->SetBackdrop(nullptr);
        p->object()->setActive(true);
        p->OnEnableUI(infos);
        // Checked again, as OnEnableUI runs the page's own code, which may have destroyed it.
        if (callback && page) callback(page.get());
    };
    // The page stays hidden until the capture arrives, so it does not appear in its own backdrop.
    if (ifBlur) RequestBlurCapture([show](std::shared_ptr<eng::Texture> t) { show(std::move(t), true); });
    else show(nullptr, false);
}

void UIManager::ClosePage(const std::string& pageName) {
    auto it = uiPageDic.find(pageName);
    // The instance is kept, so the next OpenPage reuses it.
    if (it != uiPageDic.end() && it->second) it->second->object()->setActive(false);
}

void UIManager::OpenSettingPage(bool ifBlur, int pageIndex) {
    // The click sounds even when the page is already open.
    UI_EventReceiver::PlayClickSound();
    if (m_settingPage && m_settingPage->object()->activeSelf()) return;
    if (!m_settingPage) {
        eng::Object* o = LoadPage("UI_Setting", false);
        if (!o) return;
        m_settingPage = o->getComponent<UI_Setting>();
        if (!m_settingPage) {
            eng::logError("UIManager: the page UI_Setting has no settings component");
            eng::Object::destroy(o);
            return;
        }
    }
    eng::Ref<UI_Setting> page = m_settingPage;
    if (ifBlur) {
        RequestBlurCapture([page, pageIndex](std::shared_ptr<eng::Texture> t) {
            if (!page) return;
            page->SetBackdrop(std::move(t));
            page->object()->setActive(true);
            if (page) page->SelectPage(pageIndex);
        });
    } else {
        page->SetBackdrop(nullptr);
        page->SelectPage(pageIndex);
        if (page) page->object()->setActive(true);
    }
}

void UIManager::SwitchSettingPage() {
    // A page not yet loaded counts as closed, so the first call opens it.
    if (!m_settingPage || !m_settingPage->object()->activeSelf()) OpenSettingPage(true, 4);
    else m_settingPage->object()->setActive(false);
}

void UIManager::update() {
    // Without a battle (the main page) nobody polls the keys for the pages: the settings key is
    // heard here.
    if (BattleManager::instance) return;
    if (eng::Input::released(InputManager::Instance().GetKey("OpenSettings"))) SettingsKey();
}

void UIManager::SettingsKey() {
    // The key is swallowed while the loading page is visible.
    if (UI_Loading* loading = m_UI_Loading.get(); loading && loading->object()->activeInHierarchy()) return;
    // One press closes one page; the settings open when no page is left that the key can close.
    if (UI_EventReceiver* top = UI_EventReceiver::TopKeyClosable()) {
        top->CloseByKey();
        return;
    }
    // Over a battle the settings show a blurred still of it; over the main page, as its own
    // button opens them.
    OpenSettingPage(BattleManager::instance != nullptr, 4);
}

bool UIManager::IfPageShown(const std::string& pageName) const {
    auto it = uiPageDic.find(pageName);
    // Asks for activeInHierarchy, so an open page under a hidden parent does not count as shown.
    // Pages loaded into their own members are not in this dictionary.
    return it != uiPageDic.end() && it->second && it->second->object()->activeInHierarchy();
}

void UIManager::OpenUI_MainPage() {
    if (!m_UI_MainPage) {
        eng::Object* o = LoadPage("UI_MainPage", true);
        if (!o) return;
        m_UI_MainPage = o->getComponent<UI_MainPage>();
        if (!m_UI_MainPage) {
            eng::logError("UIManager: the page UI_MainPage has no main-page component");
            eng::Object::destroy(o);
            return;
        }
    }
    m_UI_MainPage->object()->setActive(true);
}

void UIManager::CloseUI_MainPage() {
    // Unlike ClosePage this destroys the page, so the next opening loads a fresh one.
    if (UI_MainPage* page = m_UI_MainPage.get()) eng::Object::destroy(page->object());
    m_UI_MainPage.reset();
}

void UIManager::ResetBattleUIManager() {
    if (!m_BattleUIManager) {
        eng::Object* o = LoadPage("BattleUIRoot", true);
        if (!o) return;
        m_BattleUIManager = o->getComponent<BattleUIManager>();
        if (!m_BattleUIManager) {
            eng::logError("UIManager: the page BattleUIRoot has no display component");
            eng::Object::destroy(o);
            return;
        }
        // Registered while shown, so that only active graphics count.
        o->setActive(true);
        // Done just after loading, when the graphics still have their own alphas.
        m_BattleUIManager->m_UIEffect.RefreshInfo(o);
    }
    m_BattleUIManager->object()->setActive(true);
    // Repeated on each call, not just after loading.
    if (BattleUIManager* hud = BattleUIManager::Instance()) hud->RegisetUIEvent();
}

void UIManager::CloseBattleUIManager() {
    if (BattleUIManager* hud = m_BattleUIManager.get()) hud->object()->setActive(false);
}

void UIManager::FadeOutBattleUI(float duration, std::function<void()> callback) {
    // The callback goes with the battle display's fade alone, so it does not run a second time for
    // the guide.
    if (BattleUIManager* hud = m_BattleUIManager.get()) hud->m_UIEffect.FadeOut(duration, std::move(callback));
    if (UI_Guide* guide = Page<UI_Guide>()) guide->m_UIEffect.FadeOut(duration, nullptr);
}

void UIManager::FadeInBattleUI(float duration, std::function<void()> callback) {
    if (BattleUIManager* hud = m_BattleUIManager.get()) hud->m_UIEffect.FadeIn(duration, std::move(callback));
    if (UI_Guide* guide = Page<UI_Guide>()) guide->m_UIEffect.FadeIn(duration, nullptr);
}

void UIManager::RefreshGuidePage(const std::string& guideGroup) {
    if (UI_Guide* guide = Page<UI_Guide>()) guide->OnEnableUI({guideGroup});
}

void UIManager::SwitchLoadingMask(bool ifOpen) {
    if (!m_UI_Loading) {
        eng::Object* o = LoadPage("UI_Loading", true);
        if (!o) return;
        m_UI_Loading = o->getComponent<UI_Loading>();
        if (!m_UI_Loading) {
            eng::logError("UIManager: the page UI_Loading has no loading component");
            eng::Object::destroy(o);
            return;
        }
    }
    // One instance is loaded on the first call and then switched on and off.
    m_UI_Loading->object()->setActive(ifOpen);
}

void UIManager::SetLoadingPageProcess(int percentCount) {
    // A value sent before the loading page exists is dropped.
    if (UI_Loading* loading = m_UI_Loading.get()) loading->SetValue(percentCount);
}

void UIManager::SwitchPageEvent(bool state, eng::Object* go) {
    if (!go) return;
    // Turns pointer hits on or off for the object's canvas; the object itself stays visible.
    if (auto* ray = go->getComponent<eng::ui::CanvasRaycaster>()) ray->setEnabled(state);
}

void UIManager::OpenGameOverPage(bool ifPass, std::function<void()> callback) {
    if (!m_UI_GameOver) {
        eng::Object* o = LoadPage("UI_GameOver", true);
        if (!o) return;
        m_UI_GameOver = o->getComponent<UI_GameOver>();
        if (!m_UI_GameOver) {
            eng::logError("UIManager: the page UI_GameOver has no game-over component");
            eng::Object::destroy(o);
            return;
        }
    }
    eng::Ref<UI_GameOver> page = m_UI_GameOver;
    // The page is shown when the capture arrives, so the result and the callback are captured by
    // value.
    RequestBlurCapture([page, ifPass, callback](std::shared_ptr<eng::Texture> t) {
        UI_GameOver* p = page.get();
        if (!p) return;
        p->SetBackdropTexture(std::move(t));
        p->object()->setActive(true);
        p->OnEnableUI({ifPass});
        // Replaces the callback of an earlier showing, as the page is reused.
        if (page) page->onGameOverUIClose = callback;
    });
}

void UIManager::ShowUITips(const std::string& str, float duration) {
    if (!dialogTemp) {
        eng::Object* o = LoadPage("UI_Dialog", true);
        if (!o) return;
        dialogTemp = o;
    }
    eng::Object* dialog = dialogTemp.get();
    // The search includes inactive objects, since the dialog is still hidden on its first use.
    if (auto* text = dialog->getComponentInChildren<eng::ui::Text>(true)) text->setText(str);
    // The old countdown would hide the new message too early: after 5 s of a 6 s tip, a new 3 s
    // tip would vanish after 1 s.
    if (curDialog) tasks().stop(curDialog);
    curDialog = tasks().start(tipCountdown(dialogTemp, duration));
    // An ordinary tip takes the dialog over, so a later HideRefusal leaves it alone.
    refusalShown = false;
}

void UIManager::ShowRefusal(const std::string& str, float duration) {
    ShowUITips(str, duration);
    // Set after ShowUITips, which clears it.
    refusalShown = true;
}

void UIManager::HideRefusal() {
    if (!refusalShown) return;
    refusalShown = false;
    // Stopped here because the dialog is hidden at once, without waiting for its time to pass.
    if (curDialog) tasks().stop(curDialog);
    curDialog = 0;
    if (eng::Object* dialog = dialogTemp.get()) dialog->setActive(false);
}

ENG_SERVICE_RESET(UIManager, [] { UIManager::captureService = nullptr; })
