#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/WorldText.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"
#include "world/vt/RVT.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>

using namespace eng;

namespace {
template <typename Base>
class VirtualTextureFixture : public Base {
protected:
    RVT* rvt(int pages = 96, const glm::vec3& cameraAt = {1, 5, 1}) {
        Object* camObject = Object::create("Main Camera");
        camObject->transform().setPosition(cameraAt);
        cam = camObject->addComponent<Camera>();
        Object* o = Object::create("RVT");
        o->setActive(false);
        auto* r = o->addComponent<RVT>();
        r->physicPageSize = pages;
        r->physicPageWidth = 16;
        r->mat_blend = Material::load("World/Materials/RVTBlend");
        o->setActive(true);
        return r;
    }
    Camera* cam = nullptr;
};
using VirtualTextureTest = VirtualTextureFixture<testing_support::EngineFixture>;
using VirtualTextureGpuTest = VirtualTextureFixture<testing_support::GfxFixture>;
} // namespace

// An 8 x 8 map with the camera at (1, 1): the root splits, then three quarters split into
// leaves of 2 while the far quarter (-2, -2) stays: 13 leaves with 13 pages, and no change after.
TEST_F(VirtualTextureTest, TheTreeSettlesAtThirteenLeaves) {
    RVT* r = rvt();
    EXPECT_EQ(r->maxSize(), 8);
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 1u);
    EXPECT_EQ(r->rootNode->pageIndex, 0);
    r->update();
    ASSERT_EQ(r->rootNode->children.size(), 4u);
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 4u);
    EXPECT_EQ(r->rootNode->children[0]->pos, glm::vec2(-2, 2));
    EXPECT_EQ(r->rootNode->children[3]->pos, glm::vec2(2, -2));
    r->update();
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 13u);
    EXPECT_EQ(r->tree.pages.UsedCount(), 13);
    EXPECT_TRUE(r->rootNode->children[2]->children.empty());  // (-2, -2)
    r->update();
    r->update();
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 13u);
    // Every leaf owns its own page.
    std::set<int> pages;
    for (RVT_Node* n : r->tree.currentAllLeaves) pages.insert(n->pageIndex);
    EXPECT_EQ(pages.size(), 13u);
    // One lookup dispatch a frame: leaves / 64 + 1 groups.
    ASSERT_TRUE(r->m_buildPageShader);
    EXPECT_EQ(r->m_buildPageShader->dispatches.back().groups.x, 1);
    EXPECT_EQ(r->pageIndexBuffer->size(), 512u * 512u * 16u);
    // The lookup and the leaf records are kept from frame to frame, not made anew.
    const GpuBuffer* lookup = r->pageIndexBuffer.get();
    const GpuBuffer* records = r->rvt_nodeBuffer.get();
    r->update();
    EXPECT_EQ(r->pageIndexBuffer.get(), lookup);
    EXPECT_EQ(r->rvt_nodeBuffer.get(), records);
}

// Far away the leaves merge back (all four siblings in one frame); coming back, a parent takes
// its old four children again.
TEST_F(VirtualTextureTest, MergesFarAwayAndRegainsTheOldChildren) {
    RVT* r = rvt();
    for (int i = 0; i < 3; ++i) r->update();
    RVT_Node* quarter = r->rootNode->children[1].get();
    const RVT_Node* grandChild = quarter->children[0].get();
    cam->object()->transform().setPosition({200, 5, 200});
    for (int i = 0; i < 6; ++i) r->update();
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 1u);
    EXPECT_EQ(r->tree.currentAllLeaves.front(), r->rootNode.get());
    EXPECT_EQ(r->tree.pages.UsedCount(), 1);
    cam->object()->transform().setPosition({1, 5, 1});
    for (int i = 0; i < 3; ++i) r->update();
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 13u);
    EXPECT_EQ(r->rootNode->children[1].get(), quarter);
    EXPECT_EQ(quarter->children[0].get(), grandChild);
}

