// Reading typed numbers.
#include "values/typedtext.h"

#include <cstdio>
#include <cstring>
#include <string>

TypedNumber parseTypedNumber(const char* text) {
    TypedNumber typed;
    if (!text || !*text) return typed;
    std::string copy(text);
    const char last = copy.back();
    if (last == '+' || last == '-' || last == '*' || last == '/') typed.operation = last;
    if (const size_t comma = copy.find(','); comma != std::string::npos) copy[comma] = '.';
    float number = 0;
    typed.readable = std::sscanf(copy.c_str(), "%f", &number) == 1;
    typed.number = typed.readable ? number : 0.0;
    return typed;
}

double applyTypedNumber(double present, const TypedNumber& typed) {
    switch (typed.operation) {
        case '+': return present + typed.number;
        case '-': return present - typed.number;
        case '*': return present * typed.number;
        case '/': return typed.number == 0 ? present : present / typed.number;
        default: return typed.number;
    }
}
