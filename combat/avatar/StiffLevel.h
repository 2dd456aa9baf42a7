#pragma once

// Stagger level of a hit, from none (L0) to thrown (L4); Count is the number of levels.
enum class StiffLevel { L0 = 0, L1 = 1, L2 = 2, L3 = 3, L4 = 4, Count = 5 };
