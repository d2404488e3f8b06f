// UFileFilter: the base answers "cannot" to everything; exportToFile writes
// through a safe save, so that a failed export never leaves a cut file.
#include "services/ufilefilter.h"

#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "files/fnfilesystem.h"
#include "files/fpath.h"
#include "files/fsafesave.h"
#include "files/ufileselector.h"
#include "services/translatedtext.h"
#include "services/ualert.h"
#include "storage/fstream.h"

namespace {

TranslatedText kExportText{"Export"};
TranslatedText kCouldNotExportText{"Could not export"};

// The file the user chooses to export into, with a reference for the caller.
CmOwned<FPath> chooseFile(const char* title, const FFileType& type) {
    CmOwned<CmLinkedList> types(new CmLinkedList);
    types->setOwnership(CmContainer::kOwned);
    types->add(new FFileType(type));
    UFileSelector selector(UFileSelector::kSaveFile, title, types.get(), 0, nullptr);
    if (selector.run() < 1) return nullptr;
    return cmRetained(selector.chosenAt(0));
}

// A hidden name beside the target that the swap moves an older file to.
CmOwned<FPath> backupOf(const FPath& target) {
    CmOwned<FPath> backup(static_cast<FPath*>(target.clone()));
    Orvanta::String name(".");
    name.append(target.getName());
    name.append(".old");
    backup->setName(name.text());
    return backup;
}

}  // namespace

UFileFilter::UFileFilter(FStream* stream, const char* className, const FFileType& fileType)
    : stream(stream), fileType(fileType), className(className) {}

bool UFileFilter::importFrom(CmObject*) { return false; }

bool UFileFilter::canImport() const { return false; }

bool UFileFilter::exportTo(CmObject*) { return false; }

bool UFileFilter::canExport() const { return false; }

bool UFileFilter::accepts(const CmObject* object) const { return object && object->isExactType(getObjectClassName()); }

const FFileType* UFileFilter::getFileType() const { return &fileType; }

const char* UFileFilter::getObjectClassName() const { return className.text(); }

void UFileFilter::setStream(FStream* newStream) { stream = newStream; }

bool UFileFilter::exportToFile(CmObject* object, FPath* path) {
    if (!canExport()) return false;
    Orvanta::String title(TranslatedText::get(kExportText));
    title.append(" ");
    title.append(fileType.getName());
    CmOwned<FPath> target = path ? cmRetained(path) : chooseFile(title.text(), fileType);
    if (!target) return false;

    FSafeSave save(*FNFileSystem::instance(), *target, *backupOf(*target));
    FStream* file = save.begin(FFileSystem::kModeWrite);
    if (!file) return false;
    setStream(file);
    bool exported = false;
    try {
        exported = exportTo(object);
    } catch (...) {
        exported = false;
    }
    setStream(nullptr);
    if (save.finish(exported)) return true;

    Orvanta::String message(TranslatedText::get(kCouldNotExportText));
    message.append(" ");
    message.append(target->getName());
    UAlert::showInformation(message.text());
    return false;
}
