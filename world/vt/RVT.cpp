/*
 * Keeps a quadtree over a square map, with small leaves near the camera and large ones far off,
 * and ties the leaves to pages of a texture array drawn with the blend material. Each frame
 * UpdateRVT splits or merges leaves within a budget, taking and releasing pages as it goes; the
 * leaf list is then uploaded for the compute shader that builds the lookup, and array and lookup
 * go to the target materials. Queues, budget and pool sit in RVT_Tree, which the nodes reach by
 * raw pointer.
 */
#include "world/vt/RVT.h"

#include "engine/app/Services.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/debug/DebugLines.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(RVT, "RVT");

namespace {
bool queued(const std::deque<RVT_Node*>& q, const RVT_Node* n) { return std::find(q.begin(), q.end(), n) != q.end(); }
} // namespace

void RVT_Tree::ResetShared() {
    currentAllLeaves.clear();
    nextAllLeaves.clear();
    curFrameOperaionCount = 0;
    lastFrameLeavesCount = 0;
    mat_blend.reset();
}

std::unique_ptr<RVT_Node> RVT_Node::CreateRoot(RVT_Tree& tree, int mapSize) {
    tree.currentAllLeaves.clear();
    tree.nextAllLeaves.clear();
    auto root = std::make_unique<RVT_Node>();
    root->size = mapSize;
    root->pos = glm::vec2(0.f);
    root->tree = &tree;
    tree.currentAllLeaves.push_back(root.get());
    // This already draws the root's page, so the tree needs its material, pool and maxSize by now.
    // A freshly filled pool hands out page 0 here.
    root->pageIndex = tree.pages.SetPhysicePage(tree.mat_blend, root.get());
    return root;
}

// Drains the current queue through UpdateState, which puts each surviving or new leaf into
// nextAllLeaves, then swaps the two. Children and merged parents land in the next queue, so a part
// of the tree changes by one level at most per call and refines over several frames.
void RVT_Node::UpdateRVT(RVT_Node* root, const glm::vec3& targetPos, int maxOperationCount) {
    if (!root || !root->tree) return;
    RVT_Tree& t = *root->tree;
    auto& frameOperaionCount = t.frameOperaionCount;
    auto& curFrameOperaionCount = t.curFrameOperaionCount;
    auto& currentAllLeaves = t.currentAllLeaves;
    auto& nextAllLeaves = t.nextAllLeaves;
    frameOperaionCount = maxOperationCount;
    curFrameOperaionCount = 0;
    const glm::vec2 target(targetPos.x, targetPos.z);
    nextAllLeaves.clear();
    while (!currentAllLeaves.empty()) {
        RVT_Node* n = currentAllLeaves.front();
        currentAllLeaves.pop_front();
        n->UpdateState(target);
    }
    std::swap(currentAllLeaves, nextAllLeaves);
    nextAllLeaves.clear();
    // A mark means that the leaf was visited in the running pass and waits in nextAllLeaves. A
    // mark left from an earlier frame could let a merge go through while a sibling is still in
    // currentAllLeaves, and that sibling would then be queued beside its parent.
    for (RVT_Node* n : currentAllLeaves) n->parentMerged = false;
    t.lastFrameLeavesCount = static_cast<int>(currentAllLeaves.size());
}

std::vector<RVT_PhysicPage> RVT_Tree::currentAllLeavesArray() const {
    std::vector<RVT_PhysicPage> out;
    out.reserve(currentAllLeaves.size());
    for (RVT_Node* n : currentAllLeaves) out.push_back(n->toPhysicPage());
    return out;
}

void RVT_Node::ForeachTree(RVT_Node& node, const std::function<void(RVT_Node&)>& action) {
    action(node);
    for (auto& c : node.children) ForeachTree(*c, action);
}

