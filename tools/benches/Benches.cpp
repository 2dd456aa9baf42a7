/*
 * Connects small scene components to the services they exercise, and reads the read-me asset.
 * Where a component has a load, it copies template fields into members that the later callbacks
 * rely on. The two hit-test benches recompute and redraw from update, so moving an object shows on
 * the next frame. The position search and the asset loader do their drawing in callbacks
 * registered in onEnable; these capture the component itself, so onDisable has to unregister them
 * by the stored handle.
 */
#include "tools/benches/Benches.h"

#include "combat/geometry/Geometry2DBase.h"
#include "combat/geometry/Geometry2DCircle.h"
#include "combat/geometry/GizmosHelper.h"
#include "combat/geometry/GizmosTool.h"
#include "core/audio/AudioManager.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resource/Fields.h"
#include "run/space/QuadTreeSpaceManager.h"

#include <cmath>
#include <imgui.h>

ENG_REGISTER_COMPONENT(Geometry2DTest, "Geometry2DTest");
ENG_REGISTER_COMPONENT(GizmosTest, "GizmosTest");
ENG_REGISTER_COMPONENT(CPUGizmosTest, "CPUGizmosTest");
ENG_REGISTER_COMPONENT(QuadTreeSpaceTest, "QuadTreeSpaceTest");
ENG_REGISTER_COMPONENT(AssetLoadTest, "AssetLoadTest");
ENG_REGISTER_COMPONENT(TestAudio, "TestAudio");
ENG_REGISTER_CONFIG(Readme, "Readme");

using namespace Geometry2D;

namespace {
// Appends one entry per array element, so positions in out match positions in the list. A missing
// key or a value that is not an array leaves out untouched.
void readRefs(const eng::Fields& f, const char* key, eng::TemplateContext& ctx, std::vector<eng::Ref<eng::Object>>& out) {
    if (const nlohmann::json* list = f.find(key); list && list->is_array())
        for (const auto& r : *list) out.emplace_back(ctx.object(r));
}
void readRef(const eng::Fields& f, const char* key, eng::TemplateContext& ctx, eng::Ref<eng::Object>& out) {
    if (const nlohmann::json* r = f.find(key)) out = ctx.object(*r);
}
// Each line is copied into its own shared object, so the collector can hold it after this vector
// is gone. The GizmosTool instance must exist before a non-empty batch is added.
void add(std::vector<Line2D> lines) {
    GizmosTool* tool = GizmosTool::Instance();
    for (Line2D& l : lines) tool->AddDrawInfo(std::make_shared<Line2D>(l));
}
} // namespace

// ---- Geometry2DTest ----

void Geometry2DTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("ifEditorConfigMode", ifEditorConfigMode);
    f.get("factor", factor);
    f.get("geomtry", geomtry);
    f.get("circle2D", circle2D);
    f.get("circleRange", circleRange);
}

// In editor-config mode the configured shape itself is used, so the colour and placement set in
// update land on that shared object. Otherwise the work is done on what GetCreateInstance returns.
// With no shape configured, runtimeGeomtry is not set here and update has nothing to draw.
void Geometry2DTest::onEnable() {
    if (!geomtry) return;
    runtimeGeomtry = ifEditorConfigMode ? geomtry : geomtry->GetCreateInstance();
    if (runtimeGeomtry) runtimeGeomtry->OnEnableGeometry(transform());
}

void Geometry2DTest::update() {
    if (!runtimeGeomtry) return;
    bool hit = false;
    if (circle2D) {
        // The transform is handed over again before the check, because this object may have moved
        // since onEnable.
        runtimeGeomtry->OnEnableGeometry(transform());
        hit = runtimeGeomtry->CheckWithCircle(circle2D->curPos, circle2D->circleRange);
    }
    // The colour is set before BuildGizmosLine so that this frame's lines can carry this frame's
    // result. Without a probe circle, hit stays false and the shape is green.
    runtimeGeomtry->m_color = hit ? kGizmoRed : kGizmoGreen;
    runtimeGeomtry->ProcessGeometryInfo(factor, transform());
    runtimeGeomtry->BuildGizmosLine();
}

// ---- GizmosTest ----

void GizmosTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("circleRange", circleRange);
    f.get("angle", angle);
    f.get("rangeSector", rangeSector);
    readRef(f, "circleTrans", ctx, circleTrans);
    readRef(f, "target2", ctx, target2);
    readRef(f, "lineBegine", ctx, lineBegine);
    readRef(f, "lineEnd", ctx, lineEnd);
    readRef(f, "boxTrans", ctx, boxTrans);
    f.get("boxST", boxST);
}

