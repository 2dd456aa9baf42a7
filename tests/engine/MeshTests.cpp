/*
 * Checks mesh building, colour reading, camera projection, PNG output and the graphics components
 * that templates set up. Shapes described in JSON go through MeshBuilder::addShape() and come out
 * of build() as a mesh whose size, normals and winding are measured triangle by triangle. The
 * camera tests send world points to the screen and back, so projection and its inverse have to
 * agree. The template test writes a material and an object tree to the data folder, instantiates
 * the tree and reads the fields back from the components.
 */
#include "engine/base/Paths.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Template.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/object/Object.h"
#include "engine/resource/Fields.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

using namespace eng;

namespace {
class MeshTest : public testing_support::EngineFixture {};

// Gives the largest component by magnitude: (-3, 1, 2) gives 3.
float maxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
} // namespace

// Culling, lighting and outlines all rely on faces winding clockwise seen from outside.
TEST_F(MeshTest, EveryShapeFacesOutwardsAndFillsItsSize) {
    // Each entry states its size, because the loop reads j["size"] to compare it with the bounds
    // of the mesh.
    const char* shapes[] = {
        R"({"shape": "box", "size": [1, 2, 3]})",
        R"({"shape": "cylinder", "size": [1, 2, 1], "segments": 6})",
        R"({"shape": "cylinder", "size": [1, 2, 1], "top": 0.5})",
        R"({"shape": "cone", "size": [2, 1, 2]})",
        R"({"shape": "sphere", "size": [1, 1, 1], "segments": 10})",
        R"({"shape": "capsule", "size": [0.5, 2, 0.5]})",
        R"({"shape": "wedge", "size": [1, 1, 2]})",
    };
    for (const char* s : shapes) {
        auto j = nlohmann::json::parse(s);
        MeshBuilder b;
        std::string why;
        ASSERT_TRUE(b.addShape(j, &why)) << s << ": " << why;
        auto mesh = b.build("m");
        ASSERT_GT(mesh->triangleCount(), 3u) << s;
        // Round shapes are polygons inside their size, touching it on at least one axis.
        glm::vec3 size(j["size"][0], j["size"][1], j["size"][2]);
        // The smallest gap must be zero within a thousandth: below that the shape sticks out of
        // its size, above it no axis is touched. The largest gap allows for flat sides. A regular
        // hexagon 1 wide across its corners is about 0.87 across its flats, a gap of 0.13, while
        // the limit for the six-sided cylinder of height 2 is 0.15 * 2 = 0.3.
        glm::vec3 gap = size - mesh->bounds().size();
        EXPECT_GT(std::min({gap.x, gap.y, gap.z}), -1e-3f) << s;
        EXPECT_LT(std::min({gap.x, gap.y, gap.z}), 1e-3f) << s;
        EXPECT_LT(maxAbs(gap), 0.15f * maxAbs(size)) << s;
        const auto& v = mesh->vertices();
        glm::vec3 centre(0.f);  // inside: the shapes are convex
        for (auto& x : v) centre += x.position / static_cast<float>(v.size());
        const auto& idx = mesh->indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vertex &a = v[idx[i]], &b2 = v[idx[i + 1]], &c = v[idx[i + 2]];
            // The cross product follows the order of the indices, so it flips when the winding
            // does. A dot product above 0.999 allows about 2.6 degrees between it and the stored
            // normal, so round shapes need flat facets rather than smoothed normals.
            glm::vec3 n = glm::normalize(glm::cross(b2.position - a.position, c.position - a.position));
            EXPECT_GT(glm::dot(n, a.normal), 0.999f) << s;
            // Agreement with the stored normal is not enough, since both could point inwards. The
            // direction from the centre of the shape to the middle of the triangle settles which
            // side is outside.
            glm::vec3 mid = (a.position + b2.position + c.position) / 3.f;
            EXPECT_GT(glm::dot(n, mid - centre), 0.f) << s << " triangle " << i / 3;
        }
    }
}