void RVT_Node::SetLeavesNode(RVT_Node* node) {
    if (!node || !node->tree) return;
    auto& nextAllLeaves = node->tree->nextAllLeaves;
    // A leaf is queued once, and never beside its parent or one of its children.
    ENG_ASSERT(!queued(nextAllLeaves, node), "a virtual texture node queued twice as a leaf");
    ENG_ASSERT(!(node->parent && queued(nextAllLeaves, node->parent)), "a virtual texture leaf queued beside its parent");
    ENG_ASSERT(std::none_of(node->children.begin(), node->children.end(),
                            [&](const auto& c) { return queued(nextAllLeaves, c.get()); }),
               "a virtual texture leaf queued beside its child");
    nextAllLeaves.push_back(node);
}

bool RVT_Node::IfPosInside(glm::vec2 p) const {
    const float half = static_cast<float>(size / 2);
    return std::abs(p.x - pos.x) < half && std::abs(p.y - pos.y) < half;
}

// True once all four siblings are marked in this pass. The root has no parent and never merges. A
// sibling that is itself split carries no mark, so it blocks the merge until its own children have
// folded.
bool RVT_Node::CheckMerge() const {
    if (!parent || parent->children.size() != 4) return false;
    for (auto& c : parent->children)
        if (!c->parentMerged) return false;
    return true;
}

RVT_PhysicPage RVT_Node::toPhysicPage() const {
    RVT_PhysicPage p;
    p.index = pageIndex;
    p.worldPos[0] = pos.x;
    p.worldPos[1] = pos.y;
    p.pageSize = static_cast<float>(size);
    return p;
}

// Decides whether one leaf, already taken off the current queue, merges, splits or stays. A node
// of size 8 splits when the target is within 8 of its centre, but its children fold only when all
// four are more than 8 away, which along an axis is at about 9.75. The gap keeps a target near the
// limit from flipping the node back and forth.
void RVT_Node::UpdateState(glm::vec2 target) {
    auto& curFrameOperaionCount = tree->curFrameOperaionCount;
    auto& nextAllLeaves = tree->nextAllLeaves;
    const auto& mat_blend = tree->mat_blend;
    // With the budget spent, the remaining leaves pass through unchanged and keep their pages; a
    // budget of 0 freezes the tree. A split draws up to four pages, so the default of 5 allows at
    // most 20 page draws a frame.
    if (curFrameOperaionCount >= tree->frameOperaionCount) {
        SetLeavesNode(this);
        return;
    }
    parentMerged = false;
    const float d = glm::length(target - pos);
    RVT_Page& pages = tree->pages;
    if (parent && d > static_cast<float>(parent->size)) {
        // Only the last of the four siblings to be visited finds the group complete; the earlier
        // ones fall through, stay leaves for now and are picked out of nextAllLeaves below.
        parentMerged = true;
        if (CheckMerge()) {
            // The children's pages go back before the parent asks for one, so a merge can succeed
            // even when the pool has run dry.
            pages.ReleasePhysicePage(this);
            std::deque<RVT_Node*> kept;
            for (RVT_Node* n : nextAllLeaves) {
                bool child = false;
                for (auto& c : parent->children) child = child || c.get() == n;
                if (child) {
                    pages.ReleasePhysicePage(n);
                    continue;
                }
                ENG_ASSERT(n != parent, "a virtual texture node to merge has its parent queued already");
                kept.push_back(n);
            }
            nextAllLeaves = std::move(kept);
            if (!queued(nextAllLeaves, parent)) {
                SetLeavesNode(parent);
                ++curFrameOperaionCount;
            }
            parent->pageIndex = pages.SetPhysicePage(mat_blend, parent);
            parent->parentMerged = false;
            return;
        }
    } else {
        const bool near = d <= static_cast<float>(size) || IfPosInside(target);
        // Sides are lodLevel0Size times a power of two, so halving ends exactly at lodLevel0Size:
        // with the defaults 8, 4, 2, and a leaf of 2 stays.
        if (near && size > tree->lodLevel0Size) {
            DoSplit();
            ++curFrameOperaionCount;
            return;
        }
    }
    ENG_ASSERT(!queued(nextAllLeaves, this), "a virtual texture node queued twice as a leaf");
    nextAllLeaves.push_back(this);
}