// At most frameOperationCount splits and merges a frame.
TEST_F(VirtualTextureTest, TheBudgetBoundsAFramesWork) {
    RVT* r = rvt();
    r->frameOperationCount = 1;
    r->update();
    r->update();
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 7u);  // one quarter split
    r->update();
    r->update();
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 13u);
}

// A pool too small: the message, page 0 for the rest, and the tree still changes; page 0 stays
// with its owner when a node that fell back to it is released.
TEST_F(VirtualTextureTest, AnExhaustedPoolFallsBackToPageZero) {
    RVT* r = rvt(6);
    r->update();
    LogCapture log;
    r->update();
    EXPECT_TRUE(log.contains(LogLevel::Error, "物理内存页不足！"));
    EXPECT_EQ(r->tree.currentAllLeaves.size(), 13u);
    EXPECT_EQ(r->tree.pages.UsedCount(), 6);
    int fallbacks = 0;
    for (RVT_Node* n : r->tree.currentAllLeaves) fallbacks += n->pageIndex == 0;
    EXPECT_GT(fallbacks, 1);
    RVT_Node* owner = r->tree.pages.pageUseDic.count(0) ? r->tree.pages.pageUseDic[0] : nullptr;
    ASSERT_TRUE(owner);
    for (RVT_Node* n : r->tree.currentAllLeaves)
        if (n != owner && n->pageIndex == 0) {
            r->tree.pages.ReleasePhysicePage(n);
            break;
        }
    EXPECT_EQ(r->tree.pages.pageUseDic[0], owner);
    EXPECT_EQ(std::count(r->tree.pages.uselessPage.begin(), r->tree.pages.uselessPage.end(), 0), 0);
    // A page released that was never given out is logged.
    RVT_Node stray;
    stray.pageIndex = 5000;
    r->tree.pages.ReleasePhysicePage(&stray);
    EXPECT_TRUE(log.contains(LogLevel::Error, "释放了未被记录的页签---5000"));
}

// A lookup side above 512 gets a buffer big enough for its cells.
TEST_F(VirtualTextureTest, TheLookupFitsItsSide) {
    RVT r;
    EXPECT_EQ(r.lookupCells(), 512u * 512u);
    r.vrt_size = 1024.f;
    EXPECT_EQ(r.lookupCells(), 1024u * 1024u);
}

// Sizes from a template are held to their ranges: one outside is logged and the default kept
// (a lookup side of 8192 would make a 1 GiB buffer; 1e38 does not fit an int).
TEST_F(VirtualTextureTest, SizesOutsideTheirRangesKeepTheDefaults) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    const Case cases[] = {{"vrt_size", 8192}, {"vrt_size", 1e38}, {"vrt_size", -1},       {"vrt_size", 0},
                          {"physicPageWidth", 1 << 20}, {"physicPageSize", -3}, {"physicPageSize", 100000},
                          {"lodLevel0Size", 1 << 30}, {"lodLevel0Size", 0}, {"mapSizePow", 40},
                          {"frameOperationCount", -1}, {"frameOperationCount", 1 << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.dump());
        Object* o = Object::create("RVT");
        o->setActive(false);
        auto* r = o->addComponent<RVT>();
        const RVT defaults;
        LogCapture log;
        TemplateContext ctx(o);
        r->load({{c.field, c.value}}, ctx);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.field) || log.contains(LogLevel::Error, c.field));
        EXPECT_EQ(r->vrt_size, defaults.vrt_size);
        EXPECT_EQ(r->lookupCells(), 512u * 512u);
        EXPECT_EQ(r->physicPageWidth, defaults.physicPageWidth);
        EXPECT_EQ(r->physicPageSize, defaults.physicPageSize);
        EXPECT_EQ(r->lodLevel0Size, defaults.lodLevel0Size);
        EXPECT_EQ(r->mapSizePow, defaults.mapSizePow);
        EXPECT_EQ(r->frameOperationCount, defaults.frameOperationCount);
        Object::destroyImmediate(o);
    }
    // In range they are taken as they stand.
    Object* o = Object::create("RVT");
    o->setActive(false);
    auto* r = o->addComponent<RVT>();
    TemplateContext ctx(o);
    r->load({{"vrt_size", 1024}, {"physicPageWidth", 64}, {"lodLevel0Size", 10}, {"mapSizePow", 4}}, ctx);
    EXPECT_EQ(r->vrt_size, 1024.f);
    EXPECT_EQ(r->lookupCells(), 1024u * 1024u);
    EXPECT_EQ(r->physicPageWidth, 64);
    EXPECT_EQ(r->maxSize(), 160);
    // A side set in code past the range is held to it.
    r->vrt_size = 1e38f;
    EXPECT_EQ(r->lookupCells(), 1024u * 1024u);
}

