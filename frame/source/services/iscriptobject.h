// Orvanta::IScriptObject, a host object as the script engine sees it: a class
// description naming its properties and methods, property reads and writes
// by identifier, and method calls. Values cross as FVariantValue records.
//
// The records below are read by the engine; they use natural 64-bit layouts.
#pragma once

#include "base/funknown.h"
#include "base/fvariantvalue.h"

namespace Orvanta {
class IScriptEngineContext;
class IScriptObject;
}  // namespace Orvanta

// The arguments of a method call or a host function.
struct FScriptArguments {
    int32 count = 0;
    FVariantValue* values = nullptr;

    // The argument at index; null outside 0 to count - 1.
    FVariantValue* at(int32 index) const { return values && index >= 0 && index < count ? values + index : nullptr; }
};

// The arguments of a script's request to create an object of a registered class.
struct FScriptCreateArguments {
    FScriptArguments arguments;
    // The engine context the request comes from.
    Orvanta::IScriptEngineContext* context = nullptr;
};

struct FScriptProperty {
    int32 id;
    const char* name;
    int32 flags;
};

struct FScriptMethod {
    int32 id;
    const char* name;
    int32 argumentCount;
    int32 flags;
};

// The static description of a class of script objects.
struct FScriptClassDescription {
    static constexpr int32 kNameSize = 100;

    // The class name scripts see, zero-padded.
    char name[kNameSize];
    // A new object with one reference for the caller; null when none can be made.
    Orvanta::IScriptObject* (*create)(const FScriptCreateArguments& request);
    int32 propertyCount;
    const FScriptProperty* properties;
    int32 methodCount;
    const FScriptMethod* methods;
};

namespace Orvanta {

class IScriptObject : public FUnknown {
public:
    static constexpr FUID iid{0x2E7C3C7C, 0x5DFA4340, 0xBD91244A, 0x51679FE7};

    // Results of the operations below.
    static constexpr tresult kHandled = kResultOk;
    static constexpr tresult kNotHandled = kResultFalse;

    // [main-thread] The object's class; null when it has none.
    virtual const FScriptClassDescription* getClassDescription() = 0;
    // [main-thread]
    virtual tresult setProperty(int32 id, const FVariantValue& value) = 0;
    // [main-thread] Leaves out alone when not handled.
    virtual tresult getProperty(int32 id, FVariantValue& out) = 0;
    // [main-thread]
    virtual tresult invoke(int32 methodId, const FScriptArguments& arguments, FVariantValue& result) = 0;

protected:
    ~IScriptObject() = default;
};

}  // namespace Orvanta
