#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Camera;
class Object;
class Texture;
} // namespace eng
namespace Geometry2D {
class Geometry2DBase;
class Geometry2DCircle;
} // namespace Geometry2D

// Benches of a test scene that exercise other services: the 2-D hit shapes, the free-position
// search, the resource loaders and the looping sound. Each runs only where a scene holds it.

// Tests a shape against a probe circle every frame and shows a hit in red.
class Geometry2DTest : public eng::Component {
public:
    bool ifEditorConfigMode = true;
    float factor = 0;
    std::shared_ptr<Geometry2D::Geometry2DBase> geomtry;
    std::shared_ptr<Geometry2D::Geometry2DCircle> circle2D;
    float circleRange = 0;
    std::shared_ptr<Geometry2D::Geometry2DBase> runtimeGeomtry;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
};

// Draws a circle, a sector, a segment and a box through the gizmo collector every frame, each
// green while it touches the circle and red otherwise.
class GizmosTest : public eng::Component {
public:
    float circleRange = 2;
    float angle = 0.5f;
    float rangeSector = 0.5f;
    eng::Ref<eng::Object> circleTrans, target2, lineBegine, lineEnd, boxTrans;
    glm::vec4 boxST{0.f};

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    // One frame's drawings (the frame call runs it).
    void DrawAll();

protected:
    void update() override { DrawAll(); }
};

// Keeps the main camera; nothing else.
class CPUGizmosTest : public eng::Component {
public:
    glm::vec3 minPos{0.f}, maxPos{0.f};
    eng::Ref<eng::Camera> m_camera;

protected:
    void onEnable() override;
};

// Asks the free-position search for targetPosCount places in its bounds around obstacles.
class QuadTreeSpaceTest : public eng::Component {
public:
    glm::vec3 boundsCenter{0.f}, boundsSize{0.f};
    std::vector<eng::Ref<eng::Object>> testObjList;
    int targetPosCount = 5;
    std::vector<glm::vec3> resultList;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int m_gizmo = 0;
};

// Buttons "加载" + i that load each listed avatar, scene, effect or UI template under the bench.
class AssetLoadTest : public eng::Component {
public:
    using LoadPrefabFunc = std::function<eng::Object*(const std::string& path)>;

    std::vector<std::string> targetAvatarAssetPath, targetSceneAssetPath, targetEffectAssetPath,
        targetUIPrefabAssetPath;
    std::string m_StringBuilder;

    // One group's buttons, then 20 pixels of space.
    void ShowButtons(const std::vector<std::string>& paths, const LoadPrefabFunc& loader,
                     const std::function<void(eng::Object*)>& afterLoad, const char* group);
    // What a press does: logs the request, loads, and places what came back under the bench.
    eng::Object* Load(const std::string& path, const LoadPrefabFunc& loader,
                      const std::function<void(eng::Object*)>& afterLoad);
    // The four groups' loaders and after-loading steps, 0 to 3 (avatar, scene, effect, UI).
    static LoadPrefabFunc Loader(int group);
    static std::function<void(eng::Object*)> AfterLoad(int group);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    int m_gui = 0;
};

// Starts a looping sound when enabled; disabling leaves it playing.
class TestAudio : public eng::Component {
public:
    std::string audioName;
    float volume = 1;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};

// The project's read-me: editor documentation, no behaviour at run time.
#include "engine/resource/ConfigAsset.h"
class Readme : public eng::ConfigAsset {
public:
    struct Section {
        std::string heading, text, linkText, url;
    };
    std::shared_ptr<eng::Texture> icon;
    std::string title;
    std::vector<Section> sections;
    bool loadedLayout = false;

    void read(const eng::Fields& f) override;
};
