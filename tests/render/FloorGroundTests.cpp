#include "support/GfxFixture.h"
#include "engine/anim/ModelAsset.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/object/Object.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace eng;
using nlohmann::json;

namespace {
// A floor's tiles (boxes of at most 2.5 across with their top at 0) stand over its ground: the
// boxes of its part "Ground", or of its root where their top is below every tile. The ground is
// cut out under the tiles where no view reaches it, with the faces no view reaches left out; put
// back as one box it must look the same.
class FloorGroundTest : public testing_support::GfxFixture {
protected:
    static json read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return json::parse(s.str());
    }
    static bool isBox(const json& s) { return s.value("shape", "") == "box" && !s.contains("rotation"); }
    static float top(const json& s) { return s["offset"][1].get<float>() + s["size"][1].get<float>() / 2; }
    static float bottom(const json& s) { return s["offset"][1].get<float>() - s["size"][1].get<float>() / 2; }
    // The ground's pieces: boxes, or the faces of boxes that show as triangles.
    static bool isPiece(const json& s) {
        return isBox(s) || (s.value("shape", "") == "triangles" && !s.contains("rotation"));
    }
    // A piece's lowest (side 0) or highest (side 1) corner.
    static glm::vec3 range(const json& s, int side) {
        const glm::vec3 size(s["size"][0].get<float>(), s["size"][1].get<float>(), s["size"][2].get<float>());
        const glm::vec3 offset(s["offset"][0].get<float>(), s["offset"][1].get<float>(), s["offset"][2].get<float>());
        if (isBox(s)) return offset + size * (side ? 0.5f : -0.5f);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const json& v : s["vertices"]) {
            const glm::vec3 p(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
            lo = glm::min(lo, p * size);
            hi = glm::max(hi, p * size);
        }
        return offset + (side ? hi : lo);
    }

    // The model with its ground pieces made one box again; false when it has no tiled ground.
    static bool wholeGround(json& model) {
        json& root = model["root"];
        float tileBottom = 1e9f;
        for (const json& s : root["shapes"])
            if (isBox(s) && s["size"][0].get<float>() <= 2.5f && s["size"][2].get<float>() <= 2.5f && std::abs(top(s)) < 1e-3f)
                tileBottom = std::min(tileBottom, bottom(s));
        if (tileBottom > 1e8f) return false;
        json* owner = &root;
        if (root.contains("children"))
            for (json& c : root["children"])
                if (c.value("name", "") == "Ground") owner = &c;
        json kept = json::array(), pieces = json::array();
        for (const json& s : (*owner)["shapes"]) (isPiece(s) && range(s, 1).y < tileBottom - 1e-3f ? pieces : kept).push_back(s);
        if (pieces.empty()) return false;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const json& s : pieces) {
            lo = glm::min(lo, range(s, 0));
            hi = glm::max(hi, range(s, 1));
        }
        json box = pieces[0];
        box["shape"] = "box";
        box.erase("vertices");
        box["size"] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
        box["offset"] = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        kept.push_back(box);
        (*owner)["shapes"] = kept;
        return true;
    }

    // The model seen from a camera at `eye` looking at `at`, 480 x 270.
    Image view(const ModelAsset& model, const glm::vec3& eye, const glm::vec3& at) {
        Object* floor = model.instantiate();
        camera->transform().setPosition(eye);
        camera->transform().lookAlong(at - eye);
        RenderTarget target(480, 270);
        Renderer::instance()->renderCamera(*camera, &target);
        Image img = target.read();
        Object::destroyImmediate(floor);
        return img;
    }

    void SetUp() override {
        GfxFixture::SetUp();
        camera = Object::create("Camera")->addComponent<Camera>();
        camera->clearColor = glm::vec4(1.f, 0.f, 1.f, 1.f);  // a hole in the ground shows as magenta
        camera->farClip = 200.f;
        Object::create("Sun")->addComponent<Light>()->transform().lookAlong({-0.3f, -1.f, 0.4f});
    }
    Camera* camera = nullptr;
};
} // namespace

TEST_F(FloorGroundTest, TheGroundCutUnderTheTilesShowsWhereverTheWholeGroundDid) {
    std::vector<std::filesystem::path> files{Paths::resourceFolder() / "Models/Floor/Floor.model"};
    for (const auto& e : std::filesystem::directory_iterator(Paths::resourceFolder() / "Models/Rooms"))
        if (e.path().filename().string().starts_with("Floor_")) files.push_back(e.path());
    int checked = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        json whole = read(file);
        if (!wholeGround(whole)) continue;
        ++checked;
        std::string why;
        auto cut = ModelAsset::parse("cut", read(file).dump(), &why);
        auto joined = ModelAsset::parse("whole", whole.dump(), &why);
        ASSERT_TRUE(cut && joined) << why;
        // Straight down over a gap, from high above, the follow camera's way, low over the tiles
        // and from beside the room.
        const std::pair<glm::vec3, glm::vec3> views[] = {{{1.02f, 9.f, 1.02f}, {1.02f, 0.f, 1.0201f}},
                                                         {{0.3f, 6.f, -0.3f}, {2.f, 0.f, 2.f}},
                                                         {{0.f, 10.f, -12.f}, {0.f, 0.f, 1.f}},
                                                         {{-6.f, 1.2f, -7.f}, {4.f, 0.f, 3.f}},
                                                         {{-16.f, 4.f, 3.f}, {0.f, -0.3f, 0.f}}};
        for (const auto& [eye, at] : views) {
            const Image a = view(*cut, eye, at), b = view(*joined, eye, at);
            int off = 0, far = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const glm::ivec4 d = glm::abs(glm::ivec4(a.at(x, y)) - glm::ivec4(b.at(x, y)));
                    const int most = std::max({d.r, d.g, d.b});
                    off += most > 3;
                    far += most > 24;
                }
            EXPECT_EQ(far, 0) << "seen from " << eye.x << "," << eye.y << "," << eye.z;
            EXPECT_LT(off, a.width() * a.height() / 1000) << "seen from " << eye.x << "," << eye.y << "," << eye.z;
        }
    }
    EXPECT_GE(checked, 9) << "the room floors and the training floor";
}
