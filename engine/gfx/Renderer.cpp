/*
 * Draws a frame: render() sorts the active cameras, renders each into its own target texture or
 * the shared scene target, then brings the scene to the window and runs the overlays over it. For
 * each camera a RenderContext carries the matrices, the visible list and the temporaries, while
 * the passes of the render features run in event order between the built-in steps. Those steps
 * depend on their order, since the light's view and the camera's view take turns at uniform
 * binding 0. The window camera may keep back its last filter and its bloom, which wait in members
 * until sceneIntoWindow applies them in the same frame. Device::invalidateState follows passes,
 * callbacks and raw GL, so state they left behind is not taken as known.
 */
#include "engine/gfx/Renderer.h"

#include "engine/app/App.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/debug/DebugLines.h"
#include "engine/fx/ParticleFeature.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/DrawObjectsPass.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/LightmapUV.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/RenderFeature.h"
#include "engine/gfx/PostProcessVolume.h"
#include "engine/gfx/RenderPass.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/Skybox.h"
#include "engine/gfx/ShaderProgram.h"
#include "engine/gfx/ShaderSource.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <epoxy/gl.h>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {
// Null outside install() and uninstall(), which create and delete the one instance.
Renderer* g_renderer = nullptr;
// Kept outside the Renderer, so the setting outlasts an uninstall; the service reset at the end of
// the file puts it back to 1.
float g_renderScale = 1.f;

// std140 layouts of the renderer's blocks (see assets/shaders/Common.glsl).
struct CameraBlock {
    // With mat4 and vec4 members alone the C++ layout equals std140 and the struct can be uploaded
    // byte for byte. A vec3 or a lone float added here would bring padding rules that the two
    // sides do not share.
    glm::mat4 view, projection, viewProjection, invViewProjection;
    // screen holds width, height and their reciprocals (800 x 600 gives 800, 600, 0.00125,
    // 0.00167); time holds the seconds, their sine and cosine, and the frame's delta.
    glm::vec4 positionWS, screen, time;
};
// Part of the block's layout: a change moves pointCount and everything after it, so the shader's
// declaration has to change along with it.
constexpr int kPointLights = 4;
struct LightBlock {
    glm::vec4 directionToLight, color, ambient;
    glm::mat4 shadowMatrix;
    glm::vec4 shadowParams;  // strength, bias, texel size, on
    glm::vec4 fogColor;
    glm::vec4 fogParams;     // mode (0 off), density, start, end
    glm::vec4 pointPosRange[kPointLights];
    glm::vec4 pointColor[kPointLights];
    glm::vec4 pointCount;
    // vec4 rather than vec3, because std140 spaces array elements 16 bytes apart in any case; w is
    // sent as 0.
    glm::vec4 ambientSH[9];  // the ambient probe's coefficients (rgb)
    glm::vec4 ambientSHOn;
};

struct Ids {
    int objectToWorld = PropertyIds::id("u_ObjectToWorld");
    int worldToObject = PropertyIds::id("u_WorldToObject");
    int receiveShadows = PropertyIds::id("u_ReceiveShadows");
    int mainTex = PropertyIds::id("_MainTex");
    int lightmapTex = PropertyIds::id("_LightmapTex");
    int lightmapST = PropertyIds::id("u_LightmapST");
    int lightmapOn = PropertyIds::id("u_LightmapOn");
};
// The static is built on the first call, so the names are looked up once and not during the
// program's static initialisation.
const Ids& ids() {
    static Ids i;
    return i;
}

struct Frustum {
    glm::vec4 planes[6];
    // Reads the planes off the matrix. glm stores columns, so m[c][r] is gathered into rows here;
    // a point is inside when -w <= x <= w, and "x + w >= 0" is the plane r3 + r0. An identity
    // matrix gives (1, 0, 0, 1) for the first plane, that is x >= -1. The planes are not
    // normalised: the sign of a distance counts, or the ratio of two distances to one plane, but
    // not its length.
    explicit Frustum(const glm::mat4& m) {
        glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // Tests, for each plane, the box corner that lies furthest along the inward normal: if even
    // that one is outside, the whole box is. The test errs towards keeping, as a large box near an
    // edge of the frustum may be outside without any single plane rejecting it. An empty box is
    // not seen.
    bool sees(const Bounds& b) const {
        if (b.empty) return false;
        for (auto& p : planes) {
            glm::vec3 n(p);
            glm::vec3 v(n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y, n.z >= 0 ? b.max.z : b.min.z);
            if (glm::dot(n, v) + p.w < 0.f) return false;
        }
        return true;
    }
};

// Hands `to` every corner of the part of a box that a frustum (planes pointing inwards, its
// corners) holds.
template <class Fn>
void boxInFrustum(const Bounds& box, const glm::vec4 (&planes)[6], const glm::vec3 (&corners)[8], Fn&& to) {
    // Corner numbers are bit sets (1 for max x, 2 for max y, 4 for max z), and each face lists its
    // corners going round, so neighbours in the list share an edge. {0, 2, 6, 4} is the face at
    // min x. The clipping below relies on that order.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    glm::vec3 boxCorners[8];
    for (int i = 0; i < 8; ++i)
        boxCorners[i] = {(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z};
    // A quad clipped by six planes keeps at most ten corners.
    constexpr int kMost = 12;
    glm::vec3 a[kMost], b[kMost];
    auto clipFaces = [&](const glm::vec3 (&c)[8], const glm::vec4 (&by)[6]) {
        for (const auto& f : kFaces) {
            int n = 4;
            for (int i = 0; i < 4; ++i) a[i] = c[f[i]];
            float d[kMost];
            for (const glm::vec4& p : by) {
                const glm::vec3 normal(p);
                int inside = 0;
                // Counts the corners on the inner side and leaves each corner's signed distance in
                // d, which the clipping below uses again.
                for (int i = 0; i < n; ++i) inside += (d[i] = glm::dot(normal, a[i]) + p.w) >= 0.f;
                if (inside == n) continue;  // wholly on the inner side, as mostly
                if (inside == 0) {
                    n = 0;
                    break;
                }
                int m = 0;
                // Walks the edges of the polygon, keeping inner corners and adding a point where
                // an edge crosses the plane. One step can write two corners, hence the check for
                // room for two.
                for (int i = 0; i < n && m + 2 <= kMost; ++i) {
                    const int j = i + 1 == n ? 0 : i + 1;
                    if (d[i] >= 0.f) b[m++] = a[i];
                    // The signs differ here, so the divisor cannot be zero. With distances 3 and
                    // -1 the crossing lies 3 / 4 of the way from a[i] to a[j].
                    if ((d[i] >= 0.f) != (d[j] >= 0.f)) b[m++] = a[i] + (a[j] - a[i]) * (d[i] / (d[i] - d[j]));
                }
                n = m;
                for (int i = 0; i < n; ++i) a[i] = b[i];
            }
            for (int i = 0; i < n; ++i) to(a[i]);
        }
    };
    // The box's faces within the frustum hold the corners that lie on the box; the others are
    // the frustum's own corners inside it.
    clipFaces(boxCorners, planes);
    for (const glm::vec3& c : corners)
        if (box.contains(c)) to(c);
}

bool cameraLess(const Camera* a, const Camera* b) { return a->depth < b->depth; }

// The window less the hidden rectangles, as rectangles; the whole window when that would take
// too many.
std::vector<PixelRect> windowPieces(int width, int height, const std::vector<PixelRect>& hidden) {
    constexpr size_t kMostPieces = 16;
    // Starts from the whole window and cuts each hidden rectangle out of every piece so far. A 100
    // x 100 window with {20, 30, 50, 40} hidden becomes {0, 0, 100, 30}, {0, 70, 100, 30}, {0, 30,
    // 20, 40} and {70, 30, 30, 40}. The pieces do not overlap, so no pixel is drawn twice.
    std::vector<PixelRect> pieces{{0, 0, width, height}}, next;
    for (const PixelRect& h : hidden) {
        if (h.empty()) continue;
        next.clear();
        for (const PixelRect& p : pieces) {
            const int x0 = std::max(p.x, h.x), y0 = std::max(p.y, h.y);
            const int x1 = std::min(p.x + p.width, h.x + h.width), y1 = std::min(p.y + p.height, h.y + h.height);
            if (x1 <= x0 || y1 <= y0) {
                next.push_back(p);
                continue;
            }
            // Below and above the hole across the whole piece, then left and right of it.
            const PixelRect parts[4] = {{p.x, p.y, p.width, y0 - p.y},
                                        {p.x, y1, p.width, p.y + p.height - y1},
                                        {p.x, y0, x0 - p.x, y1 - y0},
                                        {x1, y0, p.x + p.width - x1, y1 - y0}};
            for (const PixelRect& r : parts)
                if (!r.empty()) next.push_back(r);
        }
        pieces.swap(next);
        // Giving up costs only shading that the overlays cover afterwards; the picture is the
        // same.
        if (pieces.size() > kMostPieces) return {{0, 0, width, height}};
    }
    return pieces;
}

// Whether a plain copy of src into dst can copy the storage: one size and format, plain 2D.
bool copiesPlainly(const Texture& src, const Texture& dst) {
    // A difference in size or format needs sampling to convert, so it sends blit() down the shader
    // path.
    return src.width() == dst.width() && src.height() == dst.height() && src.format() == dst.format() &&
           src.layers() == 0 && dst.layers() == 0 && !src.isDepth();
}

// The plain copy (the scene onto the window) is built in, so it never depends on assets.
const char* kBlitSource = R"(
uniform sampler2D _MainTex;
#ifdef VERTEX_SHADER
out vec2 v_UV;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
#endif
)";
} // namespace

