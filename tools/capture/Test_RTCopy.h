#pragma once
#include "engine/object/Component.h"

#include <memory>

namespace eng {
class Material;
class RenderTarget;
class Texture;
} // namespace eng

// Fills a texture array one layer per frame: mat_blend draws tile index of a 10 x 10 grid into
// tempTex2D, which is copied into layer index; mat_target samples the array as "pageArray".
// Enabling it again starts over with a new array.
class Test_RTCopy : public eng::Component {
public:
    std::shared_ptr<eng::Material> mat_target;
    std::shared_ptr<eng::Material> mat_blend;
    // From the template: width 1 to 4096, pageCount 1 to 2048, the array at most 256 MiB.
    int width = 128;
    int pageCount = 96;
    std::shared_ptr<eng::Texture> pageArray;
    std::shared_ptr<eng::RenderTarget> tempTex2D;
    int index = 0;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
};
