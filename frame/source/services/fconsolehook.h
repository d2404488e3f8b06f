// FConsoleHook, a progress hook that draws on a console: a bar of full blocks
// with the percentage over its middle, a line of text, or a spinner. The hook
// remembers the console's cursor when it is made and redraws that row.
#pragma once

#include "base/orvantastring.h"
#include "services/fconsole.h"
#include "services/uprogresshook.h"

class FConsoleHook : public UProgressHook {
public:
    enum Mode : int32 { kBar = 0, kTextLine = 1, kSpinner = 2 };

    // The console is not owned and must outlive the hook. The progress runs
    // from 0 to 100 until told otherwise.
    FConsoleHook(FConsole* console, int32 mode, const char* title);

    // Only the outermost start redraws.
    void start() override;
    // The outermost finish fills the progress, empties the text and redraws.
    void finish() override;
    void setText(const char* text) override;
    void setMinimum(int32 value) override { minimum = value; }
    void setMaximum(int32 value) override { maximum = value; }
    // Kept within the range; redraws.
    void setValue(int32 value) override;
    int32 getValue() const override { return value; }

    // The progress as a fraction from 0 to 1.
    float getFraction() const;

private:
    void redraw();
    void drawBar(float fraction);
    void drawTextLine(float fraction);
    void drawSpinner();

    FConsole* console;
    int32 mode;
    Orvanta::Point position;
    Orvanta::String title;
    int32 spinnerStep = 0;
    int32 minimum = 0;
    int32 maximum = 100;
    int32 value = 0;
    Orvanta::String text;
};
