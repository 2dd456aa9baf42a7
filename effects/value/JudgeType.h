/*
 * The comparisons ConditionConfig::Judge can make, with fixed numbers.
 */
#pragma once

enum class JudgeType { less = 0, lessEqual = 1, greater = 2, greaterEqual = 3, equal = 4, noEqual = 5 };
