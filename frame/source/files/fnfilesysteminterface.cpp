// FNFileSystemInterface: argument checks, the native call, the result code;
// and the host classes under which plug-ins reach the native file system.
#include "files/fnfilesysteminterface.h"

#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "base/cmtime.h"
#include "base/ilist.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/furl.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <cstring>
#include <vector>

namespace {

using Orvanta::IPath2;

FNPath* nativePath(IPath2* path) { return static_cast<FNPath*>(cmObjectCast(path, FNPath::kClassName)); }

tresult answer(bool yes) { return yes ? kResultOk : kResultFalse; }

// The path's interface part, with the caller's reference the path came with.
tresult handOut(FPath* path, IPath2** out) {
    *out = path ? path->getPathInterface() : nullptr;
    return answer(path != nullptr);
}

// The types as the native choosers take them. The choosers leave their type
// list not owning, so the types are owned here.
void addTypes(CmLinkedList& list, std::vector<CmOwned<FFileType>>& owned, const FileTypeRecord* records,
              int32 count) {
    for (int32 i = 0; i < count; ++i) {
        owned.emplace_back(new FFileType);
        owned.back()->fromRecord(&records[i]);
        list.add(owned.back().get());
    }
}

// A new host list holding the paths; null when no list can be made.
Orvanta::FUnknown* newListOf(CmLinkedList& paths) {
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IList::iid.toTUID());
    if (!made) return nullptr;
    void* face = nullptr;
    const tresult found = made->queryInterface(Orvanta::IList::iid.toTUID(), &face);
    made->release();
    if (found != kResultOk || !face) return nullptr;
    auto* list = static_cast<Orvanta::IList*>(face);
    for (int32 i = 0; i < paths.count(); ++i) {
        CmObject* item = paths.at(i);
        if (item && item->isTypeOf(FPath::kClassName)) list->add(static_cast<FPath*>(item)->getPathInterface());
    }
    return list;
}

void registerHostClasses() {
    const auto create = []() -> Orvanta::FUnknown* {
        FNFileSystemInterface& part = FNFileSystemInterface::shared();
        part.addRef();
        return &part;
    };
    FHostClasses::registerClass(Orvanta::IFileSystem::iid.toTUID(), create);
    FHostClasses::registerClass(Orvanta::IFileSystem2::iid.toTUID(), create);
}

FDeferredRegistrar hostClasses(&registerHostClasses);

}  // namespace

FNFileSystemInterface& FNFileSystemInterface::shared() {
    static FNFileSystemInterface part(*FNFileSystem::instance());
    return part;
}

tresult FNFileSystemInterface::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IFileSystem::iid.matches(id) || Orvanta::IFileSystem2::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IFileSystem2*>(this);
        return kResultOk;
    }
    return owner.queryInterface(id, obj);
}

int32 FNFileSystemInterface::addRef() { return owner.addRef(); }

int32 FNFileSystemInterface::release() { return owner.release(); }

// ---- files ----------------------------------------------------------------------------------

tresult FNFileSystemInterface::createFile(IPath2* path, int32 mode, Orvanta::IBStream** stream) {
    FNPath* native = nativePath(path);
    if (!native || !stream) return kInvalidArgument;
    FStream* created = owner.createFile(native, mode & kModeBits, nullptr);
    *stream = created ? static_cast<Orvanta::IBStream*>(created) : nullptr;
    return answer(created != nullptr);
}

tresult FNFileSystemInterface::openStream(IPath2* path, int32 mode, Orvanta::IBStream** stream) {
    FNPath* native = nativePath(path);
    if (!native || !stream) return kInvalidArgument;
    FStream* opened = owner.openStream(native, mode & kModeBits, nullptr);
    *stream = opened ? static_cast<Orvanta::IBStream*>(opened) : nullptr;
    return answer(opened != nullptr);
}

tresult FNFileSystemInterface::closeStream(Orvanta::IBStream* stream) {
    CmObject* hostStream = cmObjectCast(stream, FStream::kClassName);
    if (!hostStream) return kInvalidArgument;
    owner.closeStream(static_cast<FStream*>(hostStream));
    return kResultOk;
}

tresult FNFileSystemInterface::remove(IPath2* path) {
    FNPath* native = nativePath(path);
    if (!native) return kInvalidArgument;
    return answer(native->isFolder() ? owner.deleteFolder(native, true) : owner.deleteFile(native));
}

tresult FNFileSystemInterface::exists(IPath2* path, bool* exists) {
    FNPath* native = nativePath(path);
    if (!native) return kInvalidArgument;
    const bool found = owner.fileExists(native);
    if (exists) *exists = found;
    return answer(found);
}

