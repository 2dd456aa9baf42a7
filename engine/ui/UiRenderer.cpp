/*
 * Uploads the batcher's vertices into one buffer and draws them batch by batch with an
 * orthographic projection in pixels. prepare() may build the batches ahead of time; a draw() of
 * the same size then uses them once, and any other draw() builds its own. Batches without a
 * material go through a private copy of the default one, whose texture is swapped for each batch.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/gfx/Device.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/ShaderProgram.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace eng::ui {

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // GL names mean something only in the context that made them, so they are deleted only while
    // Device still owns that generation.
    if (Device::owns(m_gen)) {
        if (m_vbo) glDeleteBuffers(1, &m_vbo);
        if (m_vao) glDeleteVertexArrays(1, &m_vao);
    }
}

void UiRenderer::ensureBuffers() {
    if (m_vao && Device::owns(m_gen)) return;
    m_gen = Device::generation();
    // The new buffer has no storage yet; zero makes the next draw allocate it.
    m_capacity = 0;
    glCreateVertexArrays(1, &m_vao);
    glCreateBuffers(1, &m_vbo);
    using V = UiGeometry::Vertex;
    glVertexArrayVertexBuffer(m_vao, 0, m_vbo, 0, sizeof(V));
    // Shader location, float count and byte offset; all three attributes read the same interleaved
    // buffer through binding 0.
    const struct {
        GLuint loc;
        GLint n;
        GLuint offset;
    } attribs[] = {{0, 2, offsetof(V, position)}, {2, 4, offsetof(V, color)}, {3, 2, offsetof(V, uv)}};
    for (const auto& a : attribs) {
        glEnableVertexArrayAttrib(m_vao, a.loc);
        glVertexArrayAttribFormat(m_vao, a.loc, a.n, GL_FLOAT, GL_FALSE, a.offset);
        glVertexArrayAttribBinding(m_vao, a.loc, 0);
    }
}

const UiBatcher& UiRenderer::prepare(int width, int height) {
    m_batcher.build(width, height);
    m_preparedWidth = width;
    m_preparedHeight = height;
    return m_batcher;
}

void UiRenderer::draw(int width, int height, bool tinted) {
    m_drawCalls = 0;
    // The width test keeps the initial 0 by 0 from counting as prepared.
    const bool prepared = m_preparedWidth == width && m_preparedHeight == height && width > 0;
    // Used up by this draw, even if it returns early, so a later frame cannot show old batches.
    m_preparedWidth = m_preparedHeight = 0;
    if (!prepared) m_batcher.build();
    const auto& verts = m_batcher.geometry().vertices;
    if (verts.empty() || width <= 0 || height <= 0 || !Device::ready()) return;
    ensureBuffers();
    const size_t bytes = verts.size() * sizeof(UiGeometry::Vertex);
    if (bytes > m_capacity) {
        // Twice the need, so a slowly growing UI does not reallocate each frame: 19200 bytes
        // reserve 38400, and uploads up to that size reuse the storage.
        m_capacity = bytes * 2;
        glNamedBufferData(m_vbo, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
    }
    glNamedBufferSubData(m_vbo, 0, static_cast<GLsizeiptr>(bytes), verts.data());
    glBindVertexArray(m_vao);

    // A copy, so that texture swaps do not reach the shared default material; copied anew when the
    // default's shader changes.
    if (!m_material || m_material->shader() != Graphic::defaultMaterial()->shader())
        m_material = std::make_shared<Material>(*Graphic::defaultMaterial());
    static const int screenToClip = PropertyIds::id("u_ScreenToClip");
    // Pixel (0, 0) is the bottom left corner and maps to clip (-1, -1).
    const glm::mat4 proj = glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f);
    std::shared_ptr<Texture> white = Texture::builtin("white");
    for (const UiBatcher::Batch& b : m_batcher.batches()) {
        if (b.tint && tinted) continue;
        Material& mat = b.material ? *b.material : *m_material;
        // Batches hold plain pointers: the material gets a non-owning handle for the draw, and
        // a graphic's own material gets its own texture back afterwards.
        std::shared_ptr<Texture> keep;
        // A batch with its own material but no texture keeps whatever texture that material has.
        const bool swap = b.texture || !b.material;
        if (swap) {
            keep = mat.getTexture("_MainTex");
            Texture* tex = b.texture ? b.texture : white.get();
            if (keep.get() != tex) mat.setTexture("_MainTex", std::shared_ptr<Texture>(std::shared_ptr<Texture>(), tex));
        }
        const auto& passes = mat.shader()->passes();
        for (size_t i = 0; i < passes.size(); ++i) {
            // Only passes with no light mode or with "Forward" are drawn; a material with several
            // of them costs several draw calls.
            if (!passes[i].lightMode.empty() && passes[i].lightMode != "Forward") continue;
            ShaderProgram* prog = mat.shader()->program(i, mat.variantMask());
            if (!prog || !prog->use()) continue;
            ShaderGlobals::apply(*prog);
            Device::apply(passes[i].state);
            mat.apply(*prog);
            if (auto* u = prog->uniform(screenToClip)) prog->set(*u, proj);
            glBindVertexArray(m_vao);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            ++m_drawCalls;
        }
        if (swap && b.material) mat.setTexture("_MainTex", keep);
    }
    // The copy still points, without owning it, at the last batch's texture, which may be gone
    // before the next draw.
    m_material->setTexture("_MainTex", white);
    glBindVertexArray(0);
    Device::invalidateState();
}

} // namespace eng::ui
