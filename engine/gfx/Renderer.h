#pragma once
#include "engine/app/Engine.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderContext.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Camera;
class GpuBuffer;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class RenderFeature;
class RendererAsset;
class RenderTarget;
class Shader;
class ShaderProgram;
class Texture;
struct BloomSettings;
struct DepthOfFieldSettings;

// Draws every enabled camera once per rendered frame: the shadow map of the main light, the
// opaque objects with flat-shaded lighting, the transparent ones, and the passes of the render
// features at their events. The scene is drawn offscreen at the render scale and copied to the
// window; overlays (the UI) then draw at full size.
class Renderer : public EngineSystem {
public:
    // Makes the renderer the engine's drawing system (once; app/main.cpp calls it after the
    // window exists). The engine's outline pass ("Outline" light mode at 300, then the back lines
    // of "BackLine") is its first feature, the particles ("Particles" at 500, engine/fx) its
    // second. Renderers of their own (a portrait's light stage) take only what they list.
    static void install();
    // Removes it and frees its GPU objects (before the window goes).
    static void uninstall();
    static Renderer* instance();

    int order() const override { return 1000; }
    void render() override;

    // Fraction of the window size the scene is drawn at, kept in [0.1, 1].
    static void setRenderScale(float s);
    static float renderScale();

    // Renderer 0 is the game's; a camera picks another by Camera::rendererIndex, whose own
    // features (none by default) run in place of renderer 0's.
    void addFeature(std::unique_ptr<RenderFeature> f, int rendererIndex = 0);
    // Removes and returns it (none when it is not the renderer's).
    std::unique_ptr<RenderFeature> removeFeature(RenderFeature* f);
    void clearFeatures();
    const std::vector<std::unique_ptr<RenderFeature>>& features() const { return m_features; }
    const std::vector<std::unique_ptr<RenderFeature>>& features(int rendererIndex) const;
    RenderFeature* findFeature(const std::string& name) const;

    // The pipeline's renderer configurations after the game's own: entry i gives renderer i + 1
    // its features. Appending returns its renderer index; removing takes the first occurrence
    // and its features (the renderers after it move down one). None is refused (-1, false).
    int addRendererData(std::shared_ptr<const RendererAsset> data);
    bool removeRendererData(const RendererAsset* data);
    // The renderer index of a configuration, or -1.
    int rendererDataIndex(const RendererAsset* data) const;
    const std::vector<std::shared_ptr<const RendererAsset>>& rendererDataList() const { return m_rendererData; }

    // Called before each enabled camera of a frame draws (not for cameras drawn by hand), with
    // that camera; a callback may draw other cameras by hand (a mirror's reflection).
    int addBeginCameraRendering(std::function<void(Camera&)> fn);
    void removeBeginCameraRendering(int id);

    // Called after the scene is on the window, with the window's size in pixels.
    int addOverlay(std::function<void(int width, int height)> draw);
    void removeOverlay(int id);

    // What an overlay will lay over the window, told before the scene goes into it (the UI's
    // pages): the rectangles of window pixels (from the bottom left) it hides wholly, where
    // the scene is not copied in, and a plain colour it lays over the whole window before
    // anything else (a page's dimmer; alpha 0: none). The colour is laid on the way into the
    // window when the overlay draws first and the scene goes in through a filter; the overlay
    // then leaves it out (windowTinted()). An opaque one hides the scene: the window is cleared
    // to it, filter or not.
    struct WindowCover {
        std::vector<PixelRect> hidden;
        glm::vec4 tint{0.f};
    };
    void setWindowCover(int overlay, std::function<WindowCover(int width, int height)> ask);
    // Whether this frame's scene went into the window with the cover's colour on it.
    bool windowTinted() const { return m_windowTinted; }

    // Draws one camera now into a target (a camera that is not enabled, a portrait camera).
    void renderCamera(Camera& cam, RenderTarget* target);
    // Copies src into dst outside a camera's frame (a capture blurred a frame later): through
    // a material's passes (all, or one) that get src as "_MainTex", or a plain copy.
    void blitTexture(Texture* src, RenderTarget* dst, Material* mat = nullptr, int pass = -1);