// One pass of one material on one renderer. The pointers are borrowed, so an item is good only for
// the draw() that listed it.
struct Renderer::DrawItem {
    MeshRenderer* renderer;
    Material* material;
    const ShaderPass* pass;
    ShaderProgram* program;
    int mode;  // the light mode's place in the filter's list: an opaque draw takes them in order
    int queue;
    float distance;
    // The program's and the material's creation serials: the opaque order, the same in every
    // run and build (pointers would order by where the heap put things).
    uint64_t programKey, materialKey;
};

Renderer::Renderer() {
    // The camera's and the light's view have a buffer each and share binding 0: whichever was
    // bound last is the view that shaders see. The light block has binding 1.
    m_cameraBuffer = std::make_unique<GpuBuffer>(GpuBuffer::Kind::Uniform, sizeof(CameraBlock), "CameraData");
    m_shadowCameraBuffer = std::make_unique<GpuBuffer>(GpuBuffer::Kind::Uniform, sizeof(CameraBlock), "ShadowCameraData");
    m_lightBuffer = std::make_unique<GpuBuffer>(GpuBuffer::Kind::Uniform, sizeof(LightBlock), "LightData");
}

Renderer::~Renderer() {
    // The name belongs to the context generation that made it. In a later context the same number
    // could stand for another object, so it is deleted only while its own generation is current.
    if (Device::owns(m_vaoGen)) glDeleteVertexArrays(1, &m_emptyVao);
}

void Renderer::install() {
    if (g_renderer) return;
    g_renderer = new Renderer();
    // The outlines, then the back lines: a back line also shows over the outline of what hides it.
    DrawFilter outline;
    // The order in this list matters: draw() records a pass's place in it as the item's mode,
    // which the opaque sort compares before anything else.
    outline.lightModes = {"Outline", "BackLine"};
    g_renderer->addFeature(std::make_unique<DrawObjectsFeature>("Outline", PassEvent::AfterOpaques, outline));
    g_renderer->addFeature(std::make_unique<ParticleFeature>());
    Engine::addSystem(g_renderer);
    if (!Device::ready()) logWarning("renderer installed without a GL context: nothing will be drawn");
}

// The system leaves the engine before it is deleted, so the engine holds no pointer to a freed
// object. The pool is emptied last, after the features are gone, so that targets they give back
// while being destroyed are in it.
void Renderer::uninstall() {
    if (!g_renderer) return;
    Engine::removeSystem(g_renderer);
    delete g_renderer;
    g_renderer = nullptr;
    RenderTarget::clearPool();
}

Renderer* Renderer::instance() { return g_renderer; }

void Renderer::setRenderScale(float s) {
    // Comparisons with NaN are false, so clamp would let it through; it and the infinities become
    // 1 first. After that 0.05 becomes 0.1 and 2 becomes 1.
    if (!std::isfinite(s)) s = 1.f;
    g_renderScale = std::clamp(s, 0.1f, 1.f);
}
float Renderer::renderScale() { return g_renderScale; }

// Takes ownership and calls create() before the feature is listed. Index 0 is the main renderer;
// index n above that lives at m_otherRenderers[n - 1], with empty lists filling any gap: index 3
// on an empty vector makes three lists and uses the last. A null feature or a negative index is
// dropped.
void Renderer::addFeature(std::unique_ptr<RenderFeature> f, int rendererIndex) {
    if (!f || rendererIndex < 0) return;
    f->create();
    if (rendererIndex == 0) {
        m_features.push_back(std::move(f));
        return;
    }
    if (m_otherRenderers.size() < static_cast<size_t>(rendererIndex)) m_otherRenderers.resize(static_cast<size_t>(rendererIndex));
    m_otherRenderers[static_cast<size_t>(rendererIndex) - 1].push_back(std::move(f));
}

const std::vector<std::unique_ptr<RenderFeature>>& Renderer::features(int rendererIndex) const {
    // Stands in for an index beyond the lists, so a reference can be returned and a camera with
    // such an index simply gets no features.
    static const std::vector<std::unique_ptr<RenderFeature>> none;
    if (rendererIndex <= 0) return m_features;
    if (static_cast<size_t>(rendererIndex) > m_otherRenderers.size()) return none;
    return m_otherRenderers[static_cast<size_t>(rendererIndex) - 1];
}

// Searches the main list, then the others, and hands ownership back to the caller; null when the
// feature is not listed. The pointer is moved out before the erase, which would otherwise destroy
// the feature.
std::unique_ptr<RenderFeature> Renderer::removeFeature(RenderFeature* f) {
    auto take = [f](std::vector<std::unique_ptr<RenderFeature>>& list) -> std::unique_ptr<RenderFeature> {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == f) {
                auto out = std::move(*it);
                list.erase(it);
                return out;
            }
        return nullptr;
    };
    if (auto out = take(m_features)) return out;
    for (auto& list : m_otherRenderers)
        if (auto out = take(list)) return out;
    return nullptr;
}

// Indices handed out by addRendererData mean nothing after this: a camera that still has one above
// 0 gets the empty list from features().
void Renderer::clearFeatures() {
    m_features.clear();
    m_otherRenderers.clear();
    m_rendererData.clear();
}

// Indices count from 1, as 0 is the main renderer, so the first asset gets 1. The slot in
// m_otherRenderers is made even when the asset adds no features, which keeps entry i of both
// vectors about the same renderer. Returns -1 for null.
int Renderer::addRendererData(std::shared_ptr<const RendererAsset> data) {
    if (!data) return -1;
    m_rendererData.push_back(data);
    const int index = static_cast<int>(m_rendererData.size());
    if (m_otherRenderers.size() < static_cast<size_t>(index)) m_otherRenderers.resize(static_cast<size_t>(index));
    data->addTo(*this, index);
    return index;
}

// Erases the asset and its feature list together, so the two vectors stay in step. Later renderers
// move down by one (after removing 1, the former 2 is 1), so an index kept elsewhere has to be
// asked for again with rendererDataIndex.
bool Renderer::removeRendererData(const RendererAsset* data) {
    const int index = rendererDataIndex(data);
    if (index < 1) return false;
    m_rendererData.erase(m_rendererData.begin() + (index - 1));
    if (static_cast<size_t>(index) <= m_otherRenderers.size()) m_otherRenderers.erase(m_otherRenderers.begin() + (index - 1));
    return true;
}

int Renderer::rendererDataIndex(const RendererAsset* data) const {
    if (!data) return -1;
    for (size_t i = 0; i < m_rendererData.size(); ++i)
        if (m_rendererData[i].get() == data) return static_cast<int>(i) + 1;
    return -1;
}

// Looks through the main renderer's features only, and returns the first of that name. The pointer
// is borrowed; the renderer keeps ownership.
RenderFeature* Renderer::findFeature(const std::string& name) const {
    for (auto& f : m_features)
        if (f->name == name) return f.get();
    return nullptr;
}

int Renderer::addOverlay(std::function<void(int, int)> draw) {
    // The counter is shared with the begin-camera callbacks, so an id is unique over both lists.
    // Overlays draw in the order they were added.
    int id = m_nextOverlay++;
    m_overlays.emplace_back(id, std::move(draw));
    return id;
}

int Renderer::addBeginCameraRendering(std::function<void(Camera&)> fn) {
    int id = m_nextOverlay++;
    m_beginCamera.emplace_back(id, std::move(fn));
    return id;
}

void Renderer::removeBeginCameraRendering(int id) {
    std::erase_if(m_beginCamera, [id](auto& o) { return o.first == id; });
}

void Renderer::removeOverlay(int id) {
    m_overlays.erase(std::remove_if(m_overlays.begin(), m_overlays.end(), [id](auto& o) { return o.first == id; }),
                     m_overlays.end());
    // The cover describes what this overlay will draw. Left in place without it, it would keep the
    // scene out of places that nothing fills.
    if (id == m_coverOverlay) setWindowCover(0, nullptr);
}

// render() asks this function each frame, before the scene goes to the window, which rectangles
// the given overlay will hide and which tint it lays over the window. A null function clears the
// id along with the callback, so neither is left without the other.
void Renderer::setWindowCover(int overlay, std::function<WindowCover(int, int)> ask) {
    m_coverOverlay = ask ? overlay : 0;
    m_windowCover = ask ? std::move(ask) : nullptr;
}

