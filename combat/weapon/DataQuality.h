#pragma once

// Quality of a player attack model.
enum class DataQuality { normal = 0, excellent = 1, legend = 2 };
