// FFileArchive: the node tree, entry streams, the cache folder, override
// folders and extraction.
//
// Paths reaching the disk are built from node names, which are checked to be
// single components, never from a caller's text: a cache path is the cache
// folder plus the node's own path, so it can neither leave the folder nor
// depend on the letter case the caller used.
#include "files/ffilearchive.h"

#include "base/cmowned.h"
#include "base/cmstring.h"
#include "files/ffilearchivesubstream.h"
#include "files/ffileiterator.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/ufilearchivelocalhook.h"
#include "services/cmtokens.h"
#include "services/uprogresshook.h"
#include "storage/fstream.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kCacheParent = "~Cache";
constexpr const char* kCacheName = "File Archive";
constexpr int32 kStandardTemporaryFolder = 2;
constexpr uint32 kCacheHashSize = 65535;
// Progress values are 31-bit.
constexpr int64 kLargestProgressValue = 0x7FFFFFFF;
// Outside files open with this bit added.
constexpr int32 kModeOutsideFile = 4;

FFileArchive::TreeFactory gTreeFactory = nullptr;

FNFileSystem* native() { return FNFileSystem::instance(); }

bool isWriting(int32 mode) { return (mode & (FFileSystem::kModeReadWrite | FFileSystem::kModeUpdate)) != 0; }

bool hasCrOrLf(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

// False when a '/'-separated text holds a "." or ".." component.
bool hasNoDotComponents(const char* text) {
    for (const char* at = text; *at;) {
        const char* end = std::strchr(at, '/');
        const size_t length = end ? size_t(end - at) : std::strlen(at);
        if ((length == 1 && at[0] == '.') || (length == 2 && at[0] == '.' && at[1] == '.'))
            return false;
        at += length + (end ? 1 : 0);
    }
    return true;
}

// Calls visit with each trimmed, non-empty component of a '/'-separated text
// until it answers false; answers whether every call answered true.
template <class Visit>
bool forEachComponent(const char* text, Visit visit) {
    CmTokens tokens(text);
    for (;;) {
        Orvanta::String token(tokens.nextToken("/"));
        if (!token.trim().isEmpty() && !visit(token.text()))
            return false;
        if (tokens.getLastDelimiter() == 0)
            return true;
    }
}

int64 progressScale(int64 total) {
    int64 scale = 1;
    while (uint64(total) / uint64(scale) > uint64(kLargestProgressValue)) scale *= 10;
    return scale;
}

}  // namespace

// ---- progress --------------------------------------------------------------------------

FFileArchive::ProgressSession::ProgressSession(UProgressHook* hook, int64 total, bool scaled) : hook(hook) {
    if (!hook)
        return;
    if (scaled)
        hook->setScale(int32(progressScale(total)));
    previousFlag = hook->getCancelFlag();
    hook->setCancelFlag(&cancelled);
    hook->setText("");
    hook->setMinimum(0);
    hook->setMaximum(int32(scaled ? total / hook->getScale() : std::min(total, kLargestProgressValue)));
    hook->setValue(0);
    hook->start();
}

FFileArchive::ProgressSession::~ProgressSession() {
    if (!hook)
        return;
    hook->finish();
    hook->setCancelFlag(previousFlag);
}

// ---- life ------------------------------------------------------------------------------

FFileArchive::FFileArchive(const FPath* file) : path(file ? file->clone() : nullptr) {}

FFileArchive::FFileArchive(FStream* stream) : stream(stream) {
    if (stream)
        stream->addRef();
}

FFileArchive::~FFileArchive() {
    if (path)
        closeArchiveStream();
    setRoot(nullptr);
    if (tree)
        tree->release();
    if (path)
        path->release();
    else if (stream)
        stream->release();
    if (cacheFolder) {
        if (!(flags & kPersistentCache) && native()->folderExists(cacheFolder))
            native()->deleteFolder(cacheFolder, true);
        cacheFolder->release();
    }
}

void FFileArchive::setRoot(FFileArchiveNode* node) {
    if (root)
        root->release();
    root = node;
}

void FFileArchive::closeArchiveStream() {
    if (stream)
        native()->closeStream(stream);
    stream = nullptr;
}

void FFileArchive::getName(FString& out) const { out.assign(path ? path->getName().text() : ""); }

