// UPlugViewObsolete: the older plug-in editor's host view.
#include "plugins/uplugviewobsolete.h"

UPlugViewObsolete::UPlugViewObsolete(const URect& size, const char* title, Orvanta::FUnknown* plugView)
    : UView(size, title), plugView(plugView) {
    setWantsFocus(true);
}

UPlugViewObsolete::~UPlugViewObsolete() {
    if (plugView) plugView->release();
}