void RVT_Node::DoSplit() {
    RVT_Page& pages = tree->pages;
    const auto& mat_blend = tree->mat_blend;
    const int lodLevel0Size = tree->lodLevel0Size;
    pages.ReleasePhysicePage(this);
    // Merged children are kept, not deleted: a second split reuses them, and node pointers such as
    // the keys of LogTextDic stay valid until the root is reset.
    if (children.size() == 4) {
        for (auto& c : children) {
            c->parentMerged = false;
            SetLeavesNode(c.get());
            c->pageIndex = pages.SetPhysicePage(mat_blend, c.get());
        }
        return;
    }
    children.clear();
    // Child centres lie a quarter of the side away on both axes. For size 8 and lodLevel0Size 2, q
    // is 2, the children have side 4 and their level is log2(4 / 2) = 1; the smallest leaves are
    // level 0.
    const float q = static_cast<float>(size) / 4.f;
    const int half = size / 2;
    const int level = lodLevel0Size > 0 && half >= lodLevel0Size
                          ? static_cast<int>(std::floor(std::log2(static_cast<double>(half / lodLevel0Size))))
                          : 0;
    for (const glm::vec2 o : {glm::vec2(-q, q), glm::vec2(q, q), glm::vec2(-q, -q), glm::vec2(q, -q)}) {
        auto c = std::make_unique<RVT_Node>();
        c->size = half;
        c->pos = pos + o;
        c->parent = this;
        c->tree = tree;
        c->lodLevel = level;
        children.push_back(std::move(c));
    }
    for (auto& c : children) SetLeavesNode(c.get());
    for (auto& c : children) c->pageIndex = pages.SetPhysicePage(mat_blend, c.get());
}

void RVT_Page::Reset() {
    currentPageCount = pageSize = 0;
    pageArray.reset();
    tempTex2D.reset();
    uselessPage.clear();
    pageUseDic.clear();
}

void RVT_Page::ResetPageInfo(int pageCount, int width) {
    pageCount = std::clamp(pageCount, 0, 2048);
    width = std::clamp(width, 1, 2048);
    // The page array as a whole is held to 256 MiB: past it, as many pages as fit.
    constexpr int64_t kMaxArrayBytes = int64_t{256} << 20;
    // Four bytes a texel: at width 2048 a page takes 16 MiB, so 16 pages fit; at the default 128
    // it takes 64 KiB and even 2048 pages stay under the limit.
    const int64_t pageBytes = int64_t{width} * width * 4;
    if (pageBytes * pageCount > kMaxArrayBytes) {
        const int fits = static_cast<int>(std::max<int64_t>(1, kMaxArrayBytes / pageBytes));
        eng::logError("RVT: {} pages of {} x {} are more than {} bytes; {} pages are made", pageCount, width, width, kMaxArrayBytes, fits);
        pageCount = fits;
    }
    // A count of 0 still makes an array of one layer; the free list below then stays empty and
    // each request falls back to page 0.
    pageArray = eng::Texture::createArray(width, width, std::max(1, pageCount), eng::TextureFormat::RGBA8, "pageArray");
    tempTex2D = std::make_shared<eng::RenderTarget>(width, width, eng::TextureFormat::RGBA8, std::nullopt, "rvtPage");
    currentPageCount = pageCount;
    pageSize = width;
    pageUseDic.clear();
    uselessPage.clear();
    for (int i = 0; i < pageCount; ++i) uselessPage.push_back(i);
}

