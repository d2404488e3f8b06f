#include "commands/gapplication.h"

#include "commands/gdocument.h"

namespace {

GApplication* theApplication = nullptr;

}  // namespace

GApplication::GApplication() { theApplication = this; }

GApplication::~GApplication() {
    if (theApplication == this) theApplication = nullptr;
}

GApplication* GApplication::getInstance() { return theApplication; }

void GApplication::addDocument(GDocument* document) { documents.add(document); }

void GApplication::removeDocument(GDocument* document) { documents.remove(document); }

void GApplication::recordUsage(const char*, const char*, int32) {}
