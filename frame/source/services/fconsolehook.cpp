// FConsoleHook: the three drawings.
#include "services/fconsolehook.h"

#include <algorithm>
#include <string>

namespace {

// The console's full block (U+2588).
constexpr const char* kFullBlock = "\xE2\x96\x88";
constexpr const char* kSpinnerFrames = "|/-\\|/-\\";

}  // namespace

FConsoleHook::FConsoleHook(FConsole* console, int32 mode, const char* title)
    : console(console), mode(mode), title(title) {
    if (console) console->getCursor(position);
}

void FConsoleHook::start() {
    UProgressHook::start();
    if (getNesting() == 1) redraw();
}

void FConsoleHook::finish() {
    const bool outermost = getNesting() == 1;
    UProgressHook::finish();
    if (!outermost) return;
    value = std::max(minimum, maximum);
    text.resize(0);
    redraw();
}

void FConsoleHook::setText(const char* newText) {
    text = newText;
    redraw();
}

void FConsoleHook::setValue(int32 newValue) {
    value = std::clamp(newValue, std::min(minimum, maximum), std::max(minimum, maximum));
    redraw();
}

float FConsoleHook::getFraction() const {
    if (maximum <= minimum) return 0.0f;
    return std::clamp(float(int64(value) - minimum) / float(int64(maximum) - minimum), 0.0f, 1.0f);
}

void FConsoleHook::redraw() {
    if (!console) return;
    switch (mode) {
        case kBar: drawBar(getFraction()); break;
        case kTextLine: drawTextLine(getFraction()); break;
        case kSpinner: drawSpinner(); break;
        default: break;
    }
}

void FConsoleHook::drawBar(float fraction) {
    console->beginLine(position.y);
    Orvanta::Point size;
    console->getSize(size);
    const int32 width = std::max(size.x, 0);
    const int32 blocks = std::clamp(int32(float(width) * fraction + 0.5f), 0, width);
    std::string bar;
    for (int32 i = 0; i < blocks; ++i) bar += kFullBlock;
    console->write(bar.c_str());
    const int32 labelColumn = width / 2 - 4;
    console->setCursor(Orvanta::Point{labelColumn, position.y});
    // The label stands on the bar in inverse colours once the bar reaches it.
    const bool inverse = blocks > labelColumn;
    if (inverse) console->swapColours();
    console->printf("%.2f %%", double(fraction) * 100.0);
    if (inverse) console->swapColours();
}

void FConsoleHook::drawTextLine(float fraction) {
    console->beginLine(position.y);
    console->printf("(%.2f %%) %s %s...", double(fraction) * 100.0, title.text(), text.text());
}

void FConsoleHook::drawSpinner() {
    const char frame[2] = {kSpinnerFrames[spinnerStep], 0};
    console->setCursor(position);
    console->write(frame);
    spinnerStep = (spinnerStep + 1) % 8;
}
