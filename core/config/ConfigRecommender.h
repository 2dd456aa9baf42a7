#pragma once
#include "engine/object/Object.h"
#include "engine/resource/ConfigAsset.h"

#include <memory>
#include <vector>

// Holds configuration assets so that they ship with a template; no behaviour.
class ConfigRecommender : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::ConfigAsset>> ConfigList;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