int RVT_Page::SetPhysicePage(const std::shared_ptr<eng::Material>& material, RVT_Node* node) {
    // The fallback takes nothing from the pool: the caller is given page 0 without being listed in
    // pageUseDic as its owner. ReleasePhysicePage relies on that to tell borrowers from owners.
    if (uselessPage.empty() || !material || !node) {
        eng::logError("物理内存页不足！");
        return 0;
    }
    const int index = uselessPage.front();
    uselessPage.pop_front();
    if (pageUseDic.count(index)) eng::logError("出现重复页签---{}", index);
    else pageUseDic[index] = node;
    const int mapSize = node->tree ? node->tree->maxSize : 1;
    const float s = static_cast<float>(node->size), m = static_cast<float>(std::max(1, mapSize));
    // The leaf's lower corner and its side as fractions of the map. On a map of 8, a leaf of size
    // 4 centred at (2, -2) gives x = (2 - 2) / 8 + 0.5 = 0.5, y = (-2 - 2) / 8 + 0.5 = 0 and side
    // 0.5.
    const glm::vec4 blendST((node->pos.x - s / 2.f) / m + 0.5f, (node->pos.y - s / 2.f) / m + 0.5f, s / m, 0.f);
    // The page is drawn with a copy, so the shared material keeps its values.
    eng::Material copy(*material);
    copy.setVector("blendST", blendST);
    // Without a renderer or device the page is still handed out, just not drawn, so the tree works
    // the same. A page is drawn when it is given to a leaf and is not refreshed while the leaf
    // keeps it.
    if (eng::Renderer* r = eng::Renderer::instance(); r && tempTex2D && pageArray && eng::Device::ready()) {
        r->blitTexture(eng::Texture::builtin("black").get(), tempTex2D.get(), &copy, 0);
        pageArray->copyToLayer(*tempTex2D->colorTexture(), index);
    }
    return index;
}

void RVT_Page::ReleasePhysicePage(RVT_Node* node) {
    if (!node) return;
    const int key = node->pageIndex;
    // Cleared before the checks, so the node forgets its page on every path out and a repeated
    // release cannot name a page that has a new owner by then, unless that is page 0, which the
    // owner test below covers.
    node->pageIndex = 0;
    auto it = pageUseDic.find(key);
    if (it == pageUseDic.end()) {
        eng::logError("释放了未被记录的页签---{}", key);
    } else if (it->second != node) {
        // A node that fell back to page 0 shows another leaf's page: that page stays its owner's.
        return;
    } else {
        pageUseDic.erase(it);
    }
    // Guards the free list: an index outside the pool or one already free is not added, or two
    // leaves could be given the same page.
    if (key >= 0 && key < currentPageCount && std::find(uselessPage.begin(), uselessPage.end(), key) == uselessPage.end())
        uselessPage.push_back(key);
}

void RVT_Page::Apply(const std::function<void(const std::shared_ptr<eng::Texture>&)>& callback) const {
    if (callback) callback(pageArray);
}

float RVT::lookupSide() const {
    // (a side set in code may be anything: no NaN or huge value reaches an int or a buffer size)
    return vrt_size >= 0.f ? std::min(vrt_size, kMaxLookupSide) : 0.f;
}

size_t RVT::lookupCells() const {
    const size_t side = static_cast<size_t>(lookupSide());
    return std::max<size_t>(512 * 512, side * side);
}

void RVT::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    // Every size is held to what the memory and an int can take: one outside is logged and the
    // value held so far (the default) is kept. The lookup grid is vrt_size squared cells of 16
    // bytes; the largest map side is lodLevel0Size << mapSizePow.
    f.getInRange("frameOperationCount", frameOperationCount, 0, kMaxFrameOperations);
    f.get("ifDrawDizmos", ifDrawDizmos);
    f.get("ifUseFeedBack", ifUseFeedBack);
    f.getInRange("lodLevel0Size", lodLevel0Size, 1, kMaxLodLevel0Size);
    // At both limits the map side is 65536 * 4096 = 2^28, which an int still holds.
    f.getInRange("mapSizePow", mapSizePow, 0, kMaxMapSizePow);
    f.getInRange("physicPageWidth", physicPageWidth, 1, kMaxPageWidth);
    f.getInRange("physicPageSize", physicPageSize, 0, kMaxPageCount);
    f.getInRange("vrt_size", vrt_size, 1.f, kMaxLookupSide);
    std::vector<std::string> mats;
    if (f.get("targetMaterialList", mats))
        for (auto& m : mats)
            if (auto mat = eng::Material::load(m)) targetMaterialList.push_back(mat);
    std::string blend;
    if (f.get("mat_blend", blend) && !blend.empty()) mat_blend = eng::Material::load(blend);
    if (const nlohmann::json* r = f.find("pageLogText")) pageLogText = ctx.component<eng::ui::WorldText>(*r);
    f.get("textRotation", textRotation);
    f.get("textScale", textScale);
}

