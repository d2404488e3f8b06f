// GApplication, the application object of the framework, as far as documents
// need it: the list of open documents, which documents join when they are
// made and leave when they go. The list does not own them. There is one
// application object at a time; it belongs to the main thread.
#pragma once

#include "base/cmlinkedlist.h"

class GDocument;

class GApplication : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GApplication, CmObject)

public:
    // [main-thread] Becomes the application object.
    GApplication();
    GApplication(const GApplication&) = delete;
    GApplication& operator=(const GApplication&) = delete;
    // [main-thread] There is no application object afterwards.
    ~GApplication() override;

    // [main-thread] The application object; null before it is made and after it went.
    static GApplication* getInstance();

    // [main-thread]
    void addDocument(GDocument* document);
    // [main-thread] Nothing when the document is not in the list.
    void removeDocument(GDocument* document);
    const CmLinkedList& getDocuments() const { return documents; }

    // [any-thread] Counts a use of a feature (a fired command: group
    // "GCommandFire-" and the category, the command's name); nothing here.
    virtual void recordUsage(const char* group, const char* name, int32 count);

private:
    CmLinkedList documents;
};
