#pragma once
#include "core/event/EventCallBack.h"
#include "core/singleton/InstalledService.h"

#include <functional>
#include <string>

// The page manager as the layers below the user interface call it. The page manager (ui)
// implements it and installs it; Instance() answers none until it exists.
class GamePages : public InstalledService<GamePages> {
public:
    virtual ~GamePages() = default;

    // Opens a cached or newly loaded page by name with its arguments.
    virtual void OpenPage(const std::string& pageName, bool ifBlur, bool ifPlaySound, EventInfos infos) = 0;
    // Hides the cached page of that name, if known.
    virtual void ClosePage(const std::string& pageName) = 0;
    // Opens the settings page on tab pageIndex.
    virtual void OpenSettingPage(bool ifBlur, int pageIndex) = 0;
    // The loading page counts up to the percentage and hides itself at 100.
    virtual void SetLoadingPageProcess(int percentCount) = 0;
    // Shows the hints of that guide group again, when the guide page is loaded.
    virtual void RefreshGuidePage(const std::string& guideGroup) = 0;
    // The title page.
    virtual void OpenUI_MainPage() = 0;
    // The battle display made afresh and subscribed to the current battle.
    virtual void ResetBattleUIManager() = 0;
    // The touch-control page's potion, when that page exists.
    virtual void UseHpAgentia() = 0;
    // The loading page shown (counting from 0) or hidden.
    virtual void SwitchLoadingMask(bool ifOpen) = 0;
    // The battle display fades out or in over duration seconds, then calls back.
    virtual void FadeOutBattleUI(float duration, std::function<void()> callback) = 0;
    virtual void FadeInBattleUI(float duration, std::function<void()> callback) = 0;
    // The battle display hidden.
    virtual void CloseBattleUIManager() = 0;
    // The page that closes a run, won (ifPass) or lost; callback runs when it closes.
    virtual void OpenGameOverPage(bool ifPass, std::function<void()> callback) = 0;
    // Whether the page of that name is shown now.
    virtual bool IfPageShown(const std::string& pageName) const {
        (void)pageName;
        return false;
    }
    // The settings key: closes the topmost page that it may close, else opens the settings.
    virtual void SettingsKey() { OpenSettingPage(true, 4); }
};