tresult FNFileSystemInterface::rename(IPath2* path, const char* newName) {
    FNPath* native = nativePath(path);
    if (!native || !newName) return kInvalidArgument;
    return answer(owner.rename(native, newName));
}

tresult FNFileSystemInterface::move(IPath2* source, IPath2* destination, bool adoptDestination) {
    FNPath* from = nativePath(source);
    FNPath* to = nativePath(destination);
    if (!from || !to) return kInvalidArgument;
    return answer(owner.move(from, to, adoptDestination));
}

tresult FNFileSystemInterface::makeValidName(char* name) {
    if (!name) return kInvalidArgument;
    FString text(name);
    const int32 room = text.length();
    if (!owner.makeValidName(text, 0)) return kResultFalse;
    // Names only shrink or keep their length; the bound keeps the caller's buffer safe regardless.
    const int32 length = text.length() < room ? text.length() : room;
    std::memcpy(name, text.text(), size_t(length));
    name[length] = 0;
    return kResultOk;
}

tresult FNFileSystemInterface::pathFromUrlText(const char* text, IPath2** path) {
    if (!text || !path) return kInvalidArgument;
    const FUrl url(text);
    FString local;
    if (!url.getLocalPath(local)) local.assign(text);
    *path = (new FNPath(local.text(), FPath::kFile))->getPathInterface();
    return kResultOk;
}

tresult FNFileSystemInterface::chooseFile(bool forSaving, const char* title, FileTypeRecord* type, IPath2** path) {
    if (!path) return kInvalidArgument;
    FFileType fileType;
    if (type) fileType.fromRecord(type);
    FFileType* offered = type ? &fileType : nullptr;
    return handOut(forSaving ? owner.chooseFileToSave(title, offered, nullptr, nullptr, 0, 0)
                             : owner.chooseFileToOpen(title, offered, nullptr, nullptr, 0),
                   path);
}

// ---- folders and times ----------------------------------------------------------------------

tresult FNFileSystemInterface::folderExists(IPath2* path) {
    FNPath* native = nativePath(path);
    return native ? answer(owner.folderExists(native)) : kInvalidArgument;
}

tresult FNFileSystemInterface::createFolder(IPath2* path) {
    FNPath* native = nativePath(path);
    return native ? answer(owner.createFolder(native)) : kInvalidArgument;
}

tresult FNFileSystemInterface::getPathFlags(IPath2* path, uint32* flags) {
    if (!nativePath(path) || !flags) return kInvalidArgument;
    *flags = 0;
    return kResultOk;
}

tresult FNFileSystemInterface::chooseFolder(bool allowNew, const char* title, IPath2* start, IPath2** folder) {
    if (!folder) return kInvalidArgument;
    FNPath* from = nativePath(start);
    return handOut(allowNew ? owner.chooseFolder(title, from) : owner.chooseExistingFolder(title, from), folder);
}

tresult FNFileSystemInterface::getFileTime(IPath2* path, int32 which, Orvanta::FUnknown* time) {
    if (which != kCreationTime && which != kModificationTime) return kInvalidArgument;
    FNPath* native = nativePath(path);
    CmObject* target = cmObjectCast(time, CmTime::kClassName);
    if (!native || !target) return kInvalidArgument;
    CmTime other;
    auto* wanted = static_cast<CmTime*>(target);
    const bool read = which == kCreationTime ? owner.getFileTimes(native, &other, wanted)
                                             : owner.getFileTimes(native, wanted, &other);
    return answer(read);
}

tresult FNFileSystemInterface::chooseFiles(const char* title, FileTypeRecord* types, int32 count, int16 typeIndex,
                                           IPath2* start, uint32 flags, Orvanta::FUnknown** list) {
    if (!list || !types || count < 0) return kInvalidArgument;
    *list = nullptr;
    CmLinkedList typeList;
    std::vector<CmOwned<FFileType>> ownedTypes;
    addTypes(typeList, ownedTypes, types, count);
    FNPath* from = nativePath(start);
    CmLinkedList chosen;
    chosen.setOwnership(CmContainer::kRetained);
    if (flags & (kChooseToSaveOfTypes | kChooseToOpenOfTypes)) {
        CmOwned<FPath> path((flags & kChooseToSaveOfTypes)
                                ? owner.chooseFileToSaveOfTypes(title, &typeList, typeIndex, from, nullptr, 0, 0)
                                : owner.chooseFileToOpenOfTypes(title, &typeList, typeIndex, from, nullptr, 0, 0));
        if (path) chosen.add(path.get());
    } else {
        owner.chooseFilesToOpen(title, &chosen, &typeList, typeIndex, from, nullptr, 0, 0);
    }
    if (chosen.count() == 0) return kResultFalse;
    *list = newListOf(chosen);
    return answer(*list != nullptr);
}
