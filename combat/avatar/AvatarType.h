#pragma once

// Kind of avatar for its bar and the stagger rules; 0 (no member) for ordinary avatars.
enum class AvatarType { normal = 1, outstanding = 2, boss = 3 };
