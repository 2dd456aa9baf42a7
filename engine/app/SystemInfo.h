#pragma once

namespace eng {

// The machine the game runs on.
struct SystemInfo {
    // Physical memory in megabytes (tests may set what it answers; 0 puts the real value back).
    static int systemMemorySize();
    static void setSystemMemorySizeForTests(int megabytes);
};

} // namespace eng