// The circle is the common partner of the three tests, so without it nothing is drawn. The sector,
// the segment and the box are each optional and skipped on their own; the segment needs both of
// its ends.
void GizmosTest::DrawAll() {
    eng::Object* circle = circleTrans.get();
    if (!circle) return;
    const glm::vec3 c = circle->transform().position();
    add(GizmosHelper::CirclePainter(circleRange, c, kGizmoGreen));

    if (eng::Object* sector = target2.get()) {
        bool hit = false;
        // This must run before SectorPainter, because it fills hit, which picks the sector's
        // colour. The lines it returns are drawn as well, after the sector.
        std::vector<Line2D> extra = GizmosHelper::SectorAndCircleCheck(circleRange, c, rangeSector, sector->transform(), angle, hit);
        add(GizmosHelper::SectorPainter(rangeSector, sector->transform(), angle, hit ? kGizmoGreen : kGizmoRed));
        add(std::move(extra));
    }
    eng::Object* a = lineBegine.get();
    eng::Object* b = lineEnd.get();
    if (a && b) {
        glm::vec3 hitPos(0.f);
        const bool hit = GizmosHelper::CheckLineInCircle(a->transform().position(), b->transform().position(), c, circleRange, hitPos);
        add({GizmosHelper::LinePainter(a->transform().position(), b->transform().position(), hit ? kGizmoGreen : kGizmoRed)});
    }
    if (eng::Object* box = boxTrans.get()) {
        const bool hit = GizmosHelper::CheckBoxInCircle(c, circleRange, box->transform(), boxST);
        add(GizmosHelper::BoxPainter(box->transform(), boxST, hit ? kGizmoGreen : kGizmoRed));
    }
}

// The main camera is looked up once per enabling; a later change of main camera is not followed
// until the component is enabled again.
void CPUGizmosTest::onEnable() { m_camera = eng::Camera::main(); }

// ---- QuadTreeSpaceTest ----

void QuadTreeSpaceTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* b = f.find("m_bounds")) {
        eng::Fields bf(*b, ctx.name);
        bf.get("center", boundsCenter);
        bf.get("size", boundsSize);
    }
    readRefs(f, "testObjList", ctx, testObjList);
    f.get("targetPosCount", targetPosCount);
}

// The search runs once per enabling, and the draw pass then shows the stored result. Obstacles
// that move afterwards have no effect until the next enabling.
void QuadTreeSpaceTest::onEnable() {
    std::vector<glm::vec4> obstacles;
    // References that no longer resolve are left out, so the search sees only live objects. The
    // fourth component is passed as 0 for each obstacle.
    for (auto& o : testObjList)
        if (eng::Object* obj = o.get()) obstacles.emplace_back(obj->transform().position(), 0.f);
    // Only the x and z extents go to the search, which makes the area horizontal; the y extent
    // matters only for the height of the wire box below.
    resultList = QuadTreeSpaceManager::AskAvaliablePosList(boundsCenter, glm::vec2(boundsSize.x, boundsSize.z), obstacles,
                                                           targetPosCount);
    m_gizmo = eng::DebugLines::addPass([this] {
        const glm::vec4 white(1.f);
        const glm::vec3 h = boundsSize * 0.5f;
        // Bits 0, 1 and 2 of i choose the positive side on x, y and z. For example, i = 5 is
        // binary 101 and gives (+h.x, -h.y, +h.z) from the centre.
        auto corner = [&](int i) {
            return boundsCenter + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        };
        // An edge is drawn only from the corner whose bit is clear, so none is drawn twice. Corner
        // 0 draws three edges, corner 7 draws none, and the total is 8 * 3 / 2 = 12.
        for (int i = 0; i < 8; ++i)  // the wire box: each corner to its neighbour along x, y and z
            for (int bit : {1, 2, 4})
                if (!(i & bit)) eng::DebugLines::add(corner(i), corner(i | bit), white);
        for (const glm::vec3& r : resultList)  // a sphere of radius 1: three rings
            for (int axis = 0; axis < 3; ++axis)
                for (int s = 0; s < 24; ++s) {
                    // The axis left at zero is the one the ring turns around: axis 0 lies in the
                    // yz plane, 1 in xz and 2 in xy.
                    auto ring = [&](float a) {
                        const float x = std::cos(a), y = std::sin(a);
                        return r + (axis == 0 ? glm::vec3(0, x, y) : axis == 1 ? glm::vec3(x, 0, y) : glm::vec3(x, y, 0));
                    };
                    // A full turn over 24 steps is about 0.262 radians, or 15 degrees. The last
                    // segment ends at s + 1 = 24, a whole turn, which closes the ring.
                    const float step = 6.2831853f / 24.f;
                    eng::DebugLines::add(ring(s * step), ring((s + 1) * step), white);
                }
    });
}

void QuadTreeSpaceTest::onDisable() {
    // The pass reads members through this, so it must be gone before the component is.
    eng::DebugLines::removePass(m_gizmo);
    m_gizmo = 0;
}

// ---- AssetLoadTest ----

void AssetLoadTest::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("targetAvatarAssetPath", targetAvatarAssetPath);
    f.get("targetSceneAssetPath", targetSceneAssetPath);
    f.get("targetEffectAssetPath", targetEffectAssetPath);
    f.get("targetUIPrefabAssetPath", targetUIPrefabAssetPath);
}

