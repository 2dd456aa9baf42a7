#pragma once
#include "engine/object/Component.h"
#include "engine/base/Random.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace eng::ui {
class Text;
}

// The loading page: counts a percentage up by one every 0.01 s of real time towards the last
// target it was given and hides itself at 100. While it shows, the frame-rate adaptation is
// off and the render scale is 1. Template fields: "m_text", "m_tips" ({"$ref": path}),
// "tipsKeysList" (language ids of the tips; each time the page shows, one drawn at random,
// never the one shown last, is shown in m_tips in the current language).
class UI_Loading : public eng::Component {
public:
    eng::Ref<eng::ui::Text> m_text;
    eng::Ref<eng::ui::Text> m_tips;
    std::vector<std::string> tipsKeysList;
    std::vector<std::string> tipsWordList;
    std::string loadingText;
    int targetValue = 99;
    int currentValue = 0;

    // A new target: ignored while hidden; the count jumps to the previous target, and 100 (or
    // more) hides the page at once.
    void SetValue(int tar);
    bool counting() const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void ShowValue(int v);
    void StartCount();
    void DrawTip(eng::Random& source);
    uint64_t m_count = 0;
    int m_lastTip = -1;
    bool m_shownBefore = false;
    // The lines after the first: the page's own source, so that how often the page shows
    // never shifts the battle's draws (rooms, spawns, drops).
    eng::Random m_tipRandom;
};
