/*
 * Turns the text of a weapon table into rows keyed by id. Lines pass one at a time through number
 * parsing, type lookup and language lookup, and a bad or repeated line is dropped without stopping
 * the rest. The language texts must be loaded beforehand, because names are resolved during the
 * read.
 */
#include "combat/weapon/WeaponDatabase.h"

#include "combat/weapon/WeaponPrototype.h"
#include "core/language/LanguageConfig.h"
#include "core/table/TextTable.h"
#include "engine/base/Log.h"

#include <charconv>
#include <string>

namespace {
template <typename T>
bool parse(std::string_view cell, T& out) {
    // The number must fill the whole cell: "12" passes, while "12a", " 12" and an empty cell fail.
    const char* end = cell.data() + cell.size();
    auto [p, ec] = std::from_chars(cell.data(), end, out);
    return ec == std::errc() && p == end;
}
} // namespace

void WeaponDatabase::TransformTextAssetToWeaponConfig(std::string_view text, std::string_view assetName) {
    weaponConfigDic.clear();
    const LanguageConfig& language = LanguageConfig::instance();
    for (const TextTable::Line& line : TextTable::lines(text, assetName)) {
        WeaponConfig row;
        const auto& c = line.cells;
        // The size test comes first so that the indexed cells exist. Cells beyond the eighth are
        // ignored.
        if (c.size() < 8 || !parse(c[0], row.id) || !parse(c[5], row.baseAttack) || !parse(c[6], row.upFactor)) {
            TextTable::reportBadLine(assetName, line.index);
            continue;
        }
        // An unknown type name does not reject the row; it becomes a StraightSword.
        row.proto = WeaponPrototype::StringToPrototype(c[1]);
        row.weaponName = language.GetText(c[2]);
        row.weaponDesc = language.GetText(c[3]);
        row.weaponModelPath = std::string(c[4]);
        row.buffPath = std::string(c[7]);
        if (weaponConfigDic.count(row.id)) {
            eng::logError("WeaponDatabase have same item->{}", row.id);
            continue;
        }
        weaponConfigDic.emplace(row.id, std::move(row));
    }
}

std::shared_ptr<SItem_WeaponConfig> WeaponDatabase::GetWeaponItem(int) const { return nullptr; }
