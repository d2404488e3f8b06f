#include "preferences/gpathpreference.h"

#include "files/fnpath.h"
#include "services/fdefaultpool.h"

CM_DEFINE_CLASS(GPathPreference)

namespace {

GPathPreference::ViewFactory pathViewFactory = nullptr;

void retain(CmObject* object) {
    if (object) object->incRef();
}

void drop(CmObject* object) {
    if (object) object->release();
}

}  // namespace

void GPathPreference::setViewFactory(ViewFactory factory) { pathViewFactory = factory; }

GPathPreference::GPathPreference(const char* name, FNPath* path)
    : GPreference(name), path(path), defaultPath(path ? new FNPath(*path) : nullptr) {
    retain(path);
}

GPathPreference::GPathPreference(const GPathPreference& other)
    : GPreference(other), path(other.path), defaultPath(other.defaultPath) {
    retain(path);
    retain(defaultPath);
}

GPathPreference::~GPathPreference() {
    drop(path);
    drop(defaultPath);
    drop(viewPath);
}

void GPathPreference::resetToDefault() {
    if (!path || !defaultPath) return;
    path->assign(*defaultPath);
    if (!view) return;
    viewPath->assign(*defaultPath);
    viewPath->changed(1);
}

void GPathPreference::apply() {
    if (path && view) path->assign(*viewPath);
}

UView* GPathPreference::createView(const URect& rect) {
    if (!path || !pathViewFactory) return nullptr;
    if (!viewPath) viewPath = new FNPath(*path);
    viewPath->assign(*path);
    view = pathViewFactory(rect, getName().text(), viewPath);
    return view;
}

void GPathPreference::setDefaultsKey(const char* group, const char* key) {
    GPreference::setDefaultsKey(group, key);
    writeDefaults(true);
}

void GPathPreference::writeDefaults(bool seed) const {
    if (!isInDefaults() || !path) return;
    FDefaults* group = FDefaultPool::instance().getGroup(getDefaultsGroup().text(), 0, true);
    if (!group || (seed && group->getObject(getKey().text(), FNPath::kClassName))) return;
    group->setObject(getKey().text(), new FNPath(*path));
}

void GPathPreference::storeToDefaults() { writeDefaults(false); }

void GPathPreference::loadFromDefaults() {
    if (!isInDefaults() || !path) return;
    FDefaults* group = FDefaultPool::instance().getGroup(getDefaultsGroup().text(), 0, true);
    CmObject* stored = group ? group->getObject(getKey().text(), FNPath::kClassName) : nullptr;
    if (stored) path->assign(*static_cast<FNPath*>(stored));
}

bool GPathPreference::storeAttributes(FAttributes* attributes) const {
    const FNPath* source = view ? viewPath : path;
    return !source || source->storeAttributes(attributes);
}

bool GPathPreference::restoreAttributes(FAttributes* attributes) {
    if (!view) return !path || path->restoreAttributes(attributes);
    const bool restored = viewPath->restoreAttributes(attributes);
    viewPath->changed(1);
    return restored;
}
