#include "commands/gdocument.h"

#include "commands/gapplication.h"

CM_DEFINE_CLASS(GDocument)

GDocument::GDocument() {
    if (GApplication* application = GApplication::getInstance()) application->addDocument(this);
}

GDocument::GDocument(const GDocument& other)
    : GModel(other), modified(other.modified), path(cmRetained(other.path.get())) {}

GDocument::~GDocument() {
    if (GApplication* application = GApplication::getInstance()) application->removeDocument(this);
}

void GDocument::setPath(FNPath* newPath) {
    if (newPath != path.get()) path = cmRetained(newPath);
}
