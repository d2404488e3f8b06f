// List values and recent lists.
#include "values/ustringlistvalue.h"

#include "base/cmlinkedlist.h"
#include "base/cmstring.h"
#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <algorithm>

CM_DEFINE_CLASS(UStringListValue)
CM_DEFINE_CLASS(URecentStringListValue)

namespace {

// More entries than any menu holds; a stored count above it is not a list.
constexpr int32 kMaxStoredEntries = 1 << 20;

Orvanta::FUnknown* createStringListValue() { return static_cast<Orvanta::IValue2*>(new UStringListValue); }

void registerStringListHostClass() {
    FHostClasses::registerClass(UValue::kStringListValueClass.toTUID(), &createStringListValue);
}

FDeferredRegistrar stringListHostClass(&registerStringListHostClass);

}  // namespace

UStringListValue::UStringListValue(const char* const* texts) : UIntDefValue(-1, -1, 0) {
    shiftValue(-1 - getIntValue());
    addStrings(texts);
    setKind(3);
}

tresult UStringListValue::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IStringList::iid.matches(id)) {
        *obj = static_cast<Orvanta::IStringList*>(this);
        addRef();
        return kResultOk;
    }
    return UIntDefValue::queryInterface(id, obj);
}

void UStringListValue::followCount() {
    setMin(0);
    setMax(getStringCount() - 1);
}

void UStringListValue::insertEntry(size_t position, const char* text) {
    entries.insert(entries.begin() + std::ptrdiff_t(position), Orvanta::String(text ? text : ""));
}

void UStringListValue::appendString(const char* text) {
    if (!text) return;
    insertEntry(entries.size(), text);
    followCount();
    changed(kChanged);
}

void UStringListValue::insertSorted(const char* text) {
    if (!text) return;
    const auto greater = std::find_if(entries.begin(), entries.end(),
                                      [text](const Orvanta::String& entry) { return entry.compare(text, 0) > 0; });
    insertEntry(size_t(greater - entries.begin()), text);
    followCount();
    changed(kChanged);
}

void UStringListValue::addStrings(const char* const* texts) {
    if (!texts) return;
    for (; *texts; ++texts) appendString(*texts);
}

bool UStringListValue::setStringAt(int32 index, const char* text) {
    if (index < 0 || index >= getStringCount()) return false;
    Orvanta::String& entry = entries[size_t(index)];
    if (entry.compare(text ? text : "", 0) != 0) {
        entry = text ? text : "";
        changed(kChanged);
    }
    return true;
}

void UStringListValue::prependString(const char* text) {
    if (!text) return;
    const bool wasEmpty = entries.empty();
    insertEntry(0, text);
    followCount();
    // An empty list selects its only entry.
    if (!wasEmpty) shiftValue(1);
    changed(kChanged);
}

bool UStringListValue::insertStringAt(int32 index, const char* text) {
    if (!text || index < 0 || index > getStringCount()) return false;
    insertEntry(size_t(index), text);
    followCount();
    changed(kChanged);
    return true;
}

void UStringListValue::removeAll() {
    entries.clear();
    setMin(-1);
    setMax(-1);
    changed(kChanged);
}

bool UStringListValue::clearList() {
    removeAll();
    return true;
}

bool UStringListValue::removeStringAt(int32 index) {
    if (index < 0 || index >= getStringCount()) return false;
    entries.erase(entries.begin() + index);
    setMax(getStringCount() - 1);
    return true;
}

const char* UStringListValue::getStringAt(int32 index) const {
    if (index < 0 || index >= getStringCount()) return nullptr;
    return entries[size_t(index)].text();
}

bool UStringListValue::getStringAt(int32 index, char* buffer, int32 bufferSize) const {
    const char* text = getStringAt(index);
    if (!text || !buffer || bufferSize <= 0) return false;
    const Orvanta::String& entry = entries[size_t(index)];
    entry.copyTo(buffer, bufferSize, 0, std::min(entry.length(), bufferSize - 1));
    return true;
}