void RVT::onEnable() {
    curFrame = 0;
    // The old tree goes before the pool it used is filled again, and its labels with it.
    destroyLabels();
    rootNode.reset();
    tree.ResetShared();
    tree.mat_blend = mat_blend;
    tree.pages.ResetPageInfo(physicPageSize, physicPageWidth);
    tree.maxSize = maxSize();
    tree.lodLevel0Size = lodLevel0Size;
    m_buildPageShader = eng::ComputeShader::load("RVT_BuildPage");
    rootNode = RVT_Node::CreateRoot(tree, maxSize());
}

void RVT::onDisable() {
    // The shared compute shader, the shader globals and the terrain materials outlive the room:
    // what they were given goes with it, or the lookup and the pages would stay for good.
    if (m_buildPageShader) {
        m_buildPageShader->SetBuffer(m_buildPageShaderIndex, "pageIndexBuffer", nullptr);
        m_buildPageShader->SetBuffer(m_buildPageShaderIndex, "rvt_nodeBuffer", nullptr);
    }
    // (another virtual texture sets its own again in its next update)
    eng::ShaderGlobals::setBuffer("pageIndexBuffer", nullptr);
    for (auto& m : targetMaterialList) {
        if (!m) continue;
        m->setTexture("pageArray", nullptr);
        m->setBuffer("pageIndexBuffer", nullptr);
    }
    pageIndexBuffer.reset();
    rvt_nodeBuffer.reset();
}

void RVT::update() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !rootNode) return;
    ++curFrame;
    tree.lodLevel0Size = lodLevel0Size;
    RVT_Node::UpdateRVT(rootNode.get(), cam->position(), frameOperationCount);
    const std::vector<RVT_PhysicPage> leaves = tree.currentAllLeavesArray();
    if (m_buildPageShader) {
        m_buildPageShaderIndex = m_buildPageShader->FindKernel("BuildPageBuffer");
        // The lookup and the leaf records live as long as the component: the leaves cover the
        // whole map, so every cell is written again each frame and nothing needs zeroing.
        const size_t lookupBytes = lookupCells() * 16;
        // Rebuilt only when vrt_size changes the cell count: at 16 bytes a cell it takes 4 MiB up
        // to a side of 512 and 16 MiB at 1024.
        if (!pageIndexBuffer || pageIndexBuffer->size() != lookupBytes)
            pageIndexBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, lookupBytes, "pageIndexBuffer");
        m_buildPageShader->SetBuffer(m_buildPageShaderIndex, "pageIndexBuffer", pageIndexBuffer);
        if (!rvt_nodeBuffer)
            rvt_nodeBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, leaves.size() * 16, "rvt_nodeBuffer");
        rvt_nodeBuffer->setData(leaves.data(), leaves.size() * 16);
        m_buildPageShader->SetBuffer(m_buildPageShaderIndex, "rvt_nodeBuffer", rvt_nodeBuffer);
        m_buildPageShader->SetInt("pageCount", static_cast<int>(leaves.size()));
        m_buildPageShader->SetInt("pageBufferSize", static_cast<int>(lookupSide()));
        m_buildPageShader->SetVector("mapCenter", glm::vec4(0.f, 0.f, 0.f, static_cast<float>(maxSize())));
        m_buildPageShader->Dispatch(m_buildPageShaderIndex, static_cast<int>(leaves.size()) / 64 + 1, 1, 1);
        eng::ShaderGlobals::setFloat("vrt_size", lookupSide());
        eng::ShaderGlobals::setBuffer("pageIndexBuffer", pageIndexBuffer);
    }
    for (auto& m : targetMaterialList) {
        m->setTexture("pageArray", tree.pages.pageArray);
        if (pageIndexBuffer) m->setBuffer("pageIndexBuffer", pageIndexBuffer);
        m->setFloat("mapSize", static_cast<float>(maxSize()));
    }
    UpdateTextTips();
}

