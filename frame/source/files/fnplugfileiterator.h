// FNPlugFileIterator, the native folder listing as plug-ins get it: an
// FNFileIterator that also answers the folder-iterator interface. The host
// classes make one under that interface's identifier; the plug-in points it
// at a folder with init.
#pragma once

#include "files/fnfileiterator.h"
#include "files/ifileiterator.h"

class FNPlugFileIterator : public FNFileIterator {
    CM_DECLARE_CLASS_NO_RECORD(FNPlugFileIterator, FNFileIterator)

public:
    FNPlugFileIterator() = default;
    // The same listing and position, with an interface part of its own.
    FNPlugFileIterator(const FNPlugFileIterator& other) : FNFileIterator(other) {}

    // [any-thread] IFileIterator's identifier gives the interface part, with a reference.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;

    Orvanta::IFileIterator* getIteratorInterface() { return &iteratorInterface; }

private:
    // The interface part: forwards to the iterator it belongs to, which it never outlives.
    class IteratorInterface final : public Orvanta::IFileIterator {
    public:
        explicit IteratorInterface(FNPlugFileIterator& owner) : owner(owner) {}
        IteratorInterface(const IteratorInterface&) = delete;
        IteratorInterface& operator=(const IteratorInterface&) = delete;

        tresult queryInterface(const Orvanta::TUID id, void** obj) override { return owner.queryInterface(id, obj); }
        int32 addRef() override { return owner.addRef(); }
        int32 release() override { return owner.release(); }
        tresult init(Orvanta::IPath2* folder, bool resolveAliases) override {
            return owner.initFromInterface(folder, resolveAliases);
        }
        Orvanta::IPath2* next() override { return owner.nextInterface(); }
        tresult reset() override { return owner.resetInterface(); }

    private:
        FNPlugFileIterator& owner;
    };

    IteratorInterface iteratorInterface{*this};
};
