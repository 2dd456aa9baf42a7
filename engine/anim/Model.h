#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

namespace eng {

class ModelAsset;
class Object;

// Builds a model's parts below its object. In a template ({"type": "Model", "model":
// "Models/Player/Player"}) the parts exist when the later components read their fields, so
// they can name them ({"$ref": "Body/Hips/.../HandR"}). "parts": [{"part": "Body/.../HandR",
// "components": [{"type": ...}]}] puts components on parts (sockets, weapons built into a model).
class Model : public Component {
public:
    // Replaces the parts built before.
    void setModel(std::shared_ptr<ModelAsset> m);
    const std::shared_ptr<ModelAsset>& model() const { return m_model; }
    // The root part's object, or null.
    Object* rootPart() const { return m_root.get(); }

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    void addPartComponents(const nlohmann::json& entry, TemplateContext& ctx);
    std::shared_ptr<ModelAsset> m_model;
    Ref<Object> m_root;
};

} // namespace eng
