// FAttributeArchiveBase, what the XML attribute archive (FXmlArchive) and the
// binary attribute archive (FBinArchive) share: the named root objects and
// members of the whole-archive form, the rules by which both writers see
// values (placeholders, identities, binary blocks), and making the objects
// that read placeholders stand for.
//
// Roots are written by reference and defined once; members are written as
// the attributes their objects store. An archive is used by one thread.
#pragma once

#include "base/cmowned.h"
#include "base/fattributes.h"
#include "base/fxmlobject.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class FAttributeArchiveBase {
public:
    using EntryList = FAttributes::EntryList;
    // The instances a read has met, by identity; the first of an identity stays.
    using ReadObjects = std::unordered_map<int64, CmOwned<FXmlInstance>>;
    class PendingReferences;

    // The deepest nesting of lists and objects either archive writes or reads;
    // deeper data fails, so that neither side can exhaust the stack.
    static constexpr int32 kMaxDepth = 256;

    FAttributeArchiveBase() = default;
    FAttributeArchiveBase(const FAttributeArchiveBase&) = delete;
    FAttributeArchiveBase& operator=(const FAttributeArchiveBase&) = delete;
    // Members go before roots (declaration order).
    virtual ~FAttributeArchiveBase() = default;

    // The object is only pointed at: the caller keeps it alive until the
    // archive is written. A name given again is replaced; null removes it.
    void addRoot(const char* name, CmObject* object);
    void addMember(const char* name, CmObject* object);

    // The object of the root placeholder under name, made on first use, with a
    // new reference; null when there is none or it is not of className (any
    // class for null). A placeholder whose stored class is not of className
    // is left unmade.
    CmObject* getRoot(const char* name, const char* className);
    // Lets object restore itself from the member attributes under name.
    bool restoreMember(const char* name, CmObject* object);

    // The object a placeholder stands for, with a new reference, when it is of
    // className (any class for null). The stored class is checked before
    // anything is made, so a file cannot make objects of unexpected classes.
    static CmObject* objectOfClass(FXmlObject* placeholder, const char* className);

protected:
    // Keeps instance in readObjects unless its identity is there already; a
    // kept instance is the definition pending has open.
    static void noteInstance(ReadObjects& readObjects, PendingReferences& pending, FXmlInstance* instance);
    // A new reference without target, noted in pending; one reference for the caller.
    static FXmlReference* newReference(PendingReferences& pending, int64 identity);
    // Ties each pending reference to the instance of its identity; false when
    // some found none, or only one that holds the reference itself, however
    // indirectly (they stay without target).
    static bool resolveReferences(const ReadObjects& readObjects, PendingReferences& pending);

    // What an object definition is written from.
    struct Definition {
        const char* className = nullptr;
        int64 identity = 0;
        FAttributes* attributes = nullptr;
        CmOwned<FAttributes> stored;
    };

    // A placeholder read but never made gives its stored class, identity and
    // attributes; any other object (or the object a placeholder became) stores
    // itself. A placeholder keeps its own identity, which references carry.
    // False when there is no object or it does not store itself.
    static bool prepareDefinition(CmObject* object, Definition& definition);
    // A placeholder's identity, else the object's address.
    static int64 identityOf(const CmObject* object);
    // A reference placeholder with a target stands for the target.
    static CmObject* standIn(CmObject* object);
    static bool isUnresolvedReference(const CmObject* object);
    // Letters, digits, '_' and ':' only (or the empty text): class names read
    // from files are written back into them.
    static bool isClassName(const char* name);
    // Exactly a CmBuffer, an FAttrBuffer or an FMemoryStream.
    static bool isBinaryValue(const CmObject* object);
    // The bytes of a binary value: the whole allocation of a buffer.
    static std::span<const uint8> binaryBytes(const CmObject* object);

    EntryList* getRoots() const { return roots.get(); }
    EntryList* getMembers() const { return members.get(); }
    // Made on first use.
    EntryList& rootList();
    EntryList& memberList();

private:
    static void put(EntryList& list, const char* name, CmObject* object);

    std::unique_ptr<EntryList> roots;
    std::unique_ptr<EntryList> members;
};

// The references a read has met, in the order met, each with the definition
// whose body held it, and which definition's body held each definition. With
// that, resolving can leave out a reference that would make an instance hold
// itself: such a cycle would never be freed.
class FAttributeArchiveBase::PendingReferences {
public:
    // Marks the body of one object definition while it is read.
    class DefinitionScope {
    public:
        explicit DefinitionScope(PendingReferences& pending);
        ~DefinitionScope() { pending.open.pop_back(); }
        DefinitionScope(const DefinitionScope&) = delete;
        DefinitionScope& operator=(const DefinitionScope&) = delete;

    private:
        PendingReferences& pending;
    };

    // A new reference without target, held by the open definition (if any).
    FXmlReference* add(int64 identity);
    // The open definition is the instance kept for identity.
    void noteDefinition(int64 identity);
    bool resolve(const ReadObjects& readObjects);

private:
    struct Pending {
        CmOwned<FXmlReference> reference;
        int32 holder;
    };

    int32 openDefinition() const { return open.empty() ? -1 : open.back(); }

    std::vector<Pending> references;
    // Per definition, in the order met: the definition whose body held it, or -1.
    std::vector<int32> parents;
    std::vector<int32> open;
    std::unordered_map<int64, int32> definitions;
};