// On the GPU: pages are drawn into the array's layers, and the lookup cell under the camera
// names the camera's leaf.
TEST_F(VirtualTextureGpuTest, PagesAndTheLookupOnTheGpu) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    RVT* r = rvt();
    r->vrt_size = 64.f;
    for (int i = 0; i < 3; ++i) r->update();
    auto& page = r->tree.pages;
    ASSERT_TRUE(page.pageArray);
    EXPECT_EQ(page.pageArray->layers(), 96);
    const Image layer = page.pageArray->readLayer(r->tree.currentAllLeaves.front()->pageIndex);
    EXPECT_GT(layer.at(8, 8).g, 40);  // grass or dirt, not the cleared black
    // The camera (1, 1) is in the leaf of size 2 at (1, 1): cell of uv (9/16, 9/16).
    const int side = 64, cx = static_cast<int>(9.f / 16.f * side), cz = cx;
    glm::vec4 cell;
    ASSERT_TRUE(r->pageIndexBuffer->read(&cell, 16, static_cast<size_t>(cz * side + cx) * 16));
    EXPECT_EQ(cell.y, 0.f);
    EXPECT_EQ(cell.z, 0.f);
    EXPECT_EQ(cell.w, 2.f);
    RVT_Node* leaf = nullptr;
    for (RVT_Node* n : r->tree.currentAllLeaves)
        if (n->pos == glm::vec2(1, 1)) leaf = n;
    ASSERT_TRUE(leaf);
    EXPECT_EQ(static_cast<int>(cell.x), leaf->pageIndex);
}

// Two virtual textures keep their own trees and pools: the second made leaves the first's
// leaves alone, and destroying it leaves the first with none of its nodes.
TEST_F(VirtualTextureTest, TwoVirtualTexturesKeepTheirOwnTrees) {
    RVT* first = rvt();
    for (int i = 0; i < 3; ++i) first->update();
    ASSERT_EQ(first->tree.currentAllLeaves.size(), 13u);
    RVT* second = rvt();
    EXPECT_EQ(first->tree.currentAllLeaves.size(), 13u);
    EXPECT_EQ(second->tree.currentAllLeaves.size(), 1u);
    for (int i = 0; i < 3; ++i) second->update();
    EXPECT_EQ(first->tree.pages.UsedCount(), 13);
    EXPECT_EQ(second->tree.pages.UsedCount(), 13);
    Object::destroy(second->object());
    frames(1);
    for (int i = 0; i < 3; ++i) first->update();
    EXPECT_EQ(first->tree.currentAllLeaves.size(), 13u);
    for (RVT_Node* n : first->tree.currentAllLeaves) {
        EXPECT_EQ(n->tree, &first->tree);
        const RVT_Node* top = n;
        while (top->parent) top = top->parent;
        EXPECT_EQ(top, first->rootNode.get());
    }
}

