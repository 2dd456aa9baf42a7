// The text-table rule: lines, cells and list items.
#include "core/table/TextTable.h"
#include "support/FuzzSupport.h"

FUZZ_SET_UP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& line : TextTable::lines(fuzz::text(data, size), "Fuzz"))
        for (auto cell : line.cells) TextTable::splitList(cell);
    return 0;
}
