/*
 * Reports physical memory from sysconf, unless a positive test override is set.
 */
#include "engine/app/SystemInfo.h"

#include "engine/app/Services.h"

#include <unistd.h>

namespace eng {
namespace {
int g_override = 0;
}

int SystemInfo::systemMemorySize() {
    if (g_override > 0) return g_override;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // The product is taken in 64 bits: 4194304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

void SystemInfo::setSystemMemorySizeForTests(int megabytes) { g_override = megabytes; }

ENG_SERVICE_RESET(SystemInfo, [] { g_override = 0; })

} // namespace eng
