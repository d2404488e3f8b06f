// GPreference, one user setting of the program described once by the unit
// that owns it: a control built on demand for the preference editor, an edit
// that takes effect on Apply, a place in the defaults pool (group and key)
// and a place in preference presets (group followed by key). The base class
// stands for a whole page of its own; GPrefLink is an item that opens an
// address. The preference manager's tree owns every preference added to it.
// Preferences belong to the main thread.
#pragma once

#include "commands/gmodel.h"
#include "values/urect.h"

class UView;

class GPreference : public GModel {
    CM_DECLARE_CLASS(GPreference, GModel)

public:
    explicit GPreference(const char* name = nullptr) : GModel(name) {}

    // Back to the value the program had when the preference was made; shown
    // in the control, applied with Apply.
    virtual void resetToDefault() {}
    // The edited setting takes effect.
    virtual void apply() {}
    // The editor's control for the preference; null when it has none.
    virtual UView* createView(const URect& rect);
    // The editor closed the preference's page.
    virtual void closeView() {}
    // An item of a page rather than a page of its own.
    virtual bool isItem() const { return false; }
    virtual void setSortKey(const char* text) { sortKey.assign(text); }
    virtual const FString& getSortKey() const { return sortKey; }
    // Where the setting lives in the defaults pool; subclasses seed the
    // entry with the program's setting when it is missing.
    virtual void setDefaultsKey(const char* group, const char* key);
    // The group followed directly by the key; false without a key.
    virtual bool getStorageKey(Orvanta::String& out) const;
    // A preset key with no defaults group.
    virtual void setStorageKey(const char* key) { setDefaultsKey(nullptr, key); }
    virtual void storeToDefaults() {}
    virtual void loadFromDefaults() {}

    const FString& getDefaultsGroup() const { return defaultsGroup; }
    const FString& getKey() const { return key; }
    // Whether the editor has shown the preference (or a preset reached it)
    // since it opened.
    bool isShown() const { return shown; }
    void setShown(bool on) { shown = on; }

    // The width of a control's label: 80, or 120 where the user-interface
    // language writes double-byte characters.
    static int32 getLabelWidth();
    static void setLabelWidth(int32 width);

protected:
    // Both group and key set: the setting takes part in the defaults pool.
    bool isInDefaults() const { return !defaultsGroup.isEmpty() && !key.isEmpty(); }

private:
    FString sortKey;
    FString defaultsGroup;
    FString key;
    bool shown = false;
};

// A link text that opens an address.
class GPrefLink : public GPreference {
    CM_DECLARE_CLASS_NO_RECORD(GPrefLink, GPreference)

public:
    // Makes the view that shows text and opens url; the controls register it.
    using LinkViewFactory = UView* (*)(const URect& rect, const char* text, const char* url);
    static void setViewFactory(LinkViewFactory factory);

    // url is not copied: it must outlive the preference.
    GPrefLink(const char* name = nullptr, const char* url = nullptr) : GPreference(name), url(url) {}

    bool isItem() const override { return true; }
    // Null without a name, an address or a registered factory.
    UView* createView(const URect& rect) override;
    const char* getUrl() const { return url; }

private:
    const char* url;
};
