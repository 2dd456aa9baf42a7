#pragma once
#include "core/display/GamePages.h"
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Texture;
}

class BattleUIManager;
class UI_EventReceiver;
class UI_GameOver;
class UI_Loading;
class UI_MainPage;
class UI_Setting;

// The one page manager, on the kept object "UIRoot": the fixed pages (display, loading, main,
// game over, settings) and every other page in a cache by name that never shrinks. Pages are
// templates "uiprefab_root/<name>" loaded through ResourcesManager, made inactive.
// Instance() answers none until Create() made the manager (the app does at start); callers do
// without until then. It is the GamePages that the lower folders call.
class UIManager : public eng::Component, public GamePages {
public:
    static UIManager* Instance() { return s_instance.get(); }
    // The manager, made with its object "UIRoot" (kept across loads) when there is none.
    static UIManager* Create();

    // A blurred capture of the last frame is asked for with a callback taking the texture.
    // The screen-capture tool serves it (none when no camera frame took it, and the page then
    // shows the half-black backdrop instead of never opening); tests may put a service of
    // their own here.
    using CaptureRequest = std::function<void(std::function<void(std::shared_ptr<eng::Texture>)>)>;
    static inline CaptureRequest captureService;

    eng::Ref<BattleUIManager> m_BattleUIManager;
    eng::Ref<UI_Loading> m_UI_Loading;
    eng::Ref<UI_MainPage> m_UI_MainPage;
    eng::Ref<UI_GameOver> m_UI_GameOver;
    eng::Ref<UI_Setting> m_settingPage;
    std::map<std::string, eng::Ref<UI_EventReceiver>> uiPageDic;
    // The tip dialog ("UI_Dialog") and its running countdown.
    eng::Ref<eng::Object> dialogTemp;
    uint64_t curDialog = 0;
    // The tip shown is a refusal.
    bool refusalShown = false;

    // Opens a cached or newly loaded page by name (nothing, not even a sound, while it is shown).
    virtual void OpenPage(const std::string& pageName, bool ifBlur, std::function<void(UI_EventReceiver*)> callback,
                          bool ifPlaySound, EventInfos infos);
    // The same without a callback.
    void OpenPage(const std::string& pageName, bool ifBlur, bool ifPlaySound, EventInfos infos) override {
        OpenPage(pageName, ifBlur, nullptr, ifPlaySound, std::move(infos));
    }
    // Hides the cached page of that name, if known (no OnDisableUI, no sound).
    void ClosePage(const std::string& pageName) override;
    // Opens the settings page on tab pageIndex (the click sound always; nothing more while it is shown).
    void OpenSettingPage(bool ifBlur, int pageIndex) override;
    void SwitchSettingPage();
    // The settings key: the topmost shown page with a close button closes; with none the
    // settings page opens on tab 4. Nothing while the loading page covers the screen.
    void SettingsKey() override;
    bool IfPageShown(const std::string& pageName) const override;
    void OpenUI_MainPage() override;
    void CloseUI_MainPage();
    void ResetBattleUIManager() override;
    // The touch-control page's potion, when that page is loaded.
    void UseHpAgentia() override;
    void CloseBattleUIManager() override;
    void FadeOutBattleUI(float duration, std::function<void()> callback) override;
    void FadeInBattleUI(float duration, std::function<void()> callback) override;
    void SwitchLoadingMask(bool ifOpen) override;
    // The loading page counts up to the percentage and hides itself at 100.
    void SetLoadingPageProcess(int percentCount) override;
    // The canvas raycaster on go on or off (store pages keep the display from taking touches).
    void SwitchPageEvent(bool state, eng::Object* go);
    void OpenGameOverPage(bool ifPass, std::function<void()> callback) override;
    // The tip dialog with str for duration seconds of real time; a new tip
    // restarts the time.
    void ShowUITips(const std::string& str, float duration);
    // A tip that answers a press on a page: it goes with the page when that closes first.
    void ShowRefusal(const std::string& str, float duration);
    // Hides a refusal still shown (a page closed); other tips stay.
    void HideRefusal();
    // One blurred capture of the last frame for done (requests made before it arrives share it).
    void RequestBlurCapture(std::function<void(std::shared_ptr<eng::Texture>)> done);
    // When the guide page is loaded, shows the hints of that guide group again one after
    // another (an empty group shows none).
    void RefreshGuidePage(const std::string& guideGroup) override;

    // The first cached page of type T (in the order they were loaded), shown or not; none
    // when there is none. Fixed pages are not in the cache.
    template <typename T>
    T* Page() const {
        for (const auto& p : m_pages)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }

    ~UIManager() override;

protected:
    void awake() override { Register(); }
    // The settings key while no battle polls the keys.
    void update() override;
    void Register();
    // The cached pages, in load order.
    std::vector<eng::Ref<eng::Component>> m_pages;

private:
    // A new inactive instance of a page template, parented under "UIRoot" (or the top level).
    eng::Object* LoadPage(const std::string& name, bool underRoot);
    void DeliverCapture(std::shared_ptr<eng::Texture> capture);

    std::vector<std::function<void(std::shared_ptr<eng::Texture>)>> m_captureQueue;
    bool m_captureAsked = false;
    static inline eng::Ref<UIManager> s_instance;
};
