#pragma once

// The input mode of the device.
enum class InteractiveMode { TouchScreen = 0, Keyboard = 1 };
