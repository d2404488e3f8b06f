// A layer of windows, front first.
#include "windows/uwindowplane.h"

#include <algorithm>

void UWindowPlane::addView(UWindow* window) {
    if (window && std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.insert(windows.begin(), window);
}

bool UWindowPlane::removeView(UWindow* window) { return std::erase(windows, window) > 0; }

void UWindowPlane::bringToFront(UWindow* window) {
    if (!removeView(window)) return;
    windows.insert(windows.begin(), window);
}