int32 UStringListValue::indexOfString(const char* text) const {
    if (!text) return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].compare(text, 0) == 0) return int32(i);
    return -1;
}

// The entries are texts, not objects: only a container that holds its
// elements can take them, as new string objects.
void UStringListValue::copyStrings(CmContainer* container) const {
    if (!container || container->getOwnership() == CmContainer::kPointed) return;
    for (const Orvanta::String& entry : entries) {
        auto* copy = new CmString(entry);
        container->add(copy);
        if (container->getOwnership() == CmContainer::kRetained) copy->release();
    }
}

void UStringListValue::getString(Orvanta::String& out) const {
    const int32 index = getIntValue() - getMin();
    const char* text = getIntValue() >= getMin() ? getStringAt(index) : nullptr;
    out = text ? text : "";
}

void UStringListValue::setFromString(const char* text) {
    if (entries.empty()) return;
    const int32 found = indexOfString(text);
    if (found >= 0) applyIntValue(found + getMin());
}

void UStringListValue::selectString(const char* text) {
    const int32 found = indexOfString(text);
    if (found >= 0 && found + getMin() != getIntValue()) applyIntValue(found + getMin());
}

bool UStringListValue::read(FArchive* archive) {
    int32 count = 0;
    if (!archive->getStream()->readInt32(count) || count < 0 || count > kMaxStoredEntries) return false;
    for (int32 i = 0; i < count; ++i) {
        Orvanta::String entry;
        if (!entry.read(*archive)) return false;
        entries.push_back(entry);
    }
    setMax(count - 1);
    notifyTarget();
    changed(kChanged);
    return archive->getResult() == FArchive::kResultGood;
}

bool UStringListValue::write(FArchive* archive) const {
    if (!archive->getStream()->writeInt32(getStringCount())) return false;
    for (const Orvanta::String& entry : entries)
        if (!entry.write(*archive)) return false;
    return archive->getResult() == FArchive::kResultGood;
}

bool UStringListValue::storeAttributes(FAttributes* attributes) const {
    UIntDefValue::storeAttributes(attributes);
    auto* copy = new CmLinkedList;
    copy->setOwnership(CmContainer::kOwned);
    for (const Orvanta::String& entry : entries) copy->add(new CmString(entry));
    return attributes->setObject("Strings", copy, true);
}

bool UStringListValue::restoreAttributes(FAttributes* attributes) {
    UIntDefValue::restoreAttributes(attributes);
    CmObject* stored = attributes->getObject("Strings");
    if (!stored) return true;
    if (stored->isTypeOf("CmContainer")) {
        const auto* list = static_cast<CmContainer*>(stored);
        entries.clear();
        for (int32 i = 0; i < list->size(); ++i) {
            const CmObject* entry = list->at(i);
            if (entry && entry->isTypeOf("CmString")) entries.emplace_back(static_cast<const CmString*>(entry)->text());
        }
    }
    stored->release();
    return true;
}

// ---- recent lists ------------------------------------------------------------------------

void URecentStringListValue::appendString(const char* text) {
    if (!text || limit <= 0) return;
    if (const int32 found = indexOfString(text); found >= 0) removeStringAt(found);
    if (getStringCount() >= limit) removeStringAt(getStringCount() - 1);
    insertStringAt(0, text);
}

void URecentStringListValue::setLimit(int32 newLimit) {
    while (getStringCount() > std::max(newLimit, 0)) removeStringAt(getStringCount() - 1);
    limit = newLimit;
}

bool URecentStringListValue::storeAttributes(FAttributes* attributes) const {
    UStringListValue::storeAttributes(attributes);
    return attributes->setInt("Max Recent", limit);
}

bool URecentStringListValue::restoreAttributes(FAttributes* attributes) {
    UStringListValue::restoreAttributes(attributes);
    int32 stored = 0;
    if (attributes->getInt32("Max Recent", stored)) limit = stored;
    return true;
}
