#pragma once
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Texture.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTarget;
class Renderer;

// Which renderers a draw takes: passes of these light modes (empty: the forward passes),
// materials whose queue is in [queueMin, queueMax], objects on the masked layers.
struct DrawFilter {
    std::vector<std::string> lightModes;
    int queueMin = 0;
    int queueMax = 5000;
    uint32_t layerMask = 0xffffffffu;

    static constexpr int kOpaqueMax = 2500;  // queues up to this are opaque
};

enum class DrawSort {
    None,         // as found
    Opaque,       // by the filter's light modes in order, queue, then front to back, grouped by shader
    Transparent,  // by queue, then back to front
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    // Program binds, material uploads and fixed-function state changes of the frame's draws.
    int stateChanges = 0;
    int shadowDraws = 0;
    int visibleRenderers = 0;
    // Cameras that saw nothing to draw: they only cleared their target.
    int emptyCameras = 0;
};

// A rectangle of a target in pixels, from its lower left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// One camera's frame as passes see it: the camera, its matrices and targets, the renderers
// it sees, and drawing helpers.
class RenderContext {
public:
    RenderContext(Renderer& r, Camera& cam, RenderTarget* target);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    Camera& camera() const { return m_camera; }
    const glm::mat4& view() const { return m_view; }
    const glm::mat4& projection() const { return m_projection; }
    const glm::mat4& viewProjection() const { return m_viewProjection; }
    // The camera's colour and depth target and its size.
    RenderTarget* target() const { return m_target; }
    int width() const;
    int height() const;

    // Enabled renderers on the camera's layers whose bounds meet its view.
    const std::vector<MeshRenderer*>& visible() const { return m_visible; }
    // Draws the visible renderers that pass the filter into the bound target; returns the draws.
    int drawRenderers(const DrawFilter& filter, DrawSort sort);

    // The part of the target the camera's scene can cover: the bounds of its renderers in view
    // and of its queued draws, on screen, widened by `margin` pixels (what
    // vertex shaders push out, such as outlines). Outside it the target keeps its clear. The
    // whole target when something reaches behind the camera's plane or has no bounds.
    PixelRect sceneRect(int margin) const;
    // The same for some boxes alone (the renderers a pass draws): none when there are none.
    PixelRect boundsRect(const std::vector<Bounds>& boxes, int margin) const;
    // The bounds of the visible renderers, in the order of visible().
    const std::vector<Bounds>& visibleBounds() const { return m_visibleBounds; }

    // Binds a target for drawing (null: the camera's target).
    void setTarget(RenderTarget* rt);
    void clear(bool color, bool depth, const glm::vec4& c = glm::vec4(0.f));
    // Copies src into dst (null: the camera's target) through a material's passes (all, or one),
    // or a plain copy without one. The material gets src as "_MainTex".
    void blit(Texture* src, RenderTarget* dst, Material* mat = nullptr, int pass = -1);
    // The same, drawing only within a rectangle of dst: the rest of dst stays as it is.
    void blit(Texture* src, RenderTarget* dst, Material* mat, int pass, const PixelRect& within);
    // Draws a mesh now with a matrix and one pass of a material (all passes: -1) into the
    // bound target; returns the draws.
    int drawMesh(Mesh& mesh, const glm::mat4& objectToWorld, Material& mat, int pass = 0);
    // Hands the renderer the camera's last filter of its picture, to be drawn in one pass with
    // the post stack's bloom straight into the window in place of the plain copy there (the
    // scene as "_MainTex"; while bloom runs, its blurred image as "_BloomTex" times
    // "_BloomIntensity" with the material's keyword "POST_BLOOM" on, else that keyword off).
    // Taken (true) only for the last camera that draws the window's picture, from its last
    // queued pass, and while no depth of field reworks the picture; otherwise the caller draws
    // the filter itself.
    bool filterIntoWindow(const std::shared_ptr<Material>& mat);
    // A pooled target released when the camera's frame ends.
    RenderTarget* getTemporary(int width, int height, bool depth = false, TextureFormat color = TextureFormat::RGBA8);

    RenderStats& stats();
    Renderer& renderer() const { return m_renderer; }

private:
    friend class Renderer;
    Renderer& m_renderer;
    Camera& m_camera;
    RenderTarget* m_target;
    glm::mat4 m_view, m_projection, m_viewProjection;
    std::vector<MeshRenderer*> m_visible;
    std::vector<Bounds> m_visibleBounds;  // theirs, as culling found them
    std::vector<RenderTarget*> m_temporaries;
};

} // namespace eng
