// GDocument, the framework's base of a document: a named model that knows
// whether it has unsaved changes and which file it came from. While a
// document exists it is in the application object's list of open documents;
// only copies are not.
#pragma once

#include "base/cmowned.h"
#include "commands/gmodel.h"
#include "files/fnpath.h"

class GDocument : public GModel {
    CM_DECLARE_CLASS(GDocument, GModel)

public:
    // Unnamed, unmodified and without a file; joins the application's
    // documents when there is an application object.
    GDocument();
    // The name, the modified state and the very path, with a reference of
    // its own; the copy does not join the application's documents.
    GDocument(const GDocument& other);
    GDocument& operator=(const GDocument&) = delete;
    // Leaves the application's documents and lets go of the path.
    ~GDocument() override;

    void setModified() override { modified = true; }
    bool isModified() const override { return modified; }
    void clearModified() override { modified = false; }

    // Holds path (may be null) with a reference of its own.
    void setPath(FNPath* newPath);
    // No reference added; null for a document that was never saved.
    FNPath* getPath() const { return path.get(); }
    // The held path, or for a never-saved document the default folder
    // "Project Path"; out stays as it was when there is neither.
    virtual void getSavePath(FNPath& out) const;
    // Closes the first open window that shows the document, if any.
    virtual void closeWindow();
    // False when what was read does not form a usable document.
    virtual bool isValid() const { return true; }

private:
    bool modified = false;
    CmOwned<FNPath> path;
};
