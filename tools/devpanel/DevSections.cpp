// The developer panel's own sections: a screenshot and the test scenes.
#include "engine/debug/DebugGui.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "tools/capture/CaptureScreenHelper.h"

#include <imgui.h>

#include <array>
#include <string>

namespace {

// The helper is made on the first shot and reused through the static reference; once that
// reference is empty, the next shot builds a new one.
void Screenshot() {
    static eng::Ref<CaptureScreenHelper> helper;
    if (!helper) {
        eng::Object* go = eng::Object::create("CaptureScreenHelper");
        go->keepAcrossLoads();
        helper = go->addComponent<CaptureScreenHelper>();
    }
    helper->CaptureScreenshot();
}

// A test scene is opened beside what is there and closed again by the same button.
struct TestScene {
    const char* label;
    const char* name;
    // Empty while the scene is closed. Destroying the object is what empties it, as TestScenes
    // never resets it.
    eng::Ref<eng::Object> instance;
};

void TestScenes() {
    // Static, because the references must survive from one GUI frame to the next.
    static std::array<TestScene, 3> scenes{{{"测试输入与移动", "Scenes/DevInputs", {}},
                                            {"纹理页签", "Scenes/DevPageLabels", {}},
                                            {"镜面与天空", "Scenes/DevMirrorSky", {}}}};
    for (TestScene& s : scenes) {
        // Read before the button is drawn, so the label and the action of a press agree.
        const bool open = static_cast<bool>(s.instance);
        std::string label = std::string(open ? "关闭 " : "打开 ") + s.label;
        if (!ImGui::Button(label.c_str())) continue;
        if (open) eng::Object::destroy(s.instance.get());
        else s.instance = eng::Templates::instantiate(s.name);
    }
}

// The initialiser registers the section, so no other code has to call it.
[[maybe_unused]] const int kScreenshot = eng::DebugGui::addSection("截图", [] {
    if (ImGui::Button("保存截图")) Screenshot();
});
[[maybe_unused]] const int kScenes = eng::DebugGui::addSection("测试场景", TestScenes);

} // namespace