eng::ui::WorldText* RVT::makeLabel() const {
    eng::ui::WorldText* look = pageLogText.get();
    if (!look) return nullptr;
    eng::Object* o = eng::Object::create(look->object()->name(), object());
    auto* t = o->addComponent<eng::ui::WorldText>();
    t->copyStyle(*look);
    return t;
}

void RVT::showLabel(eng::ui::WorldText& label, int page, glm::vec2 at, float pageSize) const {
    label.setText(std::to_string(page));
    eng::Transform& t = label.transform();
    t.setPosition({at.x, transform().position().y + 1.f, at.y});
    t.setRotation(eng::eulerDegrees(textRotation));
    t.setLocalScale(textScale * pageSize / 2.f);
    if (!label.object()->activeSelf()) label.object()->setActive(true);
}

// Collects the labels in use this frame, then hides the rest. With ifDrawDizmos off nothing is
// collected, so all are hidden, and switching ifUseFeedBack hides the other set the same way.
void RVT::UpdateTextTips() {
    std::vector<eng::ui::WorldText*> shown;
    if (ifDrawDizmos) {
        if (ifUseFeedBack) {
            // The records as the lookup kernel read them.
            std::vector<RVT_PhysicPage> records(tree.currentAllLeaves.size());
            if (!rvt_nodeBuffer || records.empty() || !rvt_nodeBuffer->read(records.data(), records.size() * sizeof(RVT_PhysicPage)))
                records.clear();
            for (size_t i = 0; i < records.size(); ++i) {
                // Feedback labels belong to a position in the list, not to a node, so a label can
                // move to another leaf between frames. A slot without a label is skipped, not
                // tried again.
                if (i >= feedbackList.size()) feedbackList.emplace_back(makeLabel());
                eng::ui::WorldText* label = feedbackList[i].get();
                if (!label) continue;
                const RVT_PhysicPage& r = records[i];
                showLabel(*label, r.index, {r.worldPos[0], r.worldPos[1]}, r.pageSize);
                shown.push_back(label);
            }
        } else {
            for (const RVT_Node* n : tree.currentAllLeaves) {
                auto& ref = LogTextDic[n];
                if (!ref) ref = makeLabel();
                if (eng::ui::WorldText* label = ref.get()) {
                    showLabel(*label, n->pageIndex, n->pos, static_cast<float>(n->size));
                    shown.push_back(label);
                }
            }
        }
    }
    auto hide = [&](eng::ui::WorldText* label) {
        if (label && label->object()->activeSelf() && std::find(shown.begin(), shown.end(), label) == shown.end())
            label->object()->setActive(false);
    };
    for (auto& l : feedbackList) hide(l.get());
    for (auto& [node, l] : LogTextDic) hide(l.get());
}

// LogTextDic is keyed by node address, so it is emptied along with the tree: a new node at an old
// address would otherwise take over a stale label.
void RVT::destroyLabels() {
    for (auto& l : feedbackList)
        if (l) eng::Object::destroy(l->object());
    for (auto& [node, l] : LogTextDic)
        if (l) eng::Object::destroy(l->object());
    feedbackList.clear();
    LogTextDic.clear();
}

void RVT::DrawGizmos() const {
    if (!ifDrawDizmos || !rootNode || !eng::Camera::main()) return;
    for (RVT_Node* n : tree.currentAllLeaves) {
        const float h = 0.95f * static_cast<float>(n->size) * 0.5f;
        // Page 0 is full red and page 9 a tenth of it. A queued leaf has an index of 0 or more, so
        // the divisor is never 0.
        const glm::vec4 c(1.f / static_cast<float>(n->pageIndex + 1), 0.f, 0.f, 1.f);
        const glm::vec3 p(n->pos.x, 0.f, n->pos.y);
        eng::DebugLines::add(p + glm::vec3(-h, 0, -h), p + glm::vec3(h, 0, -h), c);
        eng::DebugLines::add(p + glm::vec3(h, 0, -h), p + glm::vec3(h, 0, h), c);
        eng::DebugLines::add(p + glm::vec3(h, 0, h), p + glm::vec3(-h, 0, h), c);
        eng::DebugLines::add(p + glm::vec3(-h, 0, h), p + glm::vec3(-h, 0, -h), c);
    }
}
