// A console that records what is done to it, for the console tests; it has a
// screen of 80 by 25 and a cursor at a place the test chooses.
#pragma once

#include "services/fconsole.h"

#include <string>
#include <vector>

class RecordingConsole : public FConsole {
public:
    using FConsole::write;
    void write(const char* text) override { events.push_back("write:" + std::string(text ? text : "")); }
    int8 readChar() override {
        if (input.empty()) return 0;
        const char c = input.front();
        input.erase(0, 1);
        return int8(c);
    }
    void getSize(Orvanta::Point& out) override { out = Orvanta::Point{80, 25}; }
    void beginLine(int32 row) override { events.push_back("line:" + std::to_string(row)); }
    void swapColours() override {
        FConsole::swapColours();
        events.push_back("swap");
    }
    void getCursor(Orvanta::Point& out) override { out = cursor; }
    void setCursor(const Orvanta::Point& where) override {
        events.push_back("cursor:" + std::to_string(where.x) + "," + std::to_string(where.y));
    }

    std::vector<std::string> events;
    std::string input;
    Orvanta::Point cursor{0, 3};
};
