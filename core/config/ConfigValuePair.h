/*
 * One id with its text, as a words asset lists them.
 */
#pragma once
#include <string>

struct ConfigValuePair {
    int configID = 0;
    std::string wordsInfo;
};
