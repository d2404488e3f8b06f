// FStdConsole, the console on the process's standard output and standard
// input (or on streams the creator hands it). It has no cursor control: a
// line starts on a fresh line, and the cursor reads as the top left corner.
#pragma once

#include "services/fconsole.h"

#include <cstdio>

class FStdConsole : public FConsole {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FStdConsole, FConsole)

public:
    // On standard output and standard input.
    FStdConsole() : FStdConsole(stdout, stdin) {}
    // On the given streams, which the caller keeps open; either may be null.
    FStdConsole(std::FILE* output, std::FILE* input) : output(output), input(input) {}

    using FConsole::write;
    // Nothing for a null or empty text, or without an output.
    void write(const char* text) override;
    int8 readChar() override;
    // 80 columns and 25 rows with an output, else none.
    void getSize(Orvanta::Point& out) override;
    void beginLine(int32 row) override;
    void getCursor(Orvanta::Point& out) override { out = Orvanta::Point{}; }
    bool isOpen() override { return output != nullptr; }
    // Straight to the output; 0 without one.
    int32 vprintf(const char* format, va_list arguments) override;

private:
    std::FILE* output;
    std::FILE* input;
};
