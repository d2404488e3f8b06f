// Queue lists: reading in order, owned texts, the array-backed lists.
#include "base/fattrlist.h"

#include "base/fattributes.h"

#include <cstring>

int32 FAttrList::takeNextIndex() {
    if (readPosition >= 0 && readPosition < count()) return readPosition++;
    readPosition = 0;
    return -1;
}

namespace {

char* copyText(const char* text) {
    if (!text) return nullptr;
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

}  // namespace

FStringList::FStringList(const FStringList& other) : FValueList(other), ownsTexts(other.ownsTexts) {
    if (!ownsTexts) return;
    for (int32 i = 0; i < count(); ++i) items.at(i) = copyText(items.at(i));
}

FStringList::~FStringList() {
    if (!ownsTexts) return;
    for (int32 i = 0; i < count(); ++i) delete[] items.at(i);
}

bool FStringList::add(const char* text) {
    if (!text) return false;
    if (!ownsTexts) return items.add(text);
    char* copy = copyText(text);
    if (items.add(copy)) return true;
    delete[] copy;
    return false;
}

void FStringList::takeCopies() {
    if (ownsTexts) return;
    for (int32 i = 0; i < count(); ++i) items.at(i) = copyText(items.at(i));
    ownsTexts = true;
}

FObjectArrayList::FObjectArrayList(bool owning) : items(0, kGrowDelta) {
    items.setOwnership(owning ? CmContainer::kOwned : CmContainer::kPointed);
}

FAttributes* FSubList::at(int32 index) const { return static_cast<FAttributes*>(FObjectArrayList::at(index)); }

bool FSubList::add(FAttributes* list) { return FObjectArrayList::add(list); }
