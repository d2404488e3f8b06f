// GModel, the named model object of the application framework: the base of
// documents, preferences and the many objects that actions work on. Its name
// is its whole stored state, in the binary and in the attribute form.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class GModel : public CmObject {
    CM_DECLARE_CLASS(GModel, CmObject)

public:
    static constexpr const char* kNameKey = "Name";

    // A null name gives the empty one.
    explicit GModel(const char* name = nullptr) : name(name) {}

    // A plain model keeps no modified state; documents do.
    virtual void setModified() {}
    virtual bool isModified() const { return false; }
    virtual void clearModified() {}
    // A new window or editor for the model, of a kind the subclass defines;
    // a plain model has none.
    virtual CmObject* createEditor(int32 kind);
    // Null gives the empty name.
    virtual void setName(const char* text) { name.assign(text); }
    virtual const FString& getName() const { return name; }
    // The picture that stands for the model; a plain model has none.
    virtual CmObject* getIcon() const { return nullptr; }

    bool storeAttributes(FAttributes* attributes) const override;
    // False when the name is missing; the name then stays as it was.
    bool restoreAttributes(FAttributes* attributes) override;
    // The name as a counted text; both answer whether the archive is still good.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

protected:
    FString name;
};
