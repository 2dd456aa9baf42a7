#pragma once
#include "engine/object/Component.h"

#include <memory>

class BattleAI_StateNode;

// Remembers a start state of a state graph; it steps nothing.
class Debuger_BattleAI : public eng::Component {
public:
    // Template field "begine": a node reference ("Graph/Path" or "Graph/Path#Node").
    std::shared_ptr<BattleAI_StateNode> begine;
    BattleAI_StateNode* currentNode = nullptr;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
};