// Group numbers are shared with AfterLoad and with the arrays in onEnable, so a change of order
// has to be made in all three. Any number other than 0, 1 or 2 gets the UI loader.
AssetLoadTest::LoadPrefabFunc AssetLoadTest::Loader(int group) {
    switch (group) {
    case 0: return [](const std::string& p) { return ResourcesManager::instance().LoadAvatarTemplateSynchronous(p); };
    case 1: return [](const std::string& p) { return ResourcesManager::instance().LoadSceneTemplateSynchronous(p); };
    case 2: return [](const std::string& p) { return ResourcesManager::instance().LoadEffectTemplateSynchronous(p); };
    default: return [](const std::string& p) { return ResourcesManager::instance().LoadUITemplateSynchronous(p); };
    }
}

std::function<void(eng::Object*)> AssetLoadTest::AfterLoad(int group) {
    if (group == 0)
        return [](eng::Object* o) {
            o->addComponent<eng::RigidBody>()->setMass(60.f);
            auto* capsule = o->addComponent<eng::CapsuleCollider>();
            capsule->setHeight(2.f);
            // The centre is raised by 1, half of the height of 2, so the capsule sits above the
            // object's origin instead of around it.
            capsule->setCenter({0.f, 1.f, 0.f});
            capsule->setRadius(0.5f);
        };
    if (group == 2)
        return [](eng::Object* o) {
            o->addComponent<eng::RigidBody>()->setMass(60.f);
            o->addComponent<eng::SphereCollider>()->setRadius(0.5f);
        };
    // Scenes and UI need no extra components. Load tests the function before calling it, so an
    // empty one is fine.
    return nullptr;
}

// Returns null when there is no loader or the loader gives nothing; in both cases afterLoad is not
// run.
eng::Object* AssetLoadTest::Load(const std::string& path, const LoadPrefabFunc& loader,
                                 const std::function<void(eng::Object*)>& afterLoad) {
    eng::logInfo("请求加载：{}", path);
    eng::Object* o = loader ? loader(path) : nullptr;
    if (!o) return nullptr;
    o->setParent(object());
    // Set after the parent, so that zero means the bench's own position and not the world origin.
    o->transform().setLocalPosition(glm::vec3(0.f));
    if (afterLoad) afterLoad(o);
    return o;
}

void AssetLoadTest::ShowButtons(const std::vector<std::string>& paths, const LoadPrefabFunc& loader,
                                const std::function<void(eng::Object*)>& afterLoad, const char* group) {
    for (size_t i = 0; i < paths.size(); ++i) {
        // ImGui hides what follows "##" but still uses it for the widget's identity.
        // "加载0##avatar0" and "加载0##scene0" therefore look the same yet remain separate buttons.
        const std::string label = "加载" + std::to_string(i) + "##" + group + std::to_string(i);
        if (ImGui::Button(label.c_str(), ImVec2(120, 0))) Load(paths[i], loader, afterLoad);
    }
    ImGui::Dummy(ImVec2(0, 20));
}

void AssetLoadTest::onEnable() {
    m_gui = eng::DebugGui::addWindow("AssetLoadTest", [this] {
        // The result of Begin is ignored on purpose of pairing: ImGui requires End after every
        // Begin, even for a collapsed window.
        ImGui::Begin("AssetLoadTest", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        // The order here must match the group numbers in Loader and AfterLoad. The lists are
        // pointed to, not copied, each time the window is drawn.
        const std::vector<std::string>* lists[4] = {&targetAvatarAssetPath, &targetSceneAssetPath, &targetEffectAssetPath,
                                                    &targetUIPrefabAssetPath};
        const char* groups[4] = {"avatar", "scene", "effect", "ui"};
        for (int g = 0; g < 4; ++g) ShowButtons(*lists[g], Loader(g), AfterLoad(g), groups[g]);
        ImGui::End();
    });
}

void AssetLoadTest::onDisable() {
    eng::DebugGui::remove(m_gui);
    m_gui = 0;
}

// ---- TestAudio, Readme ----

void TestAudio::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("audioName", audioName);
    f.get("volume", volume);
}

void TestAudio::onEnable() {
    // Without an AudioManager the bench stays silent. Each enabling makes the call again.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLoopSound(audioName, volume, nullptr);
}

void Readme::read(const eng::Fields& f) {
    std::string iconName;
    // An empty icon name is treated like a missing one, so no texture load is tried.
    if (f.get("icon", iconName) && !iconName.empty()) icon = eng::Texture::load(iconName);
    f.get("title", title);
    if (const nlohmann::json* list = f.find("sections"); list && list->is_array())
        for (const auto& s : *list) {
            // Entries report under the same owner name as the whole asset.
            eng::Fields sf(s, f.owner());
            Section section;
            sf.get("heading", section.heading);
            sf.get("text", section.text);
            sf.get("linkText", section.linkText);
            sf.get("url", section.url);
            // Sections are appended in file order, one for each array element, whichever keys it
            // holds.
            sections.push_back(std::move(section));
        }
    f.get("loadedLayout", loadedLayout);
}