// Every leaf shows its page index on a label above its centre, lying flat and scaled by the
// page's size: from the records read back from the GPU, or from the tree; none when off.
TEST_F(VirtualTextureGpuTest, EveryLeafShowsItsPageOnALabel) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    RVT* r = rvt();
    auto* look = Object::create("PageLabel")->addComponent<ui::WorldText>();
    look->setColor({1.f, 1.f, 0.f, 1.f});
    look->setHeight(0.8f);
    look->setText("label");
    look->object()->setActive(false);
    r->pageLogText = look;
    cam->transform().setPosition({1.f, 7.f, 1.f});
    cam->transform().lookAlong({0.f, -1.f, 0.f}, {0.f, 0.f, 1.f});
    cam->clearColor = {0.f, 0.f, 0.f, 1.f};
    // Yellow pixels within a unit of a world point on the ground.
    auto yellowAround = [&](glm::vec2 at) {
        const Image img = Renderer::instance()->readScreen();
        const glm::vec3 a = cam->worldToScreenPoint({at.x - 1.f, 1.f, at.y - 1.f});
        const glm::vec3 b = cam->worldToScreenPoint({at.x + 1.f, 1.f, at.y + 1.f});
        int n = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x <= static_cast<int>(std::max(a.x, b.x)); ++x) {
                if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
                const glm::vec4 c = img.color(x, y);
                n += c.r > 0.5f && c.g > 0.5f && c.b < 0.3f;
            }
        return n;
    };

    frames(4);
    ASSERT_EQ(r->tree.currentAllLeaves.size(), 13u);
    ASSERT_EQ(r->feedbackList.size(), 13u);
    EXPECT_TRUE(r->LogTextDic.empty());
    for (size_t i = 0; i < 13; ++i) {
        const RVT_Node* n = r->tree.currentAllLeaves[i];
        ui::WorldText* label = r->feedbackList[i].get();
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->object()->activeInHierarchy());
        EXPECT_EQ(label->text(), std::to_string(n->pageIndex));
        EXPECT_EQ(label->object()->parent(), r->object());
        testing_support::expectNear(label->transform().position(), {n->pos.x, 1.f, n->pos.y});
        testing_support::expectNear(label->transform().lossyScale(), glm::vec3(static_cast<float>(n->size) / 2.f));
        EXPECT_EQ(label->color(), look->color());
    }
    testing_support::expectNear(r->feedbackList[0]->transform().up(), {0.f, 0.f, 1.f});
    EXPECT_GT(yellowAround({-2.f, -2.f}), 10);  // the far quarter's label
    EXPECT_GT(yellowAround({1.f, 1.f}), 10);

    // From the tree: the read-back labels go, the tree's own show.
    r->ifUseFeedBack = false;
    frames(2);
    EXPECT_EQ(r->LogTextDic.size(), 13u);
    for (auto& l : r->feedbackList) EXPECT_FALSE(l->object()->activeSelf());
    EXPECT_GT(yellowAround({-2.f, -2.f}), 10);

    r->ifDrawDizmos = false;
    frames(2);
    EXPECT_EQ(yellowAround({-2.f, -2.f}), 0);
    EXPECT_EQ(yellowAround({1.f, 1.f}), 0);
}

// The developer scene of page labels: its virtual texture copies the scene's label look.
TEST_F(VirtualTextureGpuTest, TheDeveloperSceneShowsPageLabels) {
    if (!Device::ready()) GTEST_SKIP() << "no GL context";
    Object* camObject = Object::create("Main Camera");
    camObject->transform().setPosition({1.f, 12.f, 1.f});
    camObject->addComponent<Camera>();
    Object* scene = Templates::instantiate("Scenes/DevPageLabels");
    ASSERT_TRUE(scene);
    frames(4);
    RVT* r = scene->findChild("VirtualTexture")->getComponent<RVT>();
    ASSERT_TRUE(r && r->pageLogText);
    ASSERT_FALSE(r->feedbackList.empty());
    ASSERT_TRUE(r->feedbackList[0]);
    EXPECT_TRUE(r->feedbackList[0]->object()->activeInHierarchy());
    EXPECT_EQ(r->feedbackList[0]->color(), r->pageLogText->color());
    EXPECT_FALSE(r->feedbackList[0]->mesh()->indices().empty());
}
