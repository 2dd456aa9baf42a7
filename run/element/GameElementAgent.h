#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

class GameElementConfig;
namespace eng {
class Object;
}

// On a designer-placed element in a room template: at creation it moves its object under the
// battle manager (keeping its world placement) and hands it to its asset; it destroys its
// object once the template that held it is gone.
class GameElementAgent : public eng::Component {
public:
    // Template field "m_config": the asset's name.
    std::shared_ptr<GameElementConfig> m_config;
    eng::Ref<eng::Object> sceneParent;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void awake() override;
    void update() override;

private:
    bool m_hadParent = false;
};
