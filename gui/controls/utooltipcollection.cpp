// The tool-tip collection.
#include "controls/utooltipcollection.h"

UToolTipCollection* UToolTipCollection::instance() {
    static UToolTipCollection collection;
    return &collection;
}

void UToolTipCollection::hideTip() { tagView = nullptr; }

void UToolTipCollection::forget(const UView* view) {
    if (view && tagView == view) hideTip();
}
