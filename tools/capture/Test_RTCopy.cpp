/*
 * Builds a texture array over many frames. load settles the size, onEnable allocates the array and
 * a matching scratch target, and each update draws, copies and advances by one layer until index
 * reaches pageCount.
 */
#include "tools/capture/Test_RTCopy.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <cstdint>
#include <optional>
#include <string>

ENG_REGISTER_COMPONENT(Test_RTCopy, "Test_RTCopy");

namespace {
constexpr int kDefaultWidth = 128, kDefaultPages = 96;
constexpr int kMaxWidth = 4096, kMaxPages = 2048;
constexpr int64_t kMaxArrayBytes = int64_t{256} << 20;
} // namespace

void Test_RTCopy::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    std::string name;
    if (f.get("mat_target", name) && !name.empty()) mat_target = eng::Material::load(name);
    name.clear();
    if (f.get("mat_blend", name) && !name.empty()) mat_blend = eng::Material::load(name);
    // Each size is held to its range, and the array as a whole to kMaxArrayBytes.
    f.getInRange("width", width, 1, kMaxWidth);
    f.getInRange("pageCount", pageCount, 1, kMaxPages);
    // Four bytes per RGBA8 pixel. The product is widened first because 4096 * 4096 * 2048 * 4 does
    // not fit in 32 bits. At width 4096 a layer takes 64 MiB, so 4 layers just fit and 5 are
    // rejected.
    if (static_cast<int64_t>(width) * width * pageCount * 4 > kMaxArrayBytes) {
        f.reject("pageCount", fmt::format("{} layers of {} x {} are more than {} bytes; {} of {} x {} are used", pageCount, width,
                                          width, kMaxArrayBytes, kDefaultPages, kDefaultWidth, kDefaultWidth));
        // Reset after the message is built, so that it quotes the requested sizes. Both go back
        // together.
        width = kDefaultWidth;
        pageCount = kDefaultPages;
    }
}

void Test_RTCopy::onEnable() {
    pageArray = eng::Texture::createArray(width, width, pageCount, eng::TextureFormat::RGBA8, "pageArray");
    index = 0;
    tempTex2D = std::make_shared<eng::RenderTarget>(width, width, eng::TextureFormat::RGBA8, std::nullopt, "tempTex2D");
}

void Test_RTCopy::update() {
    if (index >= pageCount || !pageArray || !tempTex2D) return;
    if (mat_blend) {
        // For index 23 the offset is (0.3, 0.2): column 3, row 2, with tiles 0.1 wide.
        mat_blend->setVector("blendST", glm::vec4((index % 10) * 0.1f, (index / 10) * 0.1f, 0.1f, 0.f));
        if (eng::Renderer* r = eng::Renderer::instance()) r->blitTexture(nullptr, tempTex2D.get(), mat_blend.get(), 0);
    }
    if (const auto& color = tempTex2D->colorTexture()) pageArray->copyToLayer(*color, index);
    if (mat_target) mat_target->setTexture("pageArray", pageArray);
    // Advances even if no blend was drawn, so a layer is not retried.
    index += 1;
}
