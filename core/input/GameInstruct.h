#pragma once

// The tool-bar slot asked for in a frame.
enum class GameInstruct {
    toolBar01 = 0,
    toolBar02 = 1,
    toolBar03 = 2,
    toolBar04 = 3,
    toolBar05 = 4,
    toolBar06 = 5,
    toolBar07 = 6,
    toolBar08 = 7,
    toolBar09 = 8,
    none = 9,
};