void Renderer::render() {
    if (!Device::ready()) {
        // The frame is ended even without a context, so that draws queued for it do not pile up.
        Graphics::endFrame();
        return;
    }
    Device::invalidateState();
    m_stats = RenderStats{};
    m_time = static_cast<float>(Time::time());
    App* app = App::instance();
    const int winW = app ? std::max(1, app->drawableWidth()) : 1280;
    const int winH = app ? std::max(1, app->drawableHeight()) : 720;
    // Rounded to the nearest pixel and kept at 1 or more: a 1366 wide window at scale 0.75 is
    // 1024.5 and gives 1025.
    const int sw = std::max(1, static_cast<int>(std::lround(winW * g_renderScale)));
    const int sh = std::max(1, static_cast<int>(std::lround(winH * g_renderScale)));
    if (!m_scene || m_scene->width() != sw || m_scene->height() != sh)
        m_scene = std::make_unique<RenderTarget>(sw, sh, TextureFormat::RGBA8, TextureFormat::Depth24Stencil8, "scene");

    std::vector<Camera*> cams = Camera::active();
    // Lower depth draws first. The sort is stable, so cameras of equal depth keep their order from
    // Camera::active().
    std::stable_sort(cams.begin(), cams.end(), cameraLess);
    m_windowCamera = nullptr;
    // The loop has no break, so the last camera without a target texture wins: after it no other
    // camera adds to the scene, which is what lets its filter wait for the window.
    for (Camera* c : cams)
        if (!c->targetTexture) m_windowCamera = c;
    bool toScreen = false;
    // While every camera drawing to the screen saw nothing, the scene is one colour (the last
    // colour clear), which the window gets by a clear instead of a copy.
    bool screenFlat = true;
    std::optional<glm::vec4> screenColor;
    for (Camera* c : cams) {
        if (!m_beginCamera.empty()) {
            // A callback can destroy the camera it is given, which the Ref shows afterwards; the
            // camera is then skipped. The list is copied, so callbacks may add or remove entries
            // while it is being walked.
            Ref<Camera> alive(c);
            auto begin = m_beginCamera;
            for (auto& [id, fn] : begin) fn(*c);
            Device::invalidateState();
            if (!alive.get()) continue;
        }
        // renderCameraInto raises this counter when the camera has nothing to draw, so comparing
        // before and after tells whether it did.
        const int emptyBefore = m_stats.emptyCameras;
        renderCameraInto(*c, c->targetTexture ? c->targetTexture.get() : m_scene.get());
        if (c->targetTexture) continue;
        // Unless the first camera on the screen clears the colour, the scene target still holds
        // the previous frame's picture and is not one colour. Later cameras may clear only depth:
        // an empty Color camera followed by an empty Depth camera still leaves the first one's
        // background.
        if (!toScreen && c->clearFlags != Camera::Clear::Color) screenFlat = false;
        toScreen = true;
        if (m_stats.emptyCameras == emptyBefore) screenFlat = false;
        else if (c->clearFlags == Camera::Clear::Color) screenColor = c->backgroundColor();
    }

    // Set to true only where the tint really goes into the window, here or in sceneIntoWindow.
    m_windowTinted = false;
    WindowCover cover;
    if (m_windowCover) cover = m_windowCover(winW, winH);
    // The colour goes under every overlay only when its overlay draws first.
    if (m_overlays.empty() || m_overlays.front().first != m_coverOverlay) cover.tint = glm::vec4(0.f);
    Device::bindFramebuffer(0, winW, winH);
    if (cover.tint.a >= 1.f) {
        // An opaque colour over the whole window hides the scene: the window is that colour.
        const glm::vec4 tint = glm::clamp(cover.tint, 0.f, 1.f);
        Device::apply(RenderState{});
        glClearColor(tint.r, tint.g, tint.b, tint.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_windowTinted = true;
    } else if (toScreen && screenFlat && screenColor) {
        Device::apply(RenderState{});
        glClearColor(screenColor->r, screenColor->g, screenColor->b, screenColor->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (toScreen) {
        sceneIntoWindow(winW, winH, cover);
    } else {
        Device::apply(RenderState{});
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The handover ends here whichever branch filled the window, since some of them never reach
    // sceneIntoWindow. The bloom target was taken from the pool directly, not through a
    // RenderContext, so this is where it has to go back.
    m_windowCamera = nullptr;
    m_windowFilter.reset();
    if (m_windowBloom) RenderTarget::releaseTemporary(m_windowBloom);
    m_windowBloom = nullptr;
    // A copy, so an overlay may add or remove overlays; a change shows from the next frame. The
    // window is bound again for each one, as the overlay before may have left another framebuffer
    // bound.
    auto overlays = m_overlays;
    for (auto& [id, fn] : overlays) {
        Device::bindFramebuffer(0, winW, winH);
        fn(winW, winH);
        Device::invalidateState();
    }
    RenderTarget::endFrame();
    Graphics::endFrame();
    Device::checkErrors("frame");
}

// Renders one camera on request. An explicit target goes before the camera's own texture, and that
// before the scene target; the last does not exist until render() has run once, and
// renderCameraInto returns on null. Outside render() there is no window camera, so no filter is
// kept back and bloom goes into the target.
void Renderer::renderCamera(Camera& cam, RenderTarget* target) {
    if (!Device::ready()) return;
    Device::invalidateState();
    renderCameraInto(cam, target ? target : (cam.targetTexture ? cam.targetTexture.get() : m_scene.get()));
}

// w and h are the size of the target being drawn into, not the window's, so at half render scale
// shaders see the smaller size. m_time is set once in render(), which gives the cameras of one
// frame the same time.
void Renderer::uploadCamera(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& pos, int w, int h,
                            GpuBuffer& buf) {
    CameraBlock b;
    b.view = view;
    b.projection = proj;
    b.viewProjection = proj * view;
    b.invViewProjection = glm::inverse(b.viewProjection);
    b.positionWS = glm::vec4(pos, 1.f);
    b.screen = glm::vec4(static_cast<float>(w), static_cast<float>(h), 1.f / static_cast<float>(w), 1.f / static_cast<float>(h));
    b.time = glm::vec4(m_time, std::sin(m_time), std::cos(m_time), Time::deltaTime());
    buf.setData(&b, sizeof(b));
}

// Fills the light block for one camera from the light, or from a fixed ambient without one, and
// then lets RenderSettings override the ambient. It reads the shadow map's width for the texel
// size, so with shadows on the map has to exist already.
void Renderer::uploadLight(Light* light, const glm::mat4& shadowMatrix, bool shadowsOn, const glm::vec3& eye) {
    // Zeroed, so the unused point light slots and the probe's switch have defined values.
    LightBlock b{};
    if (light) {
        // The light's direction points away from it; shaders get the opposite, from the surface
        // towards the light.
        b.directionToLight = glm::vec4(-safeNormalize(light->direction()), 0.f);
        b.color = glm::vec4(glm::vec3(light->color) * light->intensity, 1.f);
        b.ambient = light->ambientColor;
        int res = m_shadowMap ? m_shadowMap->width() : 1;
        b.shadowParams = glm::vec4(glm::clamp(light->shadowStrength, 0.f, 1.f), light->shadowBias,
                                   1.f / static_cast<float>(res), shadowsOn ? 1.f : 0.f);
    } else {
        // Without a light the direction is still a unit vector (straight up), while the black
        // colour keeps it from lighting anything.
        b.directionToLight = glm::vec4(0.f, 1.f, 0.f, 0.f);
        b.color = glm::vec4(0.f);
        b.ambient = glm::vec4(0.6f, 0.6f, 0.65f, 1.f);
        b.shadowParams = glm::vec4(0.f);
    }
    b.shadowMatrix = shadowMatrix;
    if (RenderSettings::ambientMode == AmbientMode::Flat)
        b.ambient = glm::vec4(glm::vec3(RenderSettings::ambientLight) * RenderSettings::ambientIntensity, 1.f);
    if (RenderSettings::ambientProbeOn) {
        for (int i = 0; i < 9; ++i) b.ambientSH[i] = glm::vec4(RenderSettings::ambientProbe.c[static_cast<size_t>(i)], 0.f);
        b.ambientSHOn = glm::vec4(1.f, 0.f, 0.f, 0.f);
    }
    b.fogColor = RenderSettings::fogColor;
    b.fogParams = glm::vec4(RenderSettings::fog ? static_cast<float>(RenderSettings::fogMode) : 0.f,
                            RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    // The point lights nearest the camera.
    std::vector<std::pair<float, Light*>> points;
    // Ranked by distance to the edge of the light's range, not to its centre: a light 10 away with
    // range 8 scores 2 and goes before one 5 away with range 1, which scores 4. The score is
    // negative when the camera stands inside the range. Lights beyond the first kPointLights are
    // left out.
    for (Light* l : Light::active())
        if (l->type == Light::Type::Point && l->intensity > 0.f && l->range > 0.f)
            points.emplace_back(glm::length(l->transform().position() - eye) - l->range, l);
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& c) { return a.first < c.first; });
    int n = 0;
    for (auto& [d, l] : points) {
        if (n == kPointLights) break;
        b.pointPosRange[n] = glm::vec4(l->transform().position(), l->range);
        b.pointColor[n] = glm::vec4(glm::vec3(l->color) * l->intensity, 1.f);
        ++n;
    }
    b.pointCount = glm::vec4(static_cast<float>(n), 0.f, 0.f, 0.f);
    m_lightBuffer->setData(&b, sizeof(b));
}

// Draws the casters' depth as seen from the light, then uploads the light block with the matching
// matrix and publishes the map. It leaves the light's view on binding 0 and the shadow map as the
// bound target, so the caller has to bind the camera's buffer and target again before drawing the
// scene.
void Renderer::renderShadows(RenderContext& ctx, Light& light) {
    Camera& cam = ctx.camera();
    const int res = std::clamp(light.shadowResolution, 64, std::min(8192, Device::maxTextureSize()));
    // Kept between cameras and frames and rebuilt when the resolution changes. With comparison and
    // filtering on, a lookup returns blended comparison results rather than a depth.
    if (!m_shadowMap || m_shadowMap->width() != res) {
        m_shadowMap = std::make_unique<RenderTarget>(res, res, std::nullopt, TextureFormat::Depth24, "shadowmap");
        m_shadowMap->depthTexture()->setCompare(true);
        m_shadowMap->depthTexture()->setFilter(true);
    }
    // A sphere around the part of the view that gets shadows, seen from the light.
    const float dist = std::max(1.f, RenderSettings::shadowDistance >= 0.f ? RenderSettings::shadowDistance : light.shadowDistance);
    // For a distance of 50 the radius is 32 and the centre lies 25 ahead of the camera; a 2048 map
    // then has texels of 64 / 2048 = 0.03125. A sphere's size does not change as the camera turns,
    // so the texel size holds still too, which the snapping below needs.
    const float radius = dist * 0.6f + 2.f;
    glm::vec3 centre = cam.position() + cam.forward() * (dist * 0.5f);
    glm::quat rot = light.transform().rotation();
    // Snap the centre to whole texels in light space so shadow edges do not crawl.
    const float texel = 2.f * radius / static_cast<float>(res);
    // Rounds in the light's own axes, where the map's texels lie: with a texel of 0.03125, 1.05
    // becomes 33 texels, or 1.03125. The result is turned back into world space.
    glm::vec3 ls = glm::inverse(rot) * centre;
    ls = glm::floor(ls / texel) * texel;
    centre = rot * ls;
    // Puts the eye 60 units further back than the sphere, so casters between it and the light
    // still fall beyond the near plane at 0. With a radius of 32 the eye is 92 behind the centre
    // and the far plane, at 124, touches the sphere's far side.
    const float back = radius + 60.f;
    glm::vec3 eye = centre - light.direction() * back;
    glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.f), eye) * glm::mat4_cast(rot));
    glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, back + radius);
    // Takes clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth, so
    // shaders can look up the map with the result directly.
    glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    glm::mat4 shadowMatrix = bias * proj * view;

    uploadCamera(view, proj, eye, res, res, *m_shadowCameraBuffer);
    m_shadowCameraBuffer->bindBase(0);
    m_shadowMap->bind();
    RenderState clearState;
    // glClear obeys the depth write mask, so the default state goes in before the clear. The whole
    // map is cleared here; the scissor further down limits only the draws.
    Device::apply(clearState);
    glClear(GL_DEPTH_BUFFER_BIT);

    // The camera's pixels read the map only where the part of its view that holds what it draws
    // falls, seen from the light (a shadow lies along the light from its caster, so it is there
    // too): casters are drawn only within that rectangle, with the lookups' reach around it.
    // The map is the same there; the rest is never read.
    std::optional<PixelRect> reads;
    {
        // Gathers a box around everything the camera will draw, queued draws included. The outcome
        // is one of three: reads stays unset when some draw has no known extent (all casters are
        // drawn), is empty when the map will not be read (none are), or is the rectangle to draw
        // within.
        Bounds drawn;
        bool bounded = true;
        for (const Bounds& b : ctx.m_visibleBounds) drawn.add(b);
        for (const Graphics::Command& c : Graphics::queued()) {
            if (!c.matrices.empty() && c.mesh) {
                for (const glm::mat4& m : c.matrices) drawn.add(c.mesh->bounds().transformed(m));
            } else if (c.bounds.empty) {
                // Neither instance matrices with a mesh nor bounds: this draw could be anywhere,
                // so no rectangle can be trusted to hold it.
                bounded = false;
            } else {
                drawn.add(c.bounds);
            }
        }
        if (bounded) {
            const Frustum frustum(ctx.viewProjection());
            const glm::mat4 toWorld = glm::inverse(ctx.viewProjection());
            glm::vec3 corners[8];
            for (int i = 0; i < 8; ++i) {
                // Takes the corners of the clip cube back to world space; the division by w undoes
                // the perspective. Bit i & 1 picks x, i & 2 y and i & 4 z.
                const glm::vec4 c = toWorld * glm::vec4((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
                corners[i] = glm::vec3(c) / c.w;
            }
            const glm::mat4 lightVP = proj * view;
            // Starts inside out, low at the map's size and high at 0. If no point comes in, the
            // rectangle stays inverted even after widening (a map of 64 gives x0 = 60 and x1 = 4)
            // and reads becomes empty.
            glm::vec2 lo(static_cast<float>(res)), hi(0.f);
            if (!drawn.empty)
                boxInFrustum(drawn, frustum.planes, corners, [&](const glm::vec3& p) {
                    // An orthographic projection: w is 1.
                    const glm::vec2 t = (glm::vec2(lightVP * glm::vec4(p, 1.f)) * 0.5f + 0.5f) * static_cast<float>(res);
                    lo = glm::min(lo, t);
                    hi = glm::max(hi, t);
                });
            // The four filtered taps reach a texel around a lookup, pushed by up to one and a half.
            constexpr int kReach = 4;
            // Rounds outwards, widens and keeps to the map: points from 100.3 to 200.2 give x0 =
            // 96 and x1 = 205, a width of 109.
            const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - kReach);
            const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - kReach);
            const int x1 = std::min(res, static_cast<int>(std::ceil(hi.x)) + kReach);
            const int y1 = std::min(res, static_cast<int>(std::ceil(hi.y)) + kReach);
            reads = x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
        }
    }

    std::vector<MeshRenderer*> casters;
    // Goes over all active renderers, not the camera's visible ones, because something out of view
    // can still throw a shadow into it.
    for (MeshRenderer* r : MeshRenderer::active()) {
        if (!r->castShadows || !r->mesh() || !(light.cullingMask & Camera::layerBit(r->object()->layer()))) continue;
        Bounds b = r->worldBounds();
        if (b.empty) continue;
        // Half the box's diagonal, the radius of a sphere around it, so the test holds however the
        // box is turned.
        float br = glm::length(b.size()) * 0.5f;
        glm::vec3 d = b.center() - centre;
        // Casters behind the sphere along the light still throw shadows into it.
        glm::vec3 along = light.direction() * glm::dot(d, light.direction());
        // With the part along the light taken out, only the sideways distance counts: a caster 100
        // units up the light but 3 to the side is measured as 3.
        if (glm::length(d - along) > radius + br) continue;
        casters.push_back(r);
    }
    DrawFilter f;
    // Only passes of this light mode in the opaque queues, so transparent materials throw no
    // shadow. The order of the draws does not change a depth map, hence DrawSort::None.
    f.lightModes = {"ShadowCaster"};
    f.queueMax = DrawFilter::kOpaqueMax;
    if (!reads || !reads->empty()) {
        if (reads) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(reads->x, reads->y, reads->width, reads->height);
        }
        m_stats.shadowDraws += draw(ctx, f, DrawSort::None, casters, true);
        // Left on, the scissor would also cut the clears and draws that follow, since glClear
        // obeys it.
        if (reads) glDisable(GL_SCISSOR_TEST);
    }

    uploadLight(&light, shadowMatrix, true, cam.position());
    ShaderGlobals::setTexture("_ShadowMap", m_shadowMap->depthTexture());
}

