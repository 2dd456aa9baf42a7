#pragma once
#include "engine/graph/NodeGraph.h"

// A state graph of the older enemy AI: state nodes linked through check nodes.
class BattleAI_Graphic : public eng::NodeGraph {};
