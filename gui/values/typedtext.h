// Typed number text of the numeric values: a number, with a decimal comma
// or point, optionally followed by an operator that works on the present
// value ("3+", "2-", "2*", "4/").
#pragma once

#include "base/ftypes.h"

struct TypedNumber {
    double number = 0;     // 0 when nothing could be read
    bool readable = false;  // false for texts such as "abc"
    char operation = 0;     // '+', '-', '*', '/' or 0
};

// Reads a copy: the caller's text is never written.
TypedNumber parseTypedNumber(const char* text);
// The present value with the typed number applied; division by 0 keeps it.
double applyTypedNumber(double present, const TypedNumber& typed);
