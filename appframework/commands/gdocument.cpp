#include "commands/gdocument.h"

#include "commands/gapplication.h"
#include "values/ucontroller.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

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

void GDocument::getSavePath(FNPath& out) const {
    if (path) {
        out.assign(*path);
        return;
    }
    FNPath folder(out);
    if (folder.loadDefaultPath("Project Path")) out.assign(folder);
}

void GDocument::closeWindow() {
    UDesktop* desktop = UController::instance ? UController::instance->getDesktop() : nullptr;
    if (UWindow* window = desktop ? desktop->findWindowByModel(nullptr, this) : nullptr) window->close();
}