bool FFileArchive::isValidEntryName(const char* name) {
    if (!name || !*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    return std::strlen(name) <= size_t(kMaxNameLength) && !std::strchr(name, '/') && !hasCrOrLf(name);
}

// ---- opening and closing ---------------------------------------------------------------

FStream* FFileArchive::openArchiveHandle() {
    return path ? native()->openStream(path, kModeRead, nullptr) : nullptr;
}

bool FFileArchive::open() {
    if (!path)
        return stream != nullptr;
    closeArchiveStream();
    stream = openArchiveHandle();
    return stream != nullptr;
}

bool FFileArchive::close() {
    if (path)
        closeArchiveStream();
    setRoot(nullptr);
    if (tree)
        tree->release();
    tree = nullptr;
    return true;
}

bool FFileArchive::createFromFolder(const FPath*, int16, UProgressHook*, const Orvanta::FUID*) { return false; }

bool FFileArchive::rebuild(int32, const FPath*, UProgressHook*) { return false; }

// ---- the tree --------------------------------------------------------------------------

FFileArchiveNode* FFileArchive::findNode(const FPath* target) const {
    if (!root || !target)
        return nullptr;
    if (target->isRoot())
        return root;
    Orvanta::String full;
    target->getFullPath(full);
    FFileArchiveNode* node = root;
    forEachComponent(full.text(), [&node](const char* name) {
        FFileArchiveNode* child = node->firstChild();
        for (FString childName; child; child = child->nextSibling()) {
            child->getDisplayName(childName);
            if (childName.compare(name, 2) == 0)
                break;
        }
        node = child;
        return child != nullptr;
    });
    return node;
}

FFileArchiveNode* FFileArchive::findLiveNode(const FPath* target) const {
    FFileArchiveNode* node = findNode(target);
    return node && !node->hasFlag(FFileArchiveNode::kDeleted) ? node : nullptr;
}

FFileArchiveNode* FFileArchive::findChildFolder(const FFileArchiveNode* node, const char* name) const {
    for (FFileArchiveNode* child = node ? node->firstChild() : nullptr; child; child = child->nextSibling()) {
        FString childName;
        child->getDisplayName(childName);
        if (child->isFolder() && childName.compare(name, 2) == 0)
            return child;
    }
    return nullptr;
}

FFileArchiveNode* FFileArchive::createNodePath(const FPath* target) {
    if (!target)
        return nullptr;
    if (!root)
        setRoot(createNode(true));
    Orvanta::String folderText;
    if (target->isFolder())
        target->getFullPath(folderText);
    else
        target->getFolder(folderText);
    FFileArchiveNode* node = root;
    const bool complete = forEachComponent(folderText.text(), [this, &node](const char* name) {
        if (!isValidEntryName(name))
            return false;
        FFileArchiveNode* child = findChildFolder(node, name);
        if (!child) {
            child = createNode(true);
            child->setName(name);
            node->addChild(child);
        }
        node = child;
        return true;
    });
    if (!complete)
        return nullptr;
    if (target->isFolder())
        return node;
    Orvanta::String name(target->getName());
    if (!isValidEntryName(name.trim().text()))
        return nullptr;
    FFileArchiveNode* file = createNode(false);
    file->setName(name.text());
    node->addChild(file);
    return file;
}

void FFileArchive::getNodePath(const FFileArchiveNode* node, FPath& out) const {
    if (!node || !node->getParent()) {
        out.setPath("/", FPath::kFolder);
        return;
    }
    FString folderText;
    for (const FFileArchiveNode* up = node->getParent(); up; up = up->getParent()) {
        FString name;
        up->getDisplayName(name);
        name.append("/");
        folderText.insert(0, name);
    }
    FString name;
    node->getDisplayName(name);
    out.setFolder(folderText.text());
    out.setName(name.text());
    out.setKind(node->isFolder() ? FPath::kFolder : FPath::kFile);
}

int32 FFileArchive::countFiles(const FFileArchiveNode* node, bool countFolders, bool recursive,
                               int64* sizeSum) const {
    int32 count = 0;
    for (FFileArchiveNode* child = node ? node->firstChild() : nullptr; child; child = child->nextSibling()) {
        if (!child->isFolder()) {
            ++count;
            if (sizeSum)
                *sizeSum += child->getSize();
            continue;
        }
        if (countFolders)
            ++count;
        if (recursive)
            count += countFiles(child, countFolders, true, sizeSum);
    }
    return count;
}

void FFileArchive::dumpTree(FStream* out) const {
    if (out && root)
        dumpNode(root, out, 0);
}

void FFileArchive::dumpNode(const FFileArchiveNode* node, FStream* out, int32 depth) const {
    FString name;
    node->getName(name);
    FString line;
    line.appendChars('\t', depth);
    if (node->isFolder()) {
        FString text;
        text.printf("<%s>\n", name.isEmpty() ? "root" : name.text());
        line.append(text);
        out->writeString(line.text(), false);
        for (FFileArchiveNode* child = node->firstChild(); child; child = child->nextSibling())
            dumpNode(child, out, depth + 1);
        return;
    }
    FString text;
    text.printf("\"%s\" size = %lld Bytes, offset = %lld\n", name.text(), (long long)node->getStoredSize(),
                (long long)node->getOffset());
    line.append(text);
    out->writeString(line.text(), false);
}

CmObject* FFileArchive::getTree() {
    if (!tree && gTreeFactory && root) {
        FString name;
        getName(name);
        tree = gTreeFactory(name.text(), root, this);
    }
    return tree;
}

void FFileArchive::setTreeFactory(TreeFactory factory) { gTreeFactory = factory; }

// ---- the cache -------------------------------------------------------------------------

FNPath* FFileArchive::makeCacheFolder() {
    CmOwned<FNPath> folder(new FNPath(kCacheName, kStandardTemporaryFolder, FPath::kFolder, kCacheParent, true));
    FString name(kCacheName);
    if (path) {
        name.assign(path->getName());
        if (flags & kPersistentCache) {
            Orvanta::String full;
            path->getFullPath(full);
            FString prefix;
            prefix.printf("(%04X)", CmString(full.text()).hash(kCacheHashSize));
            name.insert(0, prefix);
        }
    }
    native()->makeValidName(name, '_');
    folder->setName(name.text());
    char text[FNPath::kMaxNativePath];
    if (folder->getFolderString().isEmpty() || !folder->getNativePath(text, sizeof(text)))
        return nullptr;
    if (!(flags & kPersistentCache)) {
        // A fresh folder of our own, made in one step.
        std::string pattern = std::string(text) + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return nullptr;
        folder->setNativePath(pattern.c_str());
    }
    return folder.release();
}

FNPath* FFileArchive::getCacheFolder() {
    if (!cacheFolder)
        cacheFolder = makeCacheFolder();
    return cacheFolder;
}

void FFileArchive::setCacheFolder(FNPath* folder) {
    if (folder)
        folder->addRef();
    if (cacheFolder)
        cacheFolder->release();
    cacheFolder = folder;
}

FNPath* FFileArchive::getCachePath(const FPath* target, const FFileArchiveNode* node) {
    if (node && node->getOutsideFile()) {
        auto* outside = dynamic_cast<FNPath*>(node->getOutsideFile());
        if (outside)
            outside->addRef();
        return outside;
    }
    if (!target)
        return nullptr;
    FPath place;
    if (node)
        getNodePath(node, place);
    else
        place = *target;
    Orvanta::String inner;
    place.getFullPath(inner);
    FNPath* folder = getCacheFolder();
    if (!folder || !hasNoDotComponents(inner.text()))
        return nullptr;
    Orvanta::String full;
    folder->getFullPath(full);
    if (inner.text()[0] != '/')
        full.append("/");
    full.append(inner);
    if (full.length() >= FNPath::kMaxNativePath)
        return nullptr;
    return new FNPath(full.text(), FPath::kFile);
}

// ---- file-system operations ------------------------------------------------------------

FStream* FFileArchive::createFile(FPath* target, int32 mode, int32* error) {
    if (!target || !target->isFile())
        return nullptr;
    FFileArchiveNode* node = findNode(target);
    if (!node)
        node = createNodePath(target);
    if (!node || node->isFolder())
        return nullptr;
    CmOwned<FNPath> cache(getCachePath(target, node));
    if (!cache)
        return nullptr;
    node->clearFlag(FFileArchiveNode::kDeleted);
    node->setFlag(FFileArchiveNode::kOutside);
    return native()->createFile(cache.get(), mode, error);
}

FStream* FFileArchive::openStream(FPath* target, int32 mode, int32* error) {
    if (!target || !target->isFile() || !stream)
        return nullptr;
    FFileArchiveNode* node = findNode(target);
    if (!node) {
        if (!(flags & kPersistentCache))
            return nullptr;
        CmOwned<FNPath> cache(getCachePath(target, nullptr));
        if (!cache || !native()->fileExists(cache.get()) || !(node = createNodePath(target)))
            return nullptr;
        node->setFlag(FFileArchiveNode::kOutside);
        return native()->openStream(cache.get(), mode, error);
    }
    if (node->hasFlag(FFileArchiveNode::kDeleted) || node->isFolder())
        return nullptr;
    if (isWriting(mode) && !node->hasFlag(FFileArchiveNode::kOutside)) {
        CmOwned<FNPath> cache(getCachePath(target, node));
        if (cache && copyFileTo(target, native(), cache.get(), nullptr, true, error))
            node->setFlag(FFileArchiveNode::kOutside);
    }
    if (!node->hasFlag(FFileArchiveNode::kOutside))
        return node->getOffset() >= 0 && node->getStoredSize() > 0 ? createSubStream(node) : nullptr;
    CmOwned<FNPath> cache(getCachePath(target, node));
    if (!cache)
        return nullptr;
    if (node->getOutsideFile())
        mode |= kModeOutsideFile;
    return native()->openStream(cache.get(), mode, error);
}

bool FFileArchive::closeStream(FStream* closing) { return native()->closeStream(closing); }

bool FFileArchive::deleteFile(FPath* target) {
    FFileArchiveNode* node = findNode(target);
    if (!node)
        return false;
    if (node->hasFlag(FFileArchiveNode::kOutside)) {
        CmOwned<FNPath> cache(getCachePath(target, node));
        if (!cache)
            return false;
        native()->deleteFile(cache.get());
    }
    node->setFlag(FFileArchiveNode::kDeleted);
    return true;
}

bool FFileArchive::fileExists(FPath* target) { return findLiveNode(target) != nullptr; }

bool FFileArchive::rename(FPath* target, const char* newName) {
    FFileArchiveNode* node = findLiveNode(target);
    if (!node || node == root || !isValidEntryName(newName))
        return false;
    node->setName(newName);
    return true;
}

bool FFileArchive::getFileTimes(FPath* target, CmTime* modified, CmTime* created) {
    FFileArchiveNode* node = findNode(target);
    if (!node)
        return false;
    if (!node->hasFlag(FFileArchiveNode::kOutside))
        return path && native()->getFileTimes(path, modified, created);
    CmOwned<FNPath> cache(getCachePath(target, node));
    return cache && native()->getFileTimes(cache.get(), modified, created);
}

int64 FFileArchive::getFileSize(FPath* target) {
    FFileArchiveNode* node = findNode(target);
    if (!node)
        return 0;
    if (!node->hasFlag(FFileArchiveNode::kOutside))
        return node->isFolder() ? 0 : node->getStoredSize();
    CmOwned<FNPath> cache(getCachePath(target, node));
    return cache ? native()->getFileSize(cache.get()) : 0;
}

int64 FFileArchive::getStreamSize(FStream* measured) {
    if (auto* window = dynamic_cast<FStreamProxy*>(measured))
        return window->getLength();
    return native()->getStreamSize(measured);
}

FFileIterator* FFileArchive::newIterator(FPath* target, bool) {
    FFileArchiveNode* node = findLiveNode(target);
    return node ? new FFileArchiveIterator(this, node) : nullptr;
}

FStream* FFileArchive::createSubStream(FFileArchiveNode* node) {
    if (!node)
        return nullptr;
    if ((flags & kSeparateHandles) && path) {
        if (FStream* handle = openArchiveHandle())
            return new FFileArchiveSubStream(handle, node->getOffset(), node->getStoredSize(), node, this);
    }
    if (!stream)
        return nullptr;
    return new FFileArchiveSubStream(stream, node->getOffset(), node->getStoredSize(), node, nullptr);
}

bool FFileArchive::setFile(FPath* target, FPath* outsideFile) {
    if (!target || !target->isFile())
        return false;
    FFileArchiveNode* node = findNode(target);
    if (!node)
        node = createNodePath(target);
    if (!node || node->isFolder())
        return false;
    node->setFlag(FFileArchiveNode::kOutside);
    node->setOutsideFile(outsideFile);
    return true;
}

// ---- override folder -------------------------------------------------------------------

bool FFileArchive::applyOverrideFolder(bool addMissing) {
    if (!path)
        return false;
    Orvanta::String base;
    path->getNameWithoutExtension(base, false);
    FPath parent(*path);
    parent.ascend();
    FNPath folder(base.text(), parent, FPath::kFolder);
    if (!native()->folderExists(&folder))
        return false;
    Orvanta::String full;
    folder.getFullPath(full);
    return applyOverrides(folder, FString(full.text()), addMissing);
}

bool FFileArchive::applyOverrides(const FNPath& folder, const FString& base, bool addMissing) {
    FNPath listed(folder);
    CmOwned<FFileIterator> iterator(native()->newIterator(&listed, false));
    if (!iterator)
        return true;
    while (FPath* entry = iterator->next()) {
        if (entry->isFolder()) {
            applyOverrides(*static_cast<FNPath*>(entry), base, addMissing);
            continue;
        }
        if (!entry->isFile())
            continue;
        Orvanta::String full;
        entry->getFullPath(full);
        FPath inner(full.text() + base.length(), FPath::kFile);
        FFileArchiveNode* node = findNode(&inner);
        if (!node && addMissing)
            node = createNodePath(&inner);
        if (!node || node->isFolder())
            continue;
        CmOwned<FNPath> outside(new FNPath(*static_cast<FNPath*>(entry)));
        node->setFlag(FFileArchiveNode::kOutside);
        node->setOutsideFile(outside.get());
    }
    return true;
}

// ---- extraction ------------------------------------------------------------------------

bool FFileArchive::extractFile(FPath* target, const FNPath* destinationFolder, UProgressHook* progress) {
    FFileArchiveNode* node = findLiveNode(target);
    if (!destinationFolder || !node || node->isFolder() || !target->isFile())
        return false;
    FString name;
    node->getDisplayName(name);
    if (!isValidEntryName(name.text()))
        return false;
    FNPath destination(name.text(), *destinationFolder, FPath::kFile);
    return copyFileTo(target, native(), &destination, progress, true, nullptr) != nullptr;
}

bool FFileArchive::extractFolder(FPath* target, const FNPath* destinationFolder, UProgressHook* progress) {
    FFileArchiveNode* node = findLiveNode(target);
    if (!destinationFolder || !node || !node->isFolder())
        return false;
    FNPath folder(*destinationFolder);
    folder.setKind(FPath::kFolder);
    if (node != root) {
        FString name;
        node->getDisplayName(name);
        if (!isValidEntryName(name.text()))
            return false;
        folder = FNPath(name.text(), *destinationFolder, FPath::kFolder);
    }
    if (!native()->createFolder(&folder))
        return false;
    int64 total = 0;
    if (progress)
        countFiles(node, false, true, &total);
    ProgressSession session(progress, total, true);
    return extractChildren(node, folder, progress, session);
}

bool FFileArchive::extractChildren(const FFileArchiveNode* folder, const FNPath& target, UProgressHook* hook,
                                   ProgressSession& session) {
    for (FFileArchiveNode* child = folder->firstChild(); child; child = child->nextSibling()) {
        if (session.isCancelled())
            return true;
        if (child->hasFlag(FFileArchiveNode::kDeleted))
            continue;
        FString name;
        child->getDisplayName(name);
        if (!isValidEntryName(name.text()))
            return false;
        if (!child->isFolder()) {
            FPath childPath;
            getNodePath(child, childPath);
            if (hook)
                hook->setText(name.text());
            std::optional<UFileArchiveLocalHook> local;
            if (hook)
                local.emplace(hook);
            if (!extractFile(&childPath, &target, local ? &*local : nullptr))
                return session.isCancelled();
            continue;
        }
        FNPath sub(name.text(), target, FPath::kFolder);
        if (!native()->createFolder(&sub) || !extractChildren(child, sub, hook, session))
            return false;
    }
    return true;
}

bool FFileArchive::extractAll(const FNPath* destinationFolder, UProgressHook* progress) {
    FPath rootPath("/", FPath::kFolder);
    return extractFolder(&rootPath, destinationFolder, progress);
}

// ---- iterator --------------------------------------------------------------------------

FFileArchiveIterator::FFileArchiveIterator(const FFileArchive* archive, FFileArchiveNode* folder)
    : archive(archive), folderNode(folder) {
    folderNode->addRef();
    reset();
}

FFileArchiveIterator::FFileArchiveIterator(const FFileArchiveIterator& other)
    : FFileIterator(other), archive(other.archive), folderNode(other.folderNode) {
    folderNode->addRef();
    reset();
}

FFileArchiveIterator::~FFileArchiveIterator() { folderNode->release(); }

FFileArchiveNode* FFileArchiveIterator::live(FFileArchiveNode* node) {
    while (node && node->hasFlag(FFileArchiveNode::kDeleted)) node = node->nextSibling();
    return node;
}

FPath* FFileArchiveIterator::current() {
    if (!position)
        return nullptr;
    archive->getNodePath(position, currentPath);
    return &currentPath;
}

FPath* FFileArchiveIterator::next() {
    FPath* at = current();
    if (position)
        position = live(position->nextSibling());
    return at;
}

void FFileArchiveIterator::reset() { position = live(folderNode->firstChild()); }
