#pragma once

// Kinds of floating text of the heads-up display; kinds 0 to 4 float near their target,
// commonTips stays at the target's screen point.
enum class TextInfoType {
    physicsDamage = 0,
    magicDamage = 1,
    realDamage = 2,
    toPlayerDamage = 3,
    healInfo = 4,
    commonTips = 5,
};