TEST_F(MeshTest, OffsetRotatedAndMirroredShapesKeepTheirFrontOutside) {
    MeshBuilder b;
    ASSERT_TRUE(b.addShape(nlohmann::json::parse(R"({"shape": "box", "offset": [2, 0, 0], "rotation": [0, 45, 0]})")));
    // A scale of -1 on x mirrors the shape, which turns the winding of its triangles around unless
    // the builder makes up for it. The transform applies to what is added afterwards; the first
    // box stays at x = 2.
    b.setTransform(glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)));
    b.box(glm::vec3(1.f), glm::vec4(1.f));
    auto mesh = b.build("m");
    for (size_t i = 0; i < mesh->indices().size(); i += 3) {
        const auto& v = mesh->vertices();
        const Vertex& a = v[mesh->indices()[i]];
        // The two boxes share one mesh and are told apart by x. The mirrored box has side 1 around
        // the origin and so ends at 0.5, while the other one lies around x = 2.
        glm::vec3 centre = a.position.x > 0.5f ? glm::vec3(2.f, 0.f, 0.f) : glm::vec3(0.f);
        EXPECT_GT(glm::dot(a.normal, a.position - centre), 0.f);
    }
}

TEST_F(MeshTest, MalformedShapesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"shape": "torus"})", "unknown shape 'torus'"},
        {R"({"shape": "box", "size": [1, 2]})", "bad size"},
        {R"({"shape": "box", "color": "red"})", "bad color"},
        {R"({"shape": "box", "color": "#12345g"})", "bad color"},
        {R"({"shape": "sphere", "segments": 2.5})", "bad segments"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0]]})", "list of triangles"},
        {R"([1])", "must be an object"},
    };
    // A refused shape must leave the builder empty, not half filled, so the vertex count is
    // checked as well as the reason. The vertex list fails because two points do not make up whole
    // triangles.
    for (auto& c : cases) {
        MeshBuilder b;
        std::string why;
        EXPECT_FALSE(b.addShape(nlohmann::json::parse(c.json), &why)) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " -> " << why;
        EXPECT_EQ(b.vertexCount(), 0u);
    }
}

