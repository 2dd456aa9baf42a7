#pragma once
#include "combat/weapon/WeaponConfig.h"
#include "combat/weapon/WeaponPrototypeType.h"
#include "core/singleton/SingleClass.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

class SItem_WeaponConfig;
class WeaponPrototype;

// The comma-separated weapon table's reader. The game itself does not read the table.
class WeaponDatabase : public Utility::SingleClass<WeaponDatabase> {
public:
    // Never filled.
    std::map<WeaponPrototypeType, std::shared_ptr<WeaponPrototype>> protoDic;
    std::map<int32_t, WeaponConfig> weaponConfigDic;

    // Empties the table and reads the rows of the text: id, type name, name and description
    // keys, model path, base attack, growth factor, buff path. A repeated id keeps the first
    // row ("WeaponDatabase have same item->"); a line that does not parse is logged and skipped.
    void TransformTextAssetToWeaponConfig(std::string_view text, std::string_view assetName);
    // Always none.
    std::shared_ptr<SItem_WeaponConfig> GetWeaponItem(int weaponID) const;
};
