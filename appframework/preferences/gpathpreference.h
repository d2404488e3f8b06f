// GPathPreference, a setting that is a file or folder path of the program.
// The editor's view edits a path of its own, which Apply copies into the
// program's path.
#pragma once

#include "preferences/gpreference.h"

class FNPath;

class GPathPreference : public GPreference {
    CM_DECLARE_CLASS(GPathPreference, GPreference)

public:
    // Makes the path selector over path titled title; the controls register it.
    using ViewFactory = UView* (*)(const URect& rect, const char* title, FNPath* path);
    static void setViewFactory(ViewFactory factory);

    // Holds a reference to path; the default is a copy of it. A null path
    // leaves the preference without one.
    explicit GPathPreference(const char* name = nullptr, FNPath* path = nullptr);
    // Shares the paths; has no view.
    GPathPreference(const GPathPreference& other);
    GPathPreference& operator=(const GPathPreference&) = delete;
    ~GPathPreference() override;

    // The program's path takes the default at once, and so does the view.
    void resetToDefault() override;
    void apply() override;
    UView* createView(const URect& rect) override;
    void closeView() override { view = nullptr; }
    bool isItem() const override { return true; }
    // Seeds the entry with a copy of the path when the group has none.
    void setDefaultsKey(const char* group, const char* key) override;
    void storeToDefaults() override;
    void loadFromDefaults() override;
    // The view's path while there is a view, else the program's.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    FNPath* getPath() const { return path; }
    // The path the view edits; null without a view.
    FNPath* getViewPath() const { return view ? viewPath : nullptr; }

private:
    // A copy of the program's path as a defaults entry.
    void writeDefaults(bool seed) const;

    FNPath* path = nullptr;
    FNPath* defaultPath = nullptr;
    FNPath* viewPath = nullptr;
    UView* view = nullptr;
};