TEST_F(MeshTest, ColoursReadFromHexAndLists) {
    glm::vec4 c;
    // Hex pairs are divided by 255, so 80 becomes 128 / 255. Alpha is 1 when the fourth pair or
    // the fourth list entry is left out, and the three-digit short form is refused.
    ASSERT_TRUE(readColor(nlohmann::json("#ff8000"), c));
    EXPECT_NEAR(c.g, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(c.a, 1.f);
    ASSERT_TRUE(readColor(nlohmann::json("#00000080"), c));
    EXPECT_NEAR(c.a, 128.f / 255.f, 1e-6f);
    ASSERT_TRUE(readColor(nlohmann::json::parse("[0.5, 0.25, 1]"), c));
    EXPECT_EQ(c, glm::vec4(0.5f, 0.25f, 1.f, 1.f));
    EXPECT_FALSE(readColor(nlohmann::json("#fff"), c));
}

TEST_F(MeshTest, CameraProjectsLeftHandedAndRaysComeBack) {
    auto* cam = Object::create("Cam")->addComponent<Camera>();
    cam->transform().setPosition({0.f, 2.f, -5.f});
    const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
    // The camera stands at z = -5 and looks along +z, so a point at z = 5 lies in the middle of
    // the screen at depth 10. The z of a screen point is a distance in world units, not a 0 to 1
    // depth value.
    glm::vec3 ahead = cam->worldToScreenPoint({0.f, 2.f, 5.f});
    EXPECT_NEAR(ahead.x, w / 2.f, 1e-3f);
    EXPECT_NEAR(ahead.y, h / 2.f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.f, 1e-4f);
    // +x is to the right of the screen and +y up; a point behind has a negative depth.
    EXPECT_GT(cam->worldToScreenPoint({1.f, 2.f, 5.f}).x, w / 2.f);
    EXPECT_GT(cam->worldToScreenPoint({0.f, 3.f, 5.f}).y, h / 2.f);
    EXPECT_LT(cam->worldToScreenPoint({0.f, 2.f, -10.f}).z, 0.f);

    // The camera is pitched and turned, so a mistake in one axis cannot hide behind an unrotated
    // view.
    cam->transform().setEulerAngles({30.f, 40.f, 0.f});
    for (glm::vec3 p : {glm::vec3(1.f, 0.f, 3.f), glm::vec3(-4.f, 1.f, 6.f), glm::vec3(2.f, -1.f, 9.f)}) {
        glm::vec3 s = cam->worldToScreenPoint(p);
        // The ray is made from x and y alone and can be compared by direction only.
        // screenToWorldPoint() also gets the depth in s.z and must return the point itself.
        Ray r = cam->screenPointToRay(glm::vec2(s));
        glm::vec3 toP = p - r.origin;
        EXPECT_GT(glm::dot(glm::normalize(toP), r.direction), 0.99999f);
        EXPECT_LT(glm::length(cam->screenToWorldPoint(s) - p), 1e-3f);
    }
    EXPECT_NEAR(glm::dot(cam->right(), cam->up()), 0.f, 1e-6f);
    EXPECT_NEAR(cam->right().y, 0.f, 1e-6f);  // no roll
}

// A shifted lens moves the picture, not the camera: the point on the view axis is drawn off the
// centre by the shift, and rays through any screen point still find what is drawn there.
TEST_F(MeshTest, ALensShiftMovesThePictureAndRaysFollowIt) {
    auto* cam = Object::create("Cam")->addComponent<Camera>();
    cam->transform().setPosition({1.f, 6.f, -7.f});
    cam->transform().lookAlong(glm::vec3(0.f, -6.f, 7.f));
    // The shift is measured in parts of the viewport: the centre (0.5, 0.5) moves to (0.6, 0.35),
    // while the depth of 9 stays the same.
    cam->lensShift = {0.1f, -0.15f};
    const glm::vec3 onAxis = cam->position() + cam->forward() * 9.f;
    const glm::vec3 v = cam->worldToViewportPoint(onAxis);
    EXPECT_NEAR(v.x, 0.6f, 1e-4f);
    EXPECT_NEAR(v.y, 0.35f, 1e-4f);
    EXPECT_NEAR(v.z, 9.f, 1e-4f);
    for (glm::vec3 p : {onAxis, glm::vec3(3.f, 0.f, 6.f), glm::vec3(-2.f, 1.f, 2.f)}) {
        glm::vec3 s = cam->worldToScreenPoint(p);
        Ray r = cam->screenPointToRay(glm::vec2(s));
        EXPECT_GT(glm::dot(glm::normalize(p - r.origin), r.direction), 0.99999f);
        EXPECT_LT(glm::length(cam->screenToWorldPoint(s) - p), 1e-3f);
    }
}

TEST_F(MeshTest, PngWritesTheTopRowFirstAndReadsBack) {
    Image img(3, 2, {0, 0, 0, 255});
    img.set(0, 1, {255, 0, 0, 255});  // top left (row 0 is the bottom)
    img.set(2, 0, {0, 0, 255, 100});
    // With alpha: colour type 6 (RGBA); without: 2 (RGB), read back opaque.
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        auto path = writableDir / "shot.png";
        ASSERT_TRUE(img.writePng(path, alpha));
        auto bytes = readFile(path);
        ASSERT_TRUE(bytes && bytes->size() > 26u);
        // Byte 25 of a PNG holds the colour type: it follows the 8-byte signature, 8 bytes of
        // chunk length and name, 8 bytes of width and height and 1 byte of bit depth.
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[25]), alpha ? 6u : 2u);
        auto back = Image::decode(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->at(0, 1), glm::u8vec4(255, 0, 0, 255));
        // The pixel was written with alpha 100. The RGB file has no room for it, so it reads back
        // as 255.
        EXPECT_EQ(back->at(2, 0), glm::u8vec4(0, 0, 255, alpha ? 100 : 255));
    }
    // An image without pixels is refused, not written as an empty file.
    EXPECT_FALSE(Image().writePng(writableDir / "empty.png"));
    std::string why;
    EXPECT_FALSE(Image::decode("not a picture", &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(MeshTest, TemplatesSetUpRenderersCamerasAndLights) {
    useDataFolder();
    writeResource("Mats/Plain.mat", R"({"shader": "Lit"})");
    // Most values here are chosen to be recognisable when read back. The shadow resolution is out
    // of range on purpose, and the last child has both a bad mesh and a missing material.
    writeResource("Stage.tpl", R"({"name": "Stage", "children": [
        {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 50, "near": 0.3, "far": 80,
            "clearColor": "#102030", "clearFlags": "depth", "cullingMask": [0, 8], "depth": 2, "main": false}]},
        {"name": "Sun", "components": [{"type": "Light", "intensity": 1.5, "shadows": false, "ambientColor": [0.1, 0.2, 0.3],
            "shadowResolution": 99999}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "material": "Mats/Plain", "castShadows": false,
            "renderQueue": 2100, "mesh": [{"shape": "box", "size": [1, 1, 1]}, {"shape": "cone", "offset": [0, 1, 0]}]}]},
        {"name": "Broken", "components": [{"type": "MeshRenderer", "mesh": {"shape": "blob"}, "material": "Mats/None"}]}]})");
    LogCapture log;
    Object* stage = Templates::instantiate("Stage");
    ASSERT_TRUE(stage);
    auto* cam = stage->findChild("Cam")->getComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50.f);
    EXPECT_FLOAT_EQ(cam->farClip, 80.f);
    EXPECT_EQ(cam->clearFlags, Camera::Clear::Depth);
    // The list of layer numbers becomes one bit mask.
    EXPECT_EQ(cam->cullingMask, Camera::layerBit(0) | Camera::layerBit(8));
    EXPECT_EQ(cam->depth, 2);
    EXPECT_FALSE(cam->isMain);
    EXPECT_NEAR(cam->clearColor.b, 0x30 / 255.f, 1e-6f);
    auto* sun = stage->findChild("Sun")->getComponent<Light>();
    ASSERT_TRUE(sun);
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    EXPECT_FALSE(sun->shadows);
    // The 99999 in the template is cut down to the upper limit instead of being refused.
    EXPECT_EQ(sun->shadowResolution, 8192);
    EXPECT_EQ(sun->ambientColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.f));
    auto* crate = stage->findChild("Crate")->getComponent<MeshRenderer>();
    ASSERT_TRUE(crate && crate->mesh() && crate->sharedMaterial());
    EXPECT_FALSE(crate->castShadows);
    // The material file sets no queue, so 2100 can only come from the renderer's own field.
    EXPECT_EQ(crate->queueOf(*crate->sharedMaterial()), 2100);
    // The box reaches from -0.5 to 0.5 and the cone sits one unit higher; the box alone would be
    // only 1 high.
    EXPECT_GT(crate->worldBounds().size().y, 1.9f);  // both shapes
    // The broken renderer counts too: a failed mesh or material leaves the component on its
    // object, without a mesh, and the rest of the tree is still built.
    EXPECT_EQ(MeshRenderer::active().size(), 2u);
    auto* broken = stage->findChild("Broken")->getComponent<MeshRenderer>();
    EXPECT_FALSE(broken->mesh());
    EXPECT_TRUE(log.contains("unknown shape 'blob'"));
    EXPECT_TRUE(log.contains("material Mats/None could not be loaded"));
}
