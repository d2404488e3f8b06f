// UConverter: linear walks over the two filter lists, and the start-up
// routine that registers the text filter.
#include "services/uconverter.h"

#include "base/classrecord.h"
#include "base/classregistry.h"
#include "base/cmiterator.h"
#include "base/cmowned.h"
#include "files/ffiletype.h"
#include "services/finitializer.h"
#include "services/uobjectfilter.h"
#include "services/utextfilter.h"
#include "storage/fstream.h"

#include <cstring>
#include <memory>

namespace {

bool registerTextFilter() {
    UConverter::instance().addFileFilter(new UTextFilter);
    return true;
}

FInitializer textFilter(&registerTextFilter, "UConverter", nullptr);

bool typeFits(const UFileFilter* filter, const FFileType* type) {
    return !type || filter->getFileType()->matches(*type);
}

// Calls visit on the elements of list in order until it answers true, and
// answers that element (null when visit never does).
template <class Element, class Visit>
Element* visitUntil(const CmLinkedList& list, Visit visit) {
    std::unique_ptr<CmIterator> walk(list.newIterator());
    for (walk->first(); !walk->isDone();) {
        auto* element = static_cast<Element*>(walk->next());
        if (visit(element)) return element;
    }
    return nullptr;
}

// From object's exact class to a registered class that is a kind of targetClass.
bool fits(const UObjectFilter* filter, const CmObject* object, const char* targetClass) {
    const ClassRecord* target = FClassRegistry::instance().findClass(filter->getTargetClass());
    return object->isExactType(filter->getSourceClass()) && target && target->isKindOf(targetClass);
}

}  // namespace

UConverter::UConverter() = default;

// Owning at the end, so that each registered filter is released once.
UConverter::~UConverter() {
    objectFilters.setOwnership(CmContainer::kOwned);
    fileFilters.setOwnership(CmContainer::kOwned);
    objectFilters.removeAll();
    fileFilters.removeAll();
}

UConverter& UConverter::instance() {
    static UConverter converter;
    return converter;
}

bool UConverter::addFileFilter(UFileFilter* filter) { return fileFilters.add(filter); }

bool UConverter::removeFileFilter(UFileFilter* filter) { return fileFilters.remove(filter); }

bool UConverter::addObjectFilter(UObjectFilter* filter) { return objectFilters.add(filter); }

bool UConverter::removeObjectFilter(UObjectFilter* filter) { return objectFilters.remove(filter); }

UFileFilter* UConverter::findFileFilter(const char* className, const FFileType* type) const {
    if (!className && !type) return nullptr;
    return visitUntil<UFileFilter>(fileFilters, [&](const UFileFilter* filter) {
        return (!className || std::strcmp(filter->getObjectClassName(), className) == 0) && typeFits(filter, type);
    });
}

UFileFilter* UConverter::findFileFilterForObject(const CmObject* object, const FFileType* type) const {
    if (!object && !type) return nullptr;
    return visitUntil<UFileFilter>(fileFilters, [&](const UFileFilter* filter) {
        return (!object || filter->accepts(object)) && typeFits(filter, type);
    });
}

CmLinkedList* UConverter::exportFileTypes(const CmObject* object) const {
    if (!object) return nullptr;
    CmOwned<CmLinkedList> types(new CmLinkedList);
    types->setOwnership(CmContainer::kOwned);
    // Visits every filter.
    visitUntil<UFileFilter>(fileFilters, [&](const UFileFilter* filter) {
        const FFileType* type = filter->getFileType();
        if (filter->canExport() && object->isTypeOf(filter->getObjectClassName()) && !types->containsEqual(type))
            types->add(new FFileType(*type));
        return false;
    });
    return types->isEmpty() ? nullptr : types.release();
}

bool UConverter::canExport(const CmObject* object, const FFileType* type) const {
    const UFileFilter* filter = findFileFilterForObject(object, type);
    return filter && filter->canExport();
}

bool UConverter::canHandleObject(bool import, const CmObject* object, const FFileType* type) const {
    const UFileFilter* filter = findFileFilterForObject(object, type);
    return filter && (import ? filter->canImport() : filter->canExport());
}

bool UConverter::exportObject(CmObject* object, FStream* stream) {
    if (!stream) return false;
    UFileFilter* filter = findFileFilterForObject(object, &stream->getFileType());
    if (!filter || !filter->canExport()) return false;
    filter->setStream(stream);
    return filter->exportTo(object);
}

CmObject* UConverter::importObject(FStream* stream, const char* className) {
    if (!stream || !className) return nullptr;
    UFileFilter* filter = findFileFilter(className, &stream->getFileType());
    CmOwned<CmObject> object(FClassRegistry::instance().createObject(className));
    if (!object || !filter || !filter->canImport()) return nullptr;
    filter->setStream(stream);
    return filter->importFrom(object.get()) ? object.release() : nullptr;
}

UObjectFilter* UConverter::findObjectFilter(CmObject* object, const char* targetClass) const {
    if (!object) return nullptr;
    return visitUntil<UObjectFilter>(objectFilters, [&](UObjectFilter* filter) {
        return fits(filter, object, targetClass) && filter->canConvert(object);
    });
}

bool UConverter::canConvert(CmObject* object, const char* targetClass) const {
    return findObjectFilter(object, targetClass) != nullptr;
}

CmObject* UConverter::convertObject(CmObject* object, const char* targetClass) const {
    CmObject* made = nullptr;
    if (!object) return nullptr;
    visitUntil<UObjectFilter>(objectFilters, [&](UObjectFilter* filter) {
        made = fits(filter, object, targetClass) && filter->canConvert(object) ? filter->convert(object) : nullptr;
        return made != nullptr;
    });
    return made;
}
