#pragma once
#include "core/event/EventCallBack.h"
#include "progression/story/GuideInfo.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIEffectTool.h"
#include "ui/page/UI_EventReceiver.h"

#include <string>
#include <string_view>
#include <vector>

// The guide overlay (template "UI_Guide"): the hints of the weapon in hand fade in one after
// another; each fades out when a guide event of its name arrives. Battle input stays on.
// Opened with [group name] ("m_SSwordGuideInfo", "m_AxeGuideInfo", "m_GSwordGuideInfo").
// Template fields: the three groups, each a list of {"guideTipsItem": {"$ref"},
// "guideEventName"}; the hints sit under the child "Scollview".
class UI_Guide : public UI_EventReceiver {
public:
    static constexpr float kFadeTime = 1.f;

    std::vector<GuideInfo> m_SSwordGuideInfo;
    std::vector<GuideInfo> m_AxeGuideInfo;
    std::vector<GuideInfo> m_GSwordGuideInfo;
    UIEffect m_UIEffect;
    std::vector<GuideInfo>* currentGuideGroup = nullptr;
    UIEffectTool m_UIEffectTool;

    void OnEnableUI(EventInfos infos) override;
    void OnDisableUI(EventInfos infos) override;
    void ReciveGuideEvent(EventInfos& infos);
    // The group of that field name; none (logged) for another name.
    std::vector<GuideInfo>* GetGuideGroup(std::string_view guideName);
    bool Listening() const { return m_listening; }
    // The hints shown or hidden with the display's key list.
    void ShowHints(bool shown);
    // Whether the hints are wanted now: always in touch mode, else while the key list is expanded.
    static bool HintsWanted();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

private:
    void Listen(bool on);
    // The hint just collected goes to the fader at its full alpha.
    void RegisterHint();
    static eng::Task OpenItem(eng::Ref<UI_Guide> page, std::string guideName);
    bool m_listening = false;
};
