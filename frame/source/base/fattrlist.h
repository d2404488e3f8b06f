// The queue lists an attribute list keeps under a key: integers, doubles,
// texts, nested attribute lists or objects, appended one by one and read back
// in order from a read position. The item count is the number of items held,
// not the number still unread; reading moves only the position.
//
// The classes have no class record of their own; archives recognise them by
// class name. A list is used by one thread at a time.
#pragma once

#include "base/cmarray.h"
#include "base/cmtarray.h"

class FAttrList : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FAttrList, CmObject)

public:
    FAttrList() = default;

    // The number of items held.
    virtual int32 count() const = 0;

    int32 getReadPosition() const { return readPosition; }
    void setReadPosition(int32 position) { readPosition = position; }
    void rewind() { readPosition = 0; }
    // The position of the next item, advancing past it; -1 at the end, which
    // puts the position back to the start.
    int32 takeNextIndex();

protected:
    static constexpr int32 kGrowDelta = 10;

    FAttrList(const FAttrList&) = default;

private:
    int32 readPosition = 0;
};

// A queue of plain values held by copy.
template <typename T>
class FValueList : public FAttrList {
public:
    FValueList() : items(0, kGrowDelta) {}
    FValueList(const FValueList& other) : FAttrList(other), items(other.items.size(), kGrowDelta) {
        for (int32 i = 0; i < other.count(); ++i) items.add(other.at(i));
    }

    int32 count() const override { return items.count(); }
    bool add(T item) { return items.add(item); }
    T at(int32 index) const { return const_cast<CmTArray<T>&>(items).at(index); }

protected:
    CmTArray<T> items;
};

class FIntList : public FValueList<int64> {
    CM_DECLARE_CLASS_NO_RECORD(FIntList, FAttrList)
};

class FFloatList : public FValueList<double> {
    CM_DECLARE_CLASS_NO_RECORD(FFloatList, FAttrList)
};

// Texts either owned (the list keeps copies and frees them) or pointed at,
// one rule for the whole list.
class FStringList : public FValueList<const char*> {
    CM_DECLARE_CLASS_NO_RECORD(FStringList, FAttrList)

public:
    explicit FStringList(bool ownsTexts = true) : ownsTexts(ownsTexts) {}
    // An owning list's copy owns copies of the texts.
    FStringList(const FStringList& other);
    FStringList& operator=(const FStringList&) = delete;
    ~FStringList() override;

    bool getOwnsTexts() const { return ownsTexts; }
    // Copies text when the list owns its texts; false for null.
    bool add(const char* text);
    // Replaces pointed-at texts by copies the list owns.
    void takeCopies();

private:
    bool ownsTexts;
};

// Nested attribute lists or objects in a CmArray; the sub-list always owns
// its items, an object list owns them or points at them.
class FObjectArrayList : public FAttrList {
public:
    int32 count() const override { return items.size(); }
    CmObject* at(int32 index) const { return items.at(index); }
    // Takes over the caller's reference in an owning list; false for null.
    bool add(CmObject* item) { return items.add(item); }
    bool isOwning() const { return items.getOwnership() == CmContainer::kOwned; }

protected:
    explicit FObjectArrayList(bool owning);
    FObjectArrayList(const FObjectArrayList& other) : FAttrList(other), items(other.items) {}

private:
    CmArray items;
};

class FSubList : public FObjectArrayList {
    CM_DECLARE_CLASS_NO_RECORD(FSubList, FAttrList)

public:
    FSubList() : FObjectArrayList(true) {}
    FAttributes* at(int32 index) const;
    // Takes over the caller's reference; false for null.
    bool add(FAttributes* list);
};

class FObjectList : public FObjectArrayList {
    CM_DECLARE_CLASS_NO_RECORD(FObjectList, FAttrList)

public:
    explicit FObjectList(bool owning = true) : FObjectArrayList(owning) {}
};
