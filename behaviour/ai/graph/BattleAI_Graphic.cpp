/*
 * Registers the state graph type under its config name.
 */
#include "behaviour/ai/graph/BattleAI_Graphic.h"

ENG_REGISTER_CONFIG(BattleAI_Graphic, "BattleAI_Graphic");
