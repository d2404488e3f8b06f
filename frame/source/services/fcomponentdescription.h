// FComponentDescription describes one creatable component of the component
// registry: its category and name, an optional 16-byte class identifier, how
// many instances may exist, and the function that creates an instance. The
// classes of plug-in modules are described by FPluginComponent, which adds
// where they come from.
//
// The available flag is the user's choice whether the component may be used;
// the registry sets it from the defaults when the description is added. A
// component the user switched off creates nothing, and creating never turns
// the flag back on.
//
// Descriptions are ordered by category, then name (the process-wide case
// rule), so that the registry keeps each category in one run. They belong to
// the main thread.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class FPath;

class FComponentDescription : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FComponentDescription, CmObject)

public:
    // Makes an instance for context (may be null); one reference for the caller, or null.
    using CreateFunction = CmObject* (*)(CmObject* context, FComponentDescription* description);

    static constexpr int32 kManyInstances = 0x7FFFFFFF;
    // What built-in components report as their maker.
    static constexpr const char* kMakerName = "Orvanta Media Technologies";
    static constexpr const char* kMakerUrl = "https://www.orvanta.example/";
    static constexpr const char* kMakerEmail = "support@orvanta.example";

    FComponentDescription() = default;
    FComponentDescription(const char* category, const char* name, int32 cardinality, CreateFunction create,
                          const Orvanta::FUID* classID);
    FComponentDescription(const FComponentDescription& other) = default;

    // By category, then name; -1, 0 or 1.
    int32 compare(const CmObject* other) const override;

    // Each text getter answers the empty text when unset.
    virtual const char* getName() const { return name.text(); }
    virtual void setName(const char* text) { name.assign(text); }
    virtual const char* getCategory() const { return category.text(); }
    virtual const Orvanta::FUID& getClassID() const { return classID; }
    virtual int32 getCardinality() const { return cardinality; }
    virtual const char* getVendor() const { return kMakerName; }
    virtual const char* getUrl() const { return kMakerUrl; }
    virtual const char* getEmail() const { return kMakerEmail; }
    // The name of getPath's item.
    virtual const char* getFileName() const;
    // The program's executable for built-in components; no reference added.
    virtual const FPath* getPath() const;
    // [main-thread] The create function's result; null when the component is
    // switched off.
    virtual CmObject* createInstance(CmObject* context);

    // [main-thread] The same number on every call; numbers are handed out
    // 1, 2, 3 ... in the order of first request.
    int32 getUniqueId();

    // Without handing out a number.
    bool hasUniqueId(int32 id) const { return id > 0 && uniqueId == id; }
    // Under the process-wide case rule.
    bool isInCategory(const char* text) const { return category.compare(text, 0) == 0; }
    // mode as for Orvanta::String::compare.
    bool isNamed(const char* text, int32 mode) const { return name.compare(text, mode) == 0; }

    bool isAvailable() const { return available; }
    void setAvailable(bool state) { available = state; }

    uint32 getClassFlags() const { return classFlags; }
    const char* getSubCategories() const { return subCategories.text(); }
    const char* getVersion() const { return version.text(); }
    const char* getSdkVersion() const { return sdkVersion.text(); }
    // Where the providing module lies relative to the folder it was found in.
    const char* getLocationText() const { return locationText.text(); }
    void setLocationText(const char* text) { locationText.assign(text); }

protected:
    uint32 classFlags = 0;
    FString subCategories;
    FString version;
    FString sdkVersion;
    FString locationText;
    CreateFunction createFunction = nullptr;
    int32 cardinality = 1;
    FString name;
    FString category;
    Orvanta::FUID classID;
    int32 uniqueId = -1;
    bool available = true;
};