// Renders one camera: cull, collect the passes, draw the shadows, clear, then opaques, sky,
// transparents and post-processing, with the passes run in between. A null target draws nothing.
void Renderer::renderCameraInto(Camera& cam, RenderTarget* target) {
    if (!target) return;
    ++m_stats.cameras;
    RenderContext ctx(*this, cam, target);
    Frustum frustum(ctx.viewProjection());
    for (MeshRenderer* r : MeshRenderer::active()) {
        if (!r->mesh() || r->sharedMaterials().empty() || !cam.seesLayer(r->object()->layer())) continue;
        const Bounds b = r->worldBounds();
        if (frustum.sees(b)) {
            // The two lists stay parallel; the boxes are used again for the shadow map's rectangle
            // and for sceneRect.
            ctx.m_visible.push_back(r);
            ctx.m_visibleBounds.push_back(b);
        }
    }
    m_stats.visibleRenderers += static_cast<int>(ctx.m_visible.size());
    // Nothing to draw: no sky box, no renderer in view, no queued instanced draw, no particle, no
    // debug line. The picture is the clear; the passes that would rework it are left out.
    const bool empty = cam.clearFlags != Camera::Clear::Skybox && ctx.m_visible.empty() && Graphics::queued().empty() &&
                       ParticleSystem::active().empty() && DebugLines::lines().empty();

    std::vector<RenderPass*> queue;
    for (auto& f : features(cam.rendererIndex))
        if (f->active) f->addPasses(ctx, queue);
    if (empty) {
        ++m_stats.emptyCameras;
        // A pass removed here gets neither setup nor frameCleanup in this frame.
        std::erase_if(queue, [](RenderPass* p) { return !p->runsOnEmptyFrame(); });
    }
    // Stable, so passes with the same event run in the order the features added them. Each pass is
    // set up before the first one executes.
    std::stable_sort(queue.begin(), queue.end(), [](RenderPass* a, RenderPass* b) { return a->event < b->event; });
    for (RenderPass* p : queue) p->setup(ctx);
    size_t next = 0;
    // Runs the passes up to and including the given event. next keeps its place between calls, so
    // a pass runs once, and one whose event falls between two calls is picked up by the later.
    // m_lastPassRunning is true only while the final pass of the queue executes, which
    // takeWindowFilter checks.
    auto runUpTo = [&](int event) {
        while (next < queue.size() && queue[next]->event <= event) {
            m_lastPassRunning = next + 1 == queue.size();
            queue[next]->execute(ctx);
            m_lastPassRunning = false;
            ++next;
            Device::invalidateState();
        }
    };

    // This path uploads neither the camera's block nor the light's, so a pass that runs on an
    // empty frame cannot count on finding this camera's values in them.
    if (empty) {
        ctx.setTarget(nullptr);
        if (cam.clearFlags == Camera::Clear::Color) ctx.clear(true, true, cam.backgroundColor());
        else if (cam.clearFlags == Camera::Clear::Depth) ctx.clear(false, true);
        runUpTo(INT_MAX);
        for (RenderPass* p : queue) p->frameCleanup(ctx);
        return;
    }
    runUpTo(PassEvent::BeforeShadows);
    // A light that lights exactly the camera's layers is that camera's own (a portrait stage);
    // the others see the scene's main light.
    Light* light = Light::main();
    for (Light* l : Light::active())
        if (l->type == Light::Type::Directional && l->cullingMask == cam.cullingMask) {
            light = l;
            break;
        }
    if (!m_noShadow) {
        // Sampled where shadows are off: a 1x1 depth map that is never in shadow.
        auto rt = std::make_unique<RenderTarget>(1, 1, std::nullopt, TextureFormat::Depth24, "noshadow");
        // The texture is shared out of the target, which goes away at the end of this block; the
        // target is needed only for the clear.
        m_noShadow = rt->depthTexture();
        m_noShadow->setCompare(true);
        if (rt->bind()) {
            Device::apply(RenderState{});
            glClearDepth(1.0);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }
    // Both branches upload the light block and set _ShadowMap, so shaders can sample the map
    // without a variant for shadows off.
    bool shadows = light && light->shadows && cam.renderShadows && light->shadowStrength > 0.f;
    if (shadows) renderShadows(ctx, *light);
    else {
        uploadLight(light, glm::mat4(1.f), false, cam.position());
        ShaderGlobals::setTexture("_ShadowMap", m_noShadow);
    }
    runUpTo(PassEvent::AfterShadows);

    // Comes after the shadows, which left the light's view on binding 0 and their map as the bound
    // target; the camera's buffer and target take their places back here.
    uploadCamera(ctx.view(), ctx.projection(), cam.position(), target->width(), target->height(), *m_cameraBuffer);
    m_cameraBuffer->bindBase(0);
    m_lightBuffer->bindBase(1);
    ctx.setTarget(nullptr);
    // A Skybox camera clears to its background too, and that is what shows if drawSkybox finds no
    // usable material.
    if (cam.clearFlags == Camera::Clear::Color || cam.clearFlags == Camera::Clear::Skybox)
        ctx.clear(true, true, cam.backgroundColor());
    else if (cam.clearFlags == Camera::Clear::Depth) ctx.clear(false, true);

    runUpTo(PassEvent::BeforeOpaques);
    DrawFilter opaque;
    opaque.queueMax = DrawFilter::kOpaqueMax;
    ctx.drawRenderers(opaque, DrawSort::Opaque);
    // Instanced and indirect draws the scene's components queued this frame.
    Graphics::drawQueued(ctx);
    runUpTo(PassEvent::BeforeSky);
    // The sky is the clear colour (the fog's for a fog sky), or the camera's sky box over it.
    if (cam.clearFlags == Camera::Clear::Skybox) drawSkybox(cam);
    runUpTo(PassEvent::BeforeTransparents);
    DrawFilter transparent;
    // Starts one above the opaque range, so no queue number is drawn by both calls or by neither.
    transparent.queueMin = DrawFilter::kOpaqueMax + 1;
    ctx.drawRenderers(transparent, DrawSort::Transparent);
    drawDebugLines(ctx);
    // A filter kept back by a pass run here is known before postProcess, which then leaves the
    // bloom to it. One kept back after post-processing finds the bloom already in the scene.
    runUpTo(PassEvent::BeforePostProcessing);
    postProcess(ctx);
    runUpTo(INT_MAX);

    for (RenderPass* p : queue) p->frameCleanup(ctx);
}

// Lists each matching pass of each renderer's materials, sorts the list and draws it, sending only
// what differs from the previous item. Returns the number of meshes drawn. The callers leave out
// renderers without a mesh, so mesh() is used here unchecked.
int Renderer::draw(RenderContext& ctx, const DrawFilter& filter, DrawSort sort, const std::vector<MeshRenderer*>& list,
                   bool shadowPass) {
    // The item lists are kept between draws, so a frame allocates nothing here.
    if (m_itemLists.size() <= static_cast<size_t>(m_drawDepth)) m_itemLists.emplace_back();
    std::vector<DrawItem>& items = m_itemLists[static_cast<size_t>(m_drawDepth)];
    items.clear();
    // The depth picks the item list, so a draw started within another gets a list of its own and
    // does not clear the outer one. It has to come down again at the end, and takeWindowFilter
    // accepts only a depth of 0.
    ++m_drawDepth;
    const glm::vec3 eye = ctx.camera().position();
    // An empty filter means the ordinary forward draw: passes marked "Forward" or not marked at
    // all.
    const bool forward = filter.lightModes.empty();
    for (MeshRenderer* r : list) {
        if (!(filter.layerMask & Camera::layerBit(r->object()->layer()))) continue;
        // -1 means not yet measured: the distance is worked out at the first pass that is listed,
        // and once per renderer.
        float distance = -1.f;
        SkinnedMeshRenderer* skinned = r->asSkinned();
        const Shader::Skinning skin = !skinned || !skinned->skinsOnGpu() ? Shader::Skinning::None
                                      : r->mesh()->skinOneJoint()      ? Shader::Skinning::OneJoint
                                                                       : Shader::Skinning::FourJoints;
        for (auto& shared : r->sharedMaterials()) {
            Material* m = shared.get();
            if (!m) continue;
            int q = r->queueOf(*m);
            if (q < filter.queueMin || q > filter.queueMax) continue;
            const auto& passes = m->shader()->passes();
            for (size_t i = 0; i < passes.size(); ++i) {
                const ShaderPass& p = passes[i];
                int mode = 0;
                if (forward) {
                    if (p.lightMode != "Forward" && !p.lightMode.empty()) continue;
                } else {
                    const auto found = std::find(filter.lightModes.begin(), filter.lightModes.end(), p.lightMode);
                    if (found == filter.lightModes.end()) continue;
                    mode = static_cast<int>(found - filter.lightModes.begin());
                }
                ShaderProgram* prog = m->shader()->program(i, m->variantMask(), skin);
                if (!prog) continue;
                if (distance < 0.f) distance = glm::length(r->worldBounds().center() - eye);
                items.push_back({r, m, &p, prog, mode, q, distance, prog->serial(), m->serial()});
            }
        }
    }
    if (sort == DrawSort::Opaque)
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            // Groups by mode, queue, program and material, so items that share state come together
            // and less is sent. Distance comes last, near before far, which lets the depth test
            // drop hidden pixels earlier.
            if (a.mode != b.mode) return a.mode < b.mode;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.programKey != b.programKey) return a.programKey < b.programKey;
            if (a.materialKey != b.materialKey) return a.materialKey < b.materialKey;
            return a.distance < b.distance;
        });
    else if (sort == DrawSort::Transparent)
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            // Far before near within a queue, as blending needs what lies behind to be drawn
            // already: of distances 4 and 9, the 9 goes first.
            if (a.queue != b.queue) return a.queue < b.queue;
            return a.distance > b.distance;
        });

    const Ids& id = ids();
    ShaderProgram* current = nullptr;
    const Material* currentMat = nullptr;
    uint64_t currentVersion = 0;
    int drawn = 0;
    const RenderState* currentState = nullptr;
    RenderState materialState;
    const ShaderPass* statePass = nullptr;  // the pass materialState was last worked out for
    int changes = 0;
    // The current program's per-object uniforms, looked up once per program, and the values
    // last sent to it (a value already there is not sent again).
    const ShaderProgram::Uniform *uObjectToWorld = nullptr, *uWorldToObject = nullptr, *uReceive = nullptr,
                                 *uLightmapOn = nullptr, *uLightmapST = nullptr, *uLightmapTex = nullptr;
    // -1 and ~0u stand for "nothing sent yet". The switches are only ever 0 or 1, so the first
    // comparison fails and the value is sent.
    float sentReceive = -1.f, sentLightmapOn = -1.f;
    glm::vec4 sentLightmapST(-1.f);
    unsigned sentLightmap = ~0u;
    for (auto& it : items) {
        if (it.program != current) {
            if (!it.program->use()) continue;
            current = it.program;
            ShaderGlobals::apply(*current);
            // Uniform values belong to a program, so the same material has to be applied again
            // after a change of program.
            currentMat = nullptr;
            ++changes;
            uObjectToWorld = current->uniform(id.objectToWorld);
            uWorldToObject = current->uniform(id.worldToObject);
            uReceive = current->uniform(id.receiveShadows);
            uLightmapOn = current->uniform(id.lightmapOn);
            uLightmapST = current->uniform(id.lightmapST);
            uLightmapTex = current->uniform(id.lightmapTex);
            sentReceive = sentLightmapOn = -1.f;
            sentLightmapST = glm::vec4(-1.f);
            sentLightmap = ~0u;
        }
        if (it.pass->materialState()) {
            // A state the material sets (an after-image's culling, an avatar's stencil
            // reference); after the same pass only those can differ.
            const RenderState wanted = it.pass->stateFor(*it.material);
            // materialState counts as current only while currentState points at it; once a pass's
            // fixed state has been applied in between, it has to be sent again even if its values
            // match.
            const bool same = currentState == &materialState &&
                              (statePass == it.pass ? wanted.stencilRef == materialState.stencilRef && wanted.cull == materialState.cull
                                                    : wanted == materialState);
            if (!same) {
                materialState = wanted;
                Device::apply(materialState);
                ++changes;
            }
            statePass = it.pass;
            // Fixed states are compared by address, so the items of one pass share a single apply.
            currentState = &materialState;
        } else if (&it.pass->state != currentState) {
            Device::apply(it.pass->state);
            currentState = &it.pass->state;
            ++changes;
        }
        // The version catches a material that changed since it was last applied, even though the
        // pointer is the same.
        if (it.material != currentMat || it.material->version() != currentVersion) {
            it.material->apply(*current);
            currentMat = it.material;
            currentVersion = it.material->version();
            ++changes;
            // A material may set the per-object values too.
            sentReceive = sentLightmapOn = -1.f;
            sentLightmapST = glm::vec4(-1.f);
            sentLightmap = ~0u;
        }
        if (uLightmapOn) {
            const int li = it.renderer->lightmapIndex;
            // Off in the shadow pass, for a negative or out-of-range index and for an entry
            // without a colour map, so the lightmaps entry is read below only when it exists.
            const bool on = !shadowPass && li >= 0 && static_cast<size_t>(li) < RenderSettings::lightmaps.size() &&
                            RenderSettings::lightmaps[static_cast<size_t>(li)].lightmapColor;
            const float value = on ? 1.f : 0.f;
            if (value != sentLightmapOn) {
                current->set(*uLightmapOn, value);
                sentLightmapOn = value;
            }
            if (on) {
                if (uLightmapST && it.renderer->lightmapScaleOffset != sentLightmapST) {
                    current->set(*uLightmapST, it.renderer->lightmapScaleOffset);
                    sentLightmapST = it.renderer->lightmapScaleOffset;
                }
                Texture& map = *RenderSettings::lightmaps[static_cast<size_t>(li)].lightmapColor;
                prepareLightmapUV(*it.renderer->mesh(), it.renderer->lightmapScaleOffset, map);
                const unsigned tex = map.id();
                if (uLightmapTex && uLightmapTex->unit >= 0 && tex != sentLightmap) {
                    glBindTextureUnit(static_cast<GLuint>(uLightmapTex->unit), tex);
                    sentLightmap = tex;
                }
            }
        }
        if (uObjectToWorld) current->set(*uObjectToWorld, it.renderer->worldMatrix());
        if (uWorldToObject) current->set(*uWorldToObject, it.renderer->worldInverse());
        if (uReceive) {
            const float value = it.renderer->receiveShadows ? 1.f : 0.f;
            if (value != sentReceive) {
                current->set(*uReceive, value);
                sentReceive = value;
            }
        }
        if (SkinnedMeshRenderer* s = it.renderer->asSkinned())
            if (GpuBuffer* joints = s->jointBuffer()) joints->bindBase(SkinnedMeshRenderer::kJointBinding);
        if (it.renderer->mesh()->draw()) ++drawn;
    }
    --m_drawDepth;
    // Shadow draws are counted by renderShadows from the returned number, so they do not appear in
    // drawCalls.
    if (!shadowPass) {
        m_stats.drawCalls += drawn;
        m_stats.stateChanges += changes;
    }
    return drawn;
}

