/*
 * Loads a start node of a state graph from the template and makes it the current node on enabling.
 */
#include "behaviour/ai/graph/Debuger_BattleAI.h"

#include "behaviour/ai/graph/BattleAI_StateNode.h"
#include "engine/graph/NodeGraph.h"
#include "engine/input/Input.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

ENG_REGISTER_COMPONENT(Debuger_BattleAI, "Debuger_BattleAI");

void Debuger_BattleAI::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    std::string ref;
    // Stays null when the field is absent or names a node of another type.
    if (f.get("begine", ref)) begine = std::dynamic_pointer_cast<BattleAI_StateNode>(eng::NodeGraph::loadNode(ref));
}

void Debuger_BattleAI::onEnable() { currentNode = begine.get(); }

void Debuger_BattleAI::update() { (void)eng::Input::pressed(eng::Key::Space); }
