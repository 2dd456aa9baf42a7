#pragma once
#include "engine/anim/Curve.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Material;
class Mesh;
class MeshRenderer;
class Object;
class Shader;
class SkinnedMeshRenderer;
} // namespace eng

class AfterImageCreator;

// One after-image: each skinned mesh of the character baked in the pose it had, drawn with the
// after-image shader. It owns its materials and baked meshes.
struct AfterImageObj {
    float LifeTime = 0.f;
    eng::Ref<eng::Object> ParentGO;
    std::vector<eng::Ref<eng::MeshRenderer>> ChildMesh;
    std::vector<std::vector<std::shared_ptr<eng::Material>>> Mats;
    float TimeOut = 0.f;
    float Rate = 0.f;

    void Init() {
        TimeOut = 0.f;
        Rate = 0.f;
    }
    // Rate, colour, stencil reference and queue by its place in the live list; then ages.
    void UpdateMats(const AfterImageCreator& creator, float deltaTime, int index);
    // Drops its meshes, hides it and gives it to the pool.
    void Recovery(std::vector<std::unique_ptr<AfterImageObj>>& pool, std::unique_ptr<AfterImageObj> self);
    void DisposeMeshData();
    void DisposeData();
};

// Leaves fading copies of a character's skinned meshes behind it every IntervalTime seconds:
// each copy is the mesh baked in its current pose, placed where its renderer stands. Template
// fields: "IsCreate", "IntervalTime",
// "LifeTime", "AfterImageColor" (a gradient), "RimScale", "RimColor", "mIsMirror".
class AfterImageCreator : public eng::Component {
public:
    bool IsCreate = true;
    float IntervalTime = 0.2f;
    float LifeTime = 0.5f;
    std::optional<eng::Gradient> AfterImageColor;
    float RimScale = 1.f;
    glm::vec4 RimColor{1.f};
    bool mIsMirror = false;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> meshRender;
    std::shared_ptr<eng::Shader> mAfterImageShader;
    float mTimeOut = 0.f;
    eng::Ref<eng::Object> mParent;
    std::vector<std::unique_ptr<AfterImageObj>> mAfterImagesPool;
    std::vector<std::unique_ptr<AfterImageObj>> mActivedAfterImages;

    void HideAllAfterImage();
    void SetRootEnable(bool on);
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void makeAfterImage();
    void disposeAll();
};
