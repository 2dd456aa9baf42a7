#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

namespace eng {
class ComputeShader;
class GpuBuffer;
class Material;
class RenderTarget;
class Texture;
namespace ui {
class WorldText;
}
} // namespace eng

// One leaf as the lookup kernel reads it (16 bytes).
struct RVT_PhysicPage {
    int index = 0;
    float worldPos[2] = {0.f, 0.f};
    float pageSize = 0.f;
};
static_assert(sizeof(RVT_PhysicPage) == 16);

class RVT_Node;

// The pool of pages: one layer of the page array per page, written by blitting the blend
// material over the leaf's part of the map.
class RVT_Page {
public:
    int currentPageCount = 0;
    int pageSize = 0;
    std::shared_ptr<eng::Texture> pageArray;
    std::shared_ptr<eng::RenderTarget> tempTex2D;
    std::deque<int> uselessPage;
    std::map<int, RVT_Node*> pageUseDic;

    void ResetPageInfo(int pageCount, int width);
    int SetPhysicePage(const std::shared_ptr<eng::Material>& material, RVT_Node* node);
    void ReleasePhysicePage(RVT_Node* node);
    void Apply(const std::function<void(const std::shared_ptr<eng::Texture>&)>& callback) const;
    // Pages given out.
    int UsedCount() const { return static_cast<int>(pageUseDic.size()); }
    void Reset();
};

// What the nodes of one virtual texture share: the leaf queues, the frame's budget, the blend
// material and the page pool. Each virtual texture has its own, so destroying one leaves no
// other reading its nodes.
struct RVT_Tree {
    std::deque<RVT_Node*> currentAllLeaves, nextAllLeaves;
    int lodLevel0Size = 2;
    int maxSize = 8;
    std::shared_ptr<eng::Material> mat_blend;
    int frameOperaionCount = 5;
    int curFrameOperaionCount = 0;
    int lastFrameLeavesCount = 0;
    RVT_Page pages;

    std::vector<RVT_PhysicPage> currentAllLeavesArray() const;
    // Empties the queues and the budget.
    void ResetShared();
};

// A node of the virtual texture's quadtree over the map (centred at the origin).
class RVT_Node {
public:
    int lodLevel = 0;
    glm::vec2 pos{0.f};
    int pageIndex = -1;
    int size = 0;
    std::vector<std::unique_ptr<RVT_Node>> children;
    RVT_Node* parent = nullptr;
    bool parentMerged = false;
    RVT_Tree* tree = nullptr;

    static std::unique_ptr<RVT_Node> CreateRoot(RVT_Tree& tree, int mapSize);
    static void UpdateRVT(RVT_Node* root, const glm::vec3& targetPos, int maxOperationCount);
    static void ForeachTree(RVT_Node& node, const std::function<void(RVT_Node&)>& action);
    static void SetLeavesNode(RVT_Node* node);

    void UpdateState(glm::vec2 target);
    void DoSplit();
    bool CheckMerge() const;
    bool IfPosInside(glm::vec2 p) const;
    RVT_PhysicPage toPhysicPage() const;
};

// Drives the virtual texture: refines the tree round the main camera, rebuilds the page lookup
// ("RVT_BuildPage", kernel "BuildPageBuffer") and hands the page array and lookup to the target
// materials. Template fields: "frameOperationCount", "ifDrawDizmos", "ifUseFeedBack",
// "lodLevel0Size", "mapSizePow", "physicPageWidth", "physicPageSize", "vrt_size",
// "targetMaterialList" (material names), "mat_blend" (a material name), "pageLogText" (a $ref
// to the world text whose look the page labels copy), "textRotation", "textScale".
// With ifDrawDizmos, every leaf shows its page index on a label above its centre; with
// ifUseFeedBack the labels follow the leaf records read back from the GPU.
class RVT : public eng::Component {
public:
    // What a template may give (larger lookups and pools take too much memory).
    static constexpr int kMaxFrameOperations = 4096;
    static constexpr int kMaxLodLevel0Size = 1 << 16;
    static constexpr int kMaxMapSizePow = 12;
    static constexpr int kMaxPageWidth = 2048;
    static constexpr int kMaxPageCount = 2048;
    static constexpr float kMaxLookupSide = 1024.f;
    int frameOperationCount = 5;
    bool ifDrawDizmos = true;
    bool ifUseFeedBack = true;
    int lodLevel0Size = 2;
    int mapSizePow = 2;
    int physicPageWidth = 128;
    int physicPageSize = 96;
    float vrt_size = 512.f;
    std::vector<std::shared_ptr<eng::Material>> targetMaterialList;
    std::shared_ptr<eng::Material> mat_blend;
    // Frames this texture has updated since it was enabled (its own: two textures count apart).
    int curFrame = 0;
    std::shared_ptr<eng::ComputeShader> m_buildPageShader;
    std::shared_ptr<eng::GpuBuffer> pageIndexBuffer, rvt_nodeBuffer;
    int m_buildPageShaderIndex = -1;
    RVT_Tree tree;
    std::unique_ptr<RVT_Node> rootNode;
    eng::Ref<eng::ui::WorldText> pageLogText;
    std::map<const RVT_Node*, eng::Ref<eng::ui::WorldText>> LogTextDic;
    glm::vec3 textRotation{90.f, 0.f, 0.f};
    glm::vec3 textScale{1.f};
    std::vector<eng::Ref<eng::ui::WorldText>> feedbackList;

    int maxSize() const { return lodLevel0Size * (1 << mapSizePow); }
    // Cells of the lookup grid: the fixed 512 x 512, or more for a larger vrt_size (at most
    // kMaxLookupSide squared).
    size_t lookupCells() const;
    // vrt_size held to 0 .. kMaxLookupSide.
    float lookupSide() const;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void update() override;
    void DrawGizmos() const;
    // Shows the labels of this frame's leaves (and hides the others).
    void UpdateTextTips();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // A new label under this object with pageLogText's look; none without it.
    eng::ui::WorldText* makeLabel() const;
    void showLabel(eng::ui::WorldText& label, int page, glm::vec2 at, float pageSize) const;
    void destroyLabels();
};
