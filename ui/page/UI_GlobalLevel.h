#pragma once
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "ui/common/UiTemplateNode.h"
#include "ui/page/UI_EventReceiver.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Object;
namespace ui {
class Slider;
class Text;
} // namespace ui
} // namespace eng

// The permanent upgrade page (template "UI_GlobalLevel"): one entry per upgrade track but
// stamina, each bought a level at a time for soul stones or jade, and the progress over all of
// them. Closing it at 100 % starts the "ValkyrieFull" story once.
// Template fields: "itemTemp" (the entry, described inline), "listRoot" (object), "icon"
// (texture names: jade, soul stone), "itemIcon" (texture names, one per track 0 to 7),
// "processSlider", "processText" ({"$ref"}). An entry holds "Group_Text/Text_Title",
// "Group_Text/Text_Info", "Reward_SoulGem" (image) with "Text_Cost", "UserPicture" (image)
// and "Button_Accept" with "Text_Accept" and the forwarder.
class UI_GlobalLevel : public UI_EventReceiver {
public:
    UiTemplateNode itemTemp;
    std::vector<std::string> icon;
    std::vector<std::string> itemIcon;
    eng::Ref<eng::ui::Slider> processSlider;
    eng::Ref<eng::ui::Text> processText;
    eng::Ref<eng::Object> listRoot;
    std::map<int, eng::Ref<eng::Object>> pageItem;
    int totalLevel = 0;
    int curLevel = 0;
    int currentProcess = 0;
    bool buttonState = true;

    static constexpr double kPressLock = 0.5;
    // The tracks listed, in order.
    static constexpr int kListed[] = {0, 1, 2, 4, 5, 6, 7};

    void RefreshPage();
    void OnPointerUp(EventInfos objs) override;
    // Buys one level of the track (what a press of its button does after the lock).
    void BuyTrack(int index);
    // Whole percent of p (0..1), halves to even.
    static int ProcessPercent(double p);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void AddItem(int index);
    static eng::Task PressLock(eng::Ref<UI_GlobalLevel> page);
    uint64_t m_lockTask = 0;
};