    // The window's pixels as drawn by the last frame (read from the back buffer).
    Image readScreen() const;
    // The offscreen scene of the last frame (at the render scale), or null before the first. The
    // last camera's filter handed over by RenderContext::filterIntoWindow and its bloom are not
    // in it: they are drawn on the way into the window.
    RenderTarget* sceneTarget() const { return m_scene.get(); }
    const RenderStats& stats() const { return m_stats; }

private:
    friend class RenderContext;
    Renderer();
    ~Renderer() override;
    struct DrawItem;
    void renderCameraInto(Camera& cam, RenderTarget* target);
    void renderShadows(RenderContext& ctx, Light& light);
    void uploadCamera(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& pos, int w, int h, GpuBuffer& buf);
    void uploadLight(Light* light, const glm::mat4& shadowMatrix, bool shadowsOn, const glm::vec3& eye);
    int draw(RenderContext& ctx, const DrawFilter& filter, DrawSort sort, std::vector<MeshRenderer*> const& list,
             bool shadowPass);
    void drawFullscreen();
    // The sky box of a camera that clears to one, behind what the frame drew so far.
    void drawSkybox(Camera& cam);
    // (within: only that rectangle of dst is drawn)
    void blit(Texture* src, RenderTarget* dst, Material* mat, int pass, const PixelRect* within = nullptr);
    ShaderProgram* blitProgram();
    // The frame's debug lines as camera-facing strips, over the scene (no depth test).
    void drawDebugLines(RenderContext& ctx);
    // The post stack of the camera's volumes (depth of field, then bloom), into its target.
    void postProcess(RenderContext& ctx);
    // Which steps of the post stack run for the camera (a volume's effect that is on).
    struct PostSteps {
        const BloomSettings* bloom = nullptr;
        const DepthOfFieldSettings* dof = nullptr;
    };
    static PostSteps postSteps(const Camera& cam);
    bool takeWindowFilter(RenderContext& ctx, const std::shared_ptr<Material>& mat);
    // The scene into the window: through the handed-over filter and bloom (and the cover's
    // colour, around what it hides), else a plain copy.
    void sceneIntoWindow(int width, int height, const WindowCover& cover);

    std::vector<std::unique_ptr<RenderFeature>> m_features;
    std::vector<std::vector<std::unique_ptr<RenderFeature>>> m_otherRenderers;  // index - 1
    std::vector<std::shared_ptr<const RendererAsset>> m_rendererData;        // index - 1
    std::shared_ptr<Material> m_bloom, m_dof;
    // The last camera that draws the window's picture this frame, and what it handed over.
    const Camera* m_windowCamera = nullptr;
    bool m_lastPassRunning = false;
    std::shared_ptr<Material> m_windowFilter;
    RenderTarget* m_windowBloom = nullptr;
    float m_windowBloomIntensity = 0.f;
    bool m_postLooked = false;
    std::vector<std::pair<int, std::function<void(int, int)>>> m_overlays;
    int m_coverOverlay = 0;
    std::function<WindowCover(int, int)> m_windowCover;
    bool m_windowTinted = false;
    int m_nextOverlay = 1;
    std::vector<std::pair<int, std::function<void(Camera&)>>> m_beginCamera;
    std::unique_ptr<RenderTarget> m_scene;
    std::unique_ptr<RenderTarget> m_shadowMap;
    std::unique_ptr<GpuBuffer> m_cameraBuffer, m_shadowCameraBuffer, m_lightBuffer;
    std::unique_ptr<ShaderProgram> m_blit;
    std::shared_ptr<Material> m_debugMaterial;
    std::unique_ptr<Mesh> m_debugMesh;
    uint64_t m_blitGen = 0;
    std::shared_ptr<Texture> m_noShadow;
    std::deque<std::vector<DrawItem>> m_itemLists;  // kept between draws; one per nested draw
    int m_drawDepth = 0;
    unsigned m_emptyVao = 0;
    uint64_t m_vaoGen = 0;
    RenderStats m_stats;
    float m_time = 0.f;
};

} // namespace eng
