#pragma once

// An entry of an avatar's available-attack list; it carries nothing.
struct BattleBehaviorInfo {};
