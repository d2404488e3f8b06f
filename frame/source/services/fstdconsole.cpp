// FStdConsole: the console over C streams.
#include "services/fstdconsole.h"

#include <cstring>

void FStdConsole::write(const char* text) {
    if (!output || !text || !*text) return;
    std::fwrite(text, 1, std::strlen(text), output);
}

int8 FStdConsole::readChar() {
    char c = 0;
    if (!input || std::fscanf(input, "%c", &c) != 1) return 0;
    return int8(c);
}

void FStdConsole::getSize(Orvanta::Point& out) { out = output ? Orvanta::Point{80, 25} : Orvanta::Point{}; }

void FStdConsole::beginLine(int32 row) {
    if (!output) return;
    write("\n");
    setCursor(Orvanta::Point{0, row});
}

int32 FStdConsole::vprintf(const char* format, va_list arguments) {
    if (!output) return 0;
    const int written = std::vfprintf(output, format ? format : "", arguments);
    return written < 0 ? 0 : written;
}
