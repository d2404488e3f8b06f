// Objects for the attribute-list tests: a persistent object that stores one
// number as its attribute form, and a plug-in object that is no CmObject,
// with attribute persistence and (optionally) the cloning interface.
#pragma once

#include "base/cmobject.h"
#include "base/fattributes.h"
#include "base/icloneable.h"

#include <vector>

// Persistent: stores its number under "n"; restoring fails without it.
class NumberedThing : public CmObject {
    CM_DECLARE_CLASS(NumberedThing, CmObject)

public:
    NumberedThing() = default;
    explicit NumberedThing(int64 number) : number(number) {}

    bool storeAttributes(FAttributes* attributes) const override { return attributes->setInt("n", number); }
    bool restoreAttributes(FAttributes* attributes) override { return attributes->getInt("n", number); }

    int64 number = 0;
};

// A plug-in object: counts its own references and answers FUnknown,
// IAttributePersistence and, when cloneable, ICloneable.
class PlugThing : public Orvanta::IAttributePersistence, public Orvanta::ICloneable {
public:
    static constexpr Orvanta::FUID classId{0x504C5547, 0x54484E47, 0x00000001, 0x00000002};

    explicit PlugThing(int64 number = 0, bool cloneable = false) : number(number), cloneable(cloneable) {}
    PlugThing(const PlugThing&) = delete;
    PlugThing& operator=(const PlugThing&) = delete;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return ++references; }
    int32 release() override;

    tresult getClassId(uint8* out) override;
    tresult storeToAttributes(Orvanta::IAttributes* attributes) override;
    tresult restoreFromAttributes(Orvanta::IAttributes* attributes) override;
    Orvanta::FUnknown* clone() override;

    Orvanta::FUnknown* unknown() { return static_cast<Orvanta::IAttributePersistence*>(this); }

    int32 references = 1;
    int64 number;
    bool cloneable;
    // Counts every PlugThing deleted, so tests can see the last release.
    static int32 deleted;

private:
    virtual ~PlugThing() { ++deleted; }
};

// Registers PlugThing as a host class once.
void registerPlugThing();