void Renderer::drawDebugLines(RenderContext& ctx) {
    const auto& lines = DebugLines::lines();
    if (lines.empty()) return;
    // Made on first use. While the shader is not to be found nothing is kept, and the next call
    // looks again.
    if (!m_debugMaterial) {
        auto shader = Shader::find("Unlit");
        if (!shader || shader->passes().empty()) return;
        m_debugMaterial = std::make_shared<Material>(shader, "DebugLines");
        m_debugMesh = std::make_unique<Mesh>("DebugLines");
        m_debugMesh->setDynamic(true);
    }
    // About two pixels wide at any distance.
    const Camera& cam = ctx.camera();
    const glm::vec3 eye = cam.position();
    const float height = static_cast<float>(std::max(1, ctx.target() ? ctx.target()->height() : 720));
    // The world size of one pixel at distance 1. With a 60 degree view and 1000 pixels of height
    // it is 2 * 0.577 / 1000 = 0.00115; at distance 10 each side of a line gets 0.0115, which
    // makes the whole line two pixels wide.
    const float perMetre = 2.f * std::tan(glm::radians(cam.fieldOfView) * 0.5f) / height;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(lines.size() * 4);
    indices.reserve(lines.size() * 6);
    for (const auto& l : lines) {
        const glm::vec3 dir = l.to - l.from;
        // At right angles to both the line and the direction to the eye, so the quad faces the
        // camera.
        glm::vec3 side = glm::cross(dir, eye - (l.from + l.to) * 0.5f);
        const float len = glm::length(side);
        // Drops lines without length and lines that point straight at the eye, which have no side
        // direction. Written as a negation so that NaN is dropped too.
        if (!(len > 1e-8f)) continue;
        side /= len;
        const float wFrom = glm::length(eye - l.from) * perMetre;
        const float wTo = glm::length(eye - l.to) * perMetre;
        const auto base = static_cast<uint32_t>(vertices.size());
        // Corners go round the quad, with a width of its own at each end so perspective does not
        // thin the far one. The second line starts at base 4 and gets the indices 4, 5, 6, 4, 6,
        // 7.
        for (const glm::vec3& p : {l.from - side * wFrom, l.from + side * wFrom, l.to + side * wTo, l.to - side * wTo}) {
            Vertex v;
            v.position = p;
            v.color = l.color;
            vertices.push_back(v);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    if (indices.empty()) return;
    m_debugMesh->set(std::move(vertices), std::move(indices));
    ShaderProgram* prog = m_debugMaterial->shader()->program(0, m_debugMaterial->variantMask());
    if (!prog || !prog->use()) return;
    ShaderGlobals::apply(*prog);
    // A copy, so the shared pass keeps its own state. Without a depth test the lines show through
    // geometry, and without culling the winding of the quads does not matter.
    RenderState state = m_debugMaterial->shader()->passes()[0].state;
    state.depthTest = DepthTest::Always;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    Device::apply(state);
    m_debugMaterial->apply(*prog);
    // The vertices are in world space already.
    if (auto* u = prog->uniform(ids().objectToWorld)) prog->set(*u, glm::mat4(1.f));
    if (auto* u = prog->uniform(ids().worldToObject)) prog->set(*u, glm::mat4(1.f));
    if (m_debugMesh->draw()) ++m_stats.drawCalls;
    Device::invalidateState();
}

Renderer::PostSteps Renderer::postSteps(const Camera& cam) {
    // takeWindowFilter and postProcess both ask here, so they agree on what will run. The returned
    // pointers lead into the current volume's profile and are meant for immediate use; a null one
    // means that step is off.
    PostSteps steps;
    if (!cam.renderPostProcessing) return steps;
    if (cam.cameraType != Camera::Type::Game && cam.cameraType != Camera::Type::SceneView) return steps;
    PostProcessVolume* volume = PostProcessVolume::current();
    if (!volume) return steps;
    const BloomSettings* bloom = volume->profile.bloom.get();
    const DepthOfFieldSettings* dof = volume->profile.depthOfField.get();
    if (bloom && bloom->active && bloom->intensity > 0.f) steps.bloom = bloom;
    if (dof && dof->active && dof->maxBlur > 0.f) steps.dof = dof;
    return steps;
}

bool Renderer::takeWindowFilter(RenderContext& ctx, const std::shared_ptr<Material>& mat) {
    // Only the window camera's last pass, drawing into the scene the window shows, with nothing
    // left to rework the picture but bloom (which the filter's pass adds).
    if (!mat || !mat->shader() || m_drawDepth != 0 || !m_lastPassRunning || &ctx.camera() != m_windowCamera ||
        ctx.target() != m_scene.get() || postSteps(ctx.camera()).dof)
        return false;
    // Kept until render() has filled the window. Depth of field rules it out because postProcess
    // would then blur the scene before the filter had been applied. On false nothing is stored,
    // and the filter is still the caller's to draw.
    m_windowFilter = mat;
    return true;
}

// Expects the window's framebuffer to be bound, as render() does just before: the filter is drawn
// through blit() without a target, which draws into whatever is bound.
void Renderer::sceneIntoWindow(int width, int height, const WindowCover& cover) {
    Texture* scene = m_scene->colorTexture().get();
    if (m_windowFilter) {
        Material& mat = *m_windowFilter;
        if (m_windowBloom) {
            mat.enableKeyword("POST_BLOOM");
            mat.setTexture("_BloomTex", m_windowBloom->colorTexture());
            mat.setFloat("_BloomIntensity", m_windowBloomIntensity);
        }
        // A shader that does not declare the keyword cannot add the tint, and m_windowTinted then
        // stays false.
        if (cover.tint.a > 0.f && mat.shader()->declaresKeyword("POST_TINT")) {
            mat.enableKeyword("POST_TINT");
            mat.setVector("_WindowTint", glm::clamp(cover.tint, 0.f, 1.f));
            m_windowTinted = true;
        }
        // Only where the overlays leave the window showing; the filter reads the scene around
        // a pixel, which is all there.
        for (const PixelRect& piece : windowPieces(width, height, cover.hidden)) blit(scene, nullptr, &mat, -1, &piece);
        // The filter's own use (in place, for other cameras) adds no bloom.
        mat.disableKeyword("POST_BLOOM");
        mat.disableKeyword("POST_TINT");
        // Lets go of the bloom texture, whose target goes back to the pool right after this.
        mat.setTexture("_BloomTex", nullptr);
        return;
    }
    // A copy of the storage, scaled up when the scene is drawn smaller: nothing is shaded.
    Device::apply(RenderState{});
    // One to one needs no filtering and NEAREST copies the pixels exactly; LINEAR smooths the
    // enlargement. The cover plays no part in a plain copy.
    const bool same = m_scene->width() == width && m_scene->height() == height;
    glBlitNamedFramebuffer(m_scene->fbo(), 0, 0, 0, m_scene->width(), m_scene->height(), 0, 0, width, height,
                           GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
}

// Runs depth of field, then bloom, so the glow is taken from the blurred picture. Each step is
// skipped when its shader is missing or has too few passes. Past the target check, it leaves the
// camera's target bound again.
void Renderer::postProcess(RenderContext& ctx) {
    Camera& cam = ctx.camera();
    const PostSteps steps = postSteps(cam);
    const BloomSettings* bloom = steps.bloom;
    const DepthOfFieldSettings* dof = steps.dof;
    const bool doBloom = bloom != nullptr;
    const bool doDof = dof != nullptr;
    if (!doBloom && !doDof) return;
    if (!m_postLooked) {
        // Set before the search, so shaders that were not found are not looked for again on later
        // frames.
        m_postLooked = true;
        if (auto sh = Shader::find("Hidden/PostStack/Bloom"); sh && !sh->isError() && !sh->passes().empty())
            m_bloom = std::make_shared<Material>(sh, "Bloom");
        if (auto sh = Shader::find("Hidden/PostStack/DepthOfField"); sh && !sh->isError() && !sh->passes().empty())
            m_dof = std::make_shared<Material>(sh, "DepthOfField");
    }
    RenderTarget* target = ctx.target();
    if (!target || !target->colorTexture()) return;
    const int w = target->width(), h = target->height();
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    // Bloom's glow is soft: its chain runs at a quarter of the size.
    const int qw = std::max(1, w / 4), qh = std::max(1, h / 4);
    const TextureFormat fmt = target->colorFormat().value_or(TextureFormat::RGBA8);
    // Bloom added by the filter the window camera handed over, on the way into the window.
    const bool bloomIntoWindow = m_windowFilter && &cam == m_windowCamera && target == m_scene.get();
    // A blur of src into a temporary of bw x bh: pass `first` across, `first` + 1 down, the radius
    // in texels of the half-size image; one the camera's frame outlives when `keep`.
    auto blur = [&](Material& m, Texture* src, int first, float radius, int bw, int bh, bool keep = false) {
        RenderTarget* a = ctx.getTemporary(bw, bh, false, fmt);
        // The context releases its temporaries when the camera is done, but a blur meant for the
        // window is read after that, so it comes from the pool directly and render() gives it
        // back.
        RenderTarget* b = keep ? RenderTarget::getTemporary(bw, bh, fmt, false) : ctx.getTemporary(bw, bh, false, fmt);
        // The radius as a fraction of the image. At a target width of 1920, hw is 960 and a radius
        // of 2 gives 2 / 960, which is one texel of the 480 wide quarter-size image.
        m.setVector("_BlurDir", glm::vec4(radius / static_cast<float>(hw), 0.f, 0.f, 0.f));
        ctx.blit(src, a, &m, first);
        m.setVector("_BlurDir", glm::vec4(0.f, radius / static_cast<float>(hh), 0.f, 0.f));
        ctx.blit(a->colorTexture().get(), b, &m, first + 1);
        return b;
    };
    // Passes 0 and 1 blur and pass 2 mixes by depth, so fewer than three passes or no depth
    // texture leaves the picture sharp.
    if (doDof && m_dof && m_dof->shader()->passes().size() >= 3 && target->depthTexture()) {
        RenderTarget* blurred = blur(*m_dof, target->colorTexture().get(), 0, 2.f, hw, hh);
        m_dof->setTexture("_BlurTex", blurred->colorTexture());
        m_dof->setTexture("_CameraDepthTexture", target->depthTexture());
        m_dof->setVector("_FocusParams", glm::vec4(dof->focusDistance, std::max(dof->focusRange, 1e-3f),
                                                   std::clamp(dof->maxBlur, 0.f, 1.f), 0.f));
        m_dof->setVector("_ZParams", glm::vec4(std::max(cam.nearClip, 1e-4f), cam.farClip, cam.orthographic ? 1.f : 0.f, 0.f));
        // Not into the target itself: its depth is being read.
        RenderTarget* out = ctx.getTemporary(w, h, false, fmt);
        ctx.blit(target->colorTexture().get(), out, m_dof.get(), 2);
        ctx.blit(out->colorTexture().get(), target, nullptr, -1);
        // The material outlives the frame, while the blur's target goes back to the pool; the
        // references are dropped so it does not hold on to them.
        m_dof->setTexture("_BlurTex", nullptr);
        m_dof->setTexture("_CameraDepthTexture", nullptr);
    }
    // Pass 0 picks out the bright parts, 1 and 2 blur them and 3 adds the glow to the picture.
    if (doBloom && m_bloom && m_bloom->shader()->passes().size() >= 4) {
        RenderTarget* bright = ctx.getTemporary(qw, qh, false, fmt);
        m_bloom->setFloat("_Threshold", bloom->threshold);
        m_bloom->setFloat("_Intensity", bloom->intensity);
        ctx.blit(target->colorTexture().get(), bright, m_bloom.get(), 0);
        RenderTarget* blurred =
            blur(*m_bloom, bright->colorTexture().get(), 1, std::max(0.f, bloom->scatter), qw, qh, bloomIntoWindow);
        if (bloomIntoWindow) {
            // Gives back one handed over earlier, so that at most one target is held at a time.
            if (m_windowBloom) RenderTarget::releaseTemporary(m_windowBloom);
            m_windowBloom = blurred;
            m_windowBloomIntensity = bloom->intensity;
            ctx.setTarget(nullptr);
            return;
        }
        m_bloom->setTexture("_BloomTex", blurred->colorTexture());
        // Source and target are the same texture here; blit() notices and reads from a copy.
        ctx.blit(target->colorTexture().get(), target, m_bloom.get(), 3);
        m_bloom->setTexture("_BloomTex", nullptr);
    }
    ctx.setTarget(nullptr);
}

ShaderProgram* Renderer::blitProgram() {
    // A program belongs to its context generation, so it is built again when there is none or the
    // context has changed.
    if (!m_blit || !Device::owns(m_blitGen)) {
        ShaderSource::Expanded body{kBlitSource, {"blit"}};
        std::string why;
        m_blit = ShaderProgram::build("Blit", {{GL_VERTEX_SHADER, ShaderSource::compose(body, "VERTEX_SHADER", {})},
                                              {GL_FRAGMENT_SHADER, ShaderSource::compose(body, "FRAGMENT_SHADER", {})}},
                                      &why);
        m_blitGen = Device::generation();
        if (!m_blit) logError("the blit program does not compile: {}", why);
    }
    return m_blit.get();
}

// Draws one triangle whose corners the vertex shader makes from gl_VertexID: (-1, -1), (3, -1) and
// (-1, 3) in the built-in copy, which covers the whole view. There are no attributes, but a core
// profile still needs a vertex array bound, hence the empty one.
void Renderer::drawFullscreen() {
    if (!Device::owns(m_vaoGen)) {
        m_vaoGen = Device::generation();
        glCreateVertexArrays(1, &m_emptyVao);
    }
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws src over dst, or over the bound framebuffer when dst is null. Without a material it is a
// plain copy; with one, pass picks a single pass and a negative value runs them all in turn.
// within limits the drawing to a rectangle, and an empty one draws nothing.
void Renderer::blit(Texture* src, RenderTarget* dst, Material* mat, int pass, const PixelRect* within) {
    if (!src || (within && within->empty())) return;
    // A plain copy of one size and format is a copy of the storage: nothing is shaded.
    if (!mat && !within && dst && dst->colorTexture() && dst->colorTexture().get() != src &&
        copiesPlainly(*src, *dst->colorTexture())) {
        // The copy itself does not need the binding; it leaves dst bound, as the shader path does.
        dst->bind();
        Texture::copyPixels(*src, *dst->colorTexture(), 0, 0);
        return;
    }
    RenderTarget* copy = nullptr;
    if (dst && dst->colorTexture().get() == src) {
        // Reading and writing one texture is undefined: go through a copy.
        copy = RenderTarget::getTemporary(dst->width(), dst->height(), dst->colorFormat().value_or(TextureFormat::RGBA8),
                                          false);
        // Goes one level deep only, as the copy has a texture of its own and does not come back
        // into this branch.
        blit(src, copy, nullptr, -1);
        src = copy->colorTexture().get();
    }
    if (dst) dst->bind();
    // (null: the framebuffer bound by the caller, the window)
    if (within) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(within->x, within->y, within->width, within->height);
    }
    // For the plain copy alone: a material's passes bring their own state.
    RenderState state;
    state.cull = CullMode::Off;
    state.depthTest = DepthTest::Always;
    state.depthWrite = false;
    if (!mat) {
        ShaderProgram* p = blitProgram();
        if (p && p->use()) {
            Device::apply(state);
            if (auto* u = p->uniform(ids().mainTex); u && u->unit >= 0) glBindTextureUnit(static_cast<GLuint>(u->unit), src->id());
            drawFullscreen();
        }
    } else {
        // A shared_ptr without an owner: it points at src but neither keeps it alive nor frees it.
        // It must not stay in the material, so it is taken out again after the draws.
        mat->setTexture("_MainTex", std::shared_ptr<Texture>(std::shared_ptr<Texture>{}, src));
        const auto& passes = mat->shader()->passes();
        for (size_t i = 0; i < passes.size(); ++i) {
            if (pass >= 0 && static_cast<size_t>(pass) != i) continue;
            ShaderProgram* p = mat->shader()->program(i, mat->variantMask());
            if (!p || !p->use()) continue;
            ShaderGlobals::apply(*p);
            mat->apply(*p);
            Device::apply(passes[i].stateFor(*mat));
            drawFullscreen();
        }
        mat->setTexture("_MainTex", nullptr);
    }
    if (within) glDisable(GL_SCISSOR_TEST);
    if (copy) RenderTarget::releaseTemporary(copy);
}

// Draws the first pass of the sky's material over the view, using that pass's own depth state.
// Returning early leaves the background colour from the clear in place.
void Renderer::drawSkybox(Camera& cam) {
    const Skybox* sky = cam.object()->getComponent<Skybox>();
    Material* mat = sky ? sky->material.get() : nullptr;
    if (!mat || !mat->shader() || mat->shader()->passes().empty()) return;
    ShaderProgram* p = mat->shader()->program(0, mat->variantMask());
    if (!p || !p->use()) return;
    ShaderGlobals::apply(*p);
    mat->apply(*p);
    Device::apply(mat->shader()->passes()[0].stateFor(*mat));
    drawFullscreen();
    Device::invalidateState();
}

// For use outside a camera's frame, so the state is treated as unknown both before and after. A
// null target is refused, because nothing here says which framebuffer is bound.
void Renderer::blitTexture(Texture* src, RenderTarget* dst, Material* mat, int pass) {
    if (!Device::ready() || !dst) return;
    Device::invalidateState();
    blit(src, dst, mat, pass);
    Device::invalidateState();
}

// Reads the back buffer, whose contents are undefined after a swap, so it has to be called before
// that. GL delivers the bottom row first. Without an app or a context the pixels are not read.
Image Renderer::readScreen() const {
    App* app = App::instance();
    int w = app ? app->drawableWidth() : 0, h = app ? app->drawableHeight() : 0;
    Image img(w, h);
    if (img.empty() || !Device::ready()) return img;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
    return img;
}

// RenderContext

RenderContext::RenderContext(Renderer& r, Camera& cam, RenderTarget* target)
    : m_renderer(r), m_camera(cam), m_target(target) {
    // The target is used without a test; renderCameraInto has already turned null away.
    m_view = cam.viewMatrix();
    // The aspect of what is drawn into, which may differ from the camera's own.
    float aspect = cam.aspectOverride > 0.f
                       ? cam.aspectOverride
                       : static_cast<float>(target->width()) / static_cast<float>(std::max(1, target->height()));
    m_projection = cam.projectionMatrix(aspect);
    m_viewProjection = m_projection * m_view;
}

// Temporaries live exactly as long as the context, so a pass may use one until the camera is
// finished but must neither release it nor keep the pointer.
RenderContext::~RenderContext() {
    for (RenderTarget* t : m_temporaries) RenderTarget::releaseTemporary(t);
}

int RenderContext::width() const { return m_target->width(); }
int RenderContext::height() const { return m_target->height(); }

int RenderContext::drawRenderers(const DrawFilter& filter, DrawSort sort) {
    return m_renderer.draw(*this, filter, sort, m_visible, false);
}

// Only binds: m_target stays the camera's own, so width(), height() and a null destination in
// blit() still refer to it.
void RenderContext::setTarget(RenderTarget* rt) {
    RenderTarget* t = rt ? rt : m_target;
    t->bind();
}

void RenderContext::clear(bool color, bool depth, const glm::vec4& c) {
    Device::apply(RenderState{});
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(1.0);
        glClearStencil(0);
        // glClear obeys the stencil mask, so it is opened fully first; a mask left by an earlier
        // draw would otherwise keep old bits.
        glStencilMask(0xff);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// A null dst means the camera's target here, whereas in Renderer::blit it means whatever
// framebuffer is bound.
void RenderContext::blit(Texture* src, RenderTarget* dst, Material* mat, int pass) {
    m_renderer.blit(src, dst ? dst : m_target, mat, pass);
    Device::invalidateState();
}

void RenderContext::blit(Texture* src, RenderTarget* dst, Material* mat, int pass, const PixelRect& within) {
    m_renderer.blit(src, dst ? dst : m_target, mat, pass, &within);
    Device::invalidateState();
}

namespace {
// The screen rectangle of boxes, widened by margin and kept within w x h: null when a box
// reaches behind the camera's plane, where its corners do not bound it.
struct ScreenBox {
    // A reference: the matrix has to outlive the box.
    const glm::mat4& viewProjection;
    int w, h;
    glm::vec2 lo, hi;
    bool any = false;
    ScreenBox(const glm::mat4& vp, int width, int height)
        : viewProjection(vp), w(width), h(height), lo(static_cast<float>(width), static_cast<float>(height)), hi(0.f) {}
    bool add(const Bounds& b) {
        if (b.empty) return true;
        // The transform is linear, so each corner is the first one plus the transformed edges:
        // corner 5 is base + ex + ez. One full transform serves all eight.
        const glm::vec4 base = viewProjection * glm::vec4(b.min, 1.f);
        const glm::vec3 size = b.size();
        const glm::vec4 ex = viewProjection[0] * size.x, ey = viewProjection[1] * size.y, ez = viewProjection[2] * size.z;
        for (int i = 0; i < 8; ++i) {
            glm::vec4 clip = base;
            if (i & 1) clip += ex;
            if (i & 2) clip += ey;
            if (i & 4) clip += ez;
            // At or behind the camera's plane the division by w would flip or blow up the point.
            // The negated test catches NaN as well, and the callers answer false with the whole
            // target.
            if (!(clip.w > 1e-4f)) return false;
            // From -1..1 to pixels: on a 1280 wide target 0.25 becomes (0.125 + 0.5) * 1280 = 800.
            const glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(static_cast<float>(w), static_cast<float>(h));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        any = true;
        return true;
    }
    PixelRect rect(int margin) const {
        if (!any) return {};
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - margin);
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - margin);
        const int x1 = std::min(w, static_cast<int>(std::ceil(hi.x)) + margin);
        const int y1 = std::min(h, static_cast<int>(std::ceil(hi.y)) + margin);
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};
} // namespace

PixelRect RenderContext::sceneRect(int margin) const {
    const int w = width(), h = height();
    const PixelRect whole{0, 0, w, h};
    ScreenBox box(m_viewProjection, w, h);
    for (const Bounds& b : m_visibleBounds)
        if (!box.add(b)) return whole;
    // A queued draw without bounds could be anywhere, so it asks for the whole target. It has to
    // be tested before add(), which accepts an empty box and would leave the draw out of the
    // rectangle.
    for (const Graphics::Command& c : Graphics::queued()) {
        if (!c.matrices.empty() && c.mesh) {
            for (const glm::mat4& m : c.matrices)
                if (!box.add(c.mesh->bounds().transformed(m))) return whole;
        } else if (c.bounds.empty || !box.add(c.bounds)) {
            return whole;
        }
    }
    return box.rect(margin);
}

// With no boxes, or only empty ones, the result is an empty rectangle, which makes blit() draw
// nothing.
PixelRect RenderContext::boundsRect(const std::vector<Bounds>& boxes, int margin) const {
    ScreenBox box(m_viewProjection, width(), height());
    for (const Bounds& b : boxes)
        if (!box.add(b)) return {0, 0, width(), height()};
    return box.rect(margin);
}

// Draws into whatever target is bound, with one pass or, for a negative number, all of them.
// Returns how many passes drew; those whose program is missing are skipped.
int RenderContext::drawMesh(Mesh& mesh, const glm::mat4& objectToWorld, Material& mat, int pass) {
    if (!mat.shader()) return 0;
    const Ids& id = ids();
    const auto& passes = mat.shader()->passes();
    int drawn = 0;
    for (size_t i = 0; i < passes.size(); ++i) {
        if (pass >= 0 && static_cast<size_t>(pass) != i) continue;
        ShaderProgram* p = mat.shader()->program(i, mat.variantMask());
        if (!p || !p->use()) continue;
        ShaderGlobals::apply(*p);
        mat.apply(*p);
        Device::apply(passes[i].stateFor(mat));
        if (auto* u = p->uniform(id.objectToWorld)) p->set(*u, objectToWorld);
        if (auto* u = p->uniform(id.worldToObject)) p->set(*u, glm::inverse(objectToWorld));
        if (mesh.draw()) ++drawn;
    }
    m_renderer.m_stats.drawCalls += drawn;
    Device::invalidateState();
    return drawn;
}

bool RenderContext::filterIntoWindow(const std::shared_ptr<Material>& mat) {
    return m_renderer.takeWindowFilter(*this, mat);
}

RenderTarget* RenderContext::getTemporary(int width, int height, bool depth, TextureFormat color) {
    // The context takes depth before colour, the pool the other way round.
    RenderTarget* t = RenderTarget::getTemporary(width, height, color, depth);
    m_temporaries.push_back(t);
    return t;
}

RenderStats& RenderContext::stats() { return m_renderer.m_stats; }

ENG_SERVICE_RESET(RenderScale, [] { g_renderScale = 1.f; })

} // namespace eng
