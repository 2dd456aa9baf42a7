#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

// What the core services need of the page manager. The page manager registers itself when it
// is made; until then Instance() answers none and callers do without.
class UIManager : public eng::Component {
public:
    static UIManager* Instance() { return s_instance.get(); }

    // Opens the settings page on tab pageIndex (nothing while it is shown).
    virtual void OpenSettingPage(bool ifBlur, int pageIndex) = 0;
    // Shows the page of that name (loaded on first use) with the opening arguments; callBack
    // runs when it closes.
    virtual void OpenPage(const std::string& pageName, bool ifBlur, Action callBack, bool ifPlayAudio,
                          const EventInfos& infos) {
        (void)pageName, (void)ifBlur, (void)callBack, (void)ifPlayAudio, (void)infos;
    }
    // Hides the cached page of that name, if known.
    virtual void ClosePage(const std::string& pageName) { (void)pageName; }
    // The loading page counts up to the percentage and hides itself at 100.
    virtual void SetLoadingPageProcess(int percentCount) { (void)percentCount; }
    // When the guide page is loaded, shows the hints of that guide group again one after
    // another (an empty group shows none).
    virtual void RefreshGuidePage(const std::string& guideGroup) { (void)guideGroup; }

    // The first loaded page of type T, or none.
    template <typename T>
    T* Page() const {
        for (const auto& p : m_pages)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }

protected:
    void Register() { s_instance = this; }
    // The loaded pages, in load order.
    std::vector<eng::Ref<eng::Component>> m_pages;

private:
    static inline eng::Ref<UIManager> s_instance;
};
