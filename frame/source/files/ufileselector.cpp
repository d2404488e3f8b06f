#include "files/ufileselector.h"

#include "base/cmcontainer.h"
#include "files/fpath.h"

namespace {

IFileSelectorPresenter* thePresenter = nullptr;
int32 openDialogs = 0;

// Counts a dialog as open for its whole run, also when the presenter throws.
struct OpenDialog {
    OpenDialog() { ++openDialogs; }
    ~OpenDialog() { --openDialogs; }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;
};

void retain(CmObject* object) {
    if (object) object->addRef();
}

void letGo(CmObject* object) {
    if (object) object->release();
}

}  // namespace

UFileSelector::UFileSelector(int32 kind, const char* title, CmContainer* types, int32 typeIndex, FPath* start)
    : typeIndex(typeIndex), kind(kind), title(title ? title : ""), types(types), start(start) {
    retain(types);
    retain(start);
}

UFileSelector::~UFileSelector() {
    for (FPath* path : chosen)
        path->release();
    letGo(customObject);
    letGo(start);
    letGo(types);
}

void UFileSelector::setCustomObject(CmObject* object, int32 word) {
    retain(object);
    letGo(customObject);
    customObject = object;
    customWord = object ? word : 0;
}

int32 UFileSelector::run() {
    if (!thePresenter) return 0;
    const OpenDialog open;
    return thePresenter->present(*this);
}

bool UFileSelector::isDialogOpen() { return openDialogs > 0; }

FPath* UFileSelector::chosenAt(int32 index) const {
    return index >= 0 && index < countChosen() ? chosen[size_t(index)] : nullptr;
}

void UFileSelector::addChosen(FPath* path) {
    if (!path) return;
    path->addRef();
    chosen.push_back(path);
}

IFileSelectorPresenter* UFileSelector::setPresenter(IFileSelectorPresenter* presenter) {
    IFileSelectorPresenter* previous = thePresenter;
    thePresenter = presenter;
    return previous;
}
