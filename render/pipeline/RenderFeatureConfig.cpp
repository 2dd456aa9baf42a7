/*
 * Reads the switch that Install copies onto the feature it makes.
 */
#include "render/pipeline/RenderFeatureConfig.h"

void RenderFeatureConfig::read(const eng::Fields& f) { f.get("active", active); }
