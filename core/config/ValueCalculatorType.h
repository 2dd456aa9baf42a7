#pragma once

// The named base values of value expressions; the value calculator defines the members.
enum class ValueCalculatorType : int;
