#include "trees/gtreeinformer.h"

#include "base/cmowned.h"
#include "commands/gmodel.h"
#include "trees/gtree.h"

#include <memory>

// ---- look -------------------------------------------------------------------------------------

namespace {

bool drawingSelected = false;

// The font every informer hands out, made on first use.
UFont& sharedFont() {
    static UFont font;
    return font;
}

enum StandardColor : int32 { kWhite = 1, kGray = 7, kLightBlue = 9, kFocus = 12, kFolderFill = 24 };
enum SchemeNumber : int32 { kFocusColor = 24, kSelectionColor = 30, kSelectedTextColor = 31 };
constexpr int32 kSchemeBrush = 28;
constexpr int32 kSchemeFont = 9;

}  // namespace

GTreeInformerLook::GTreeInformerLook() : scheme(UScheme::getCurrent()) {
    if (scheme) scheme->addRef();
    load();
}

GTreeInformerLook::~GTreeInformerLook() {
    if (brush) brush->release();
    if (font) font->release();
    if (scheme) scheme->release();
}

void GTreeInformerLook::load() {
    auto schemeColor = [this](int32 number) { return scheme ? scheme->getColor(number) : UColor(); };
    const UColor focus = schemeColor(kFocusColor);
    const UColor selection = schemeColor(kSelectionColor);
    colors = {focus == selection ? UColor(kFocus) : focus,
              selection,
              UColor(kWhite),
              UColor(kLightBlue),
              UColor(kFolderFill),
              UColor(kGray),
              UColor(kWhite),
              UColor(kGray),
              schemeColor(kSelectedTextColor)};
    if (brush) brush->release();
    if (font) font->release();
    brush = nullptr;
    font = nullptr;
}

void GTreeInformer::setFolderIcons(CmObject* closed, CmObject* open) {
    look.closedFolderIcon = closed;
    look.openFolderIcon = open;
}

void GTreeInformer::setBrush(const UBrush& brush) {
    if (look.brush) look.brush->release();
    look.brush = new UBrush(brush);
}

void GTreeInformer::setBrushColor(int32 standardColor) { setBrush(UBrush(standardColor)); }

void GTreeInformer::setFont(const UFont& font) {
    if (look.font) look.font->release();
    look.font = new UFont(font);
}

const UBrush* GTreeInformer::getBrush() const {
    if (look.brush) return look.brush;
    return look.scheme ? &look.scheme->getBrush(kSchemeBrush) : nullptr;
}

UFont* GTreeInformer::getFont() const {
    const UFont* source = look.font;
    if (!source && look.scheme) source = &look.scheme->getFont(kSchemeFont);
    UFont& font = sharedFont();
    if (source) font = *source;
    if (drawingSelected) font.setColor(look.colors[8]);
    return &font;
}

void GTreeInformer::setDrawingSelected(bool on) { drawingSelected = on; }

bool GTreeInformer::isDrawingSelected() { return drawingSelected; }

// ---- life -------------------------------------------------------------------------------------------

GTreeInformer::GTreeInformer(GTree* tree, uint32 flags) : tree(tree), flags(flags) {
    if (!tree) return;
    tree->addRef();
    if (!tree->getInformer()) tree->setInformer(this);
}

GTreeInformer::~GTreeInformer() { detachTree(); }

void GTreeInformer::detachTree() {
    if (!tree) return;
    if (tree->getInformer() == this) tree->setInformer(nullptr);
    tree->release();
    tree = nullptr;
}

// ---- defaults -----------------------------------------------------------------------------------------

const char* GTreeInformer::getTitle(CmObject* object) {
    auto* model = dynamic_cast<GModel*>(object);
    return model ? model->getName().text() : nullptr;
}

bool GTreeInformer::renameEntry(GTreeEntry*, const char*) { return false; }

int32 GTreeInformer::getIcon(CmObject* object, bool, CmObject*& bitmap) {
    auto* model = dynamic_cast<GModel*>(object);
    bitmap = model ? model->getIcon() : nullptr;
    return bitmap ? 1 : 0;
}

bool GTreeInformer::getEntryIcon(GTreeEntry*, bool, CmObject*& bitmap) {
    bitmap = nullptr;
    return false;
}

bool GTreeInformer::drawCell(GTreeEntry*, UDrawPort*, const URect&, int32, int32) { return false; }
bool GTreeInformer::initColumns(CmObject*, CmObject*, bool) { return false; }
bool GTreeInformer::isSelectColumn(int32) { return true; }
bool GTreeInformer::openEntry(GTreeEntry*, const URect&, int32, CmObject*, int32) { return false; }
bool GTreeInformer::commitCellEdit(GTreeEntry*, int32, CmObject*, const URect&) { return false; }
bool GTreeInformer::isFolder(CmObject*, GTreeEntry*) { return false; }
bool GTreeInformer::acceptEntry(GTreeEntry*) { return true; }
bool GTreeInformer::readChildren(CmObject*, CmContainer&, int32&) { return false; }
bool GTreeInformer::readEntryChildren(GTreeEntry*, CmContainer&, int32&) { return false; }
int32 GTreeInformer::hasChildren(CmObject*, bool) { return -1; }
bool GTreeInformer::canInsertObjects(CmContainer*, GTreeEntry*) { return false; }
bool GTreeInformer::removeObjects(CmContainer*, CmObject*) { return true; }
bool GTreeInformer::moveObjects(CmContainer*, CmObject*, CmObject*) { return true; }
int32 GTreeInformer::removeEntries(CmContainer*) { return 0; }
bool GTreeInformer::dropObjects(CmContainer*, GTreeEntry*) { return false; }

bool GTreeInformer::getObjectsToInsert(CmContainer* objects, CmContainer& out) {
    if (!objects) return true;
    std::unique_ptr<CmIterator> each(objects->newIterator());
    while (CmObject* object = each->next()) out.add(object);
    return true;
}

bool GTreeInformer::acceptsDrop(CmObject*, CmObject*) { return true; }
bool GTreeInformer::canRemove(CmObject*, bool) { return true; }
bool GTreeInformer::canRename(CmObject*) { return true; }
int32 GTreeInformer::getTreeColumn() { return 0; }
bool GTreeInformer::clickExpander(GTreeEntry*) { return false; }

int32 GTreeInformer::compareEntries(const GTreeEntry* a, const GTreeEntry* b) {
    if (a->isBranch() != b->isBranch()) return a->isBranch() ? -1 : 1;
    constexpr int32 kIgnoreCase = 2;
    const char* titleA = getTitle(a->getObject());
    const char* titleB = getTitle(b->getObject());
    return FString(titleA ? titleA : "").compare(titleB ? titleB : "", kIgnoreCase);
}

void GTreeInformer::saveSelection(CmObject*, CmContainer&) {}
CmObject* GTreeInformer::saveCurrentEntry(GTreeEntry*) { return nullptr; }
GTreeEntry* GTreeInformer::restoreCurrentEntry(GTreeEntry*, CmObject*) { return nullptr; }
void GTreeInformer::restoreSelection(GTreeEntry*, CmObject*, CmContainer&) {}
void GTreeInformer::hoverEntry(GTreeEntry*, int32, int32) {}
CmObject* GTreeInformer::getTargetObject(CmObject* object) { return object; }
GTree* GTreeInformer::getTree() { return tree; }
void GTreeInformer::selectionChanged(CmObject*) {}

// ---- views ------------------------------------------------------------------------------------------------

void GTreeInformer::addView(CmObject* view) {
    if (view && !views.contains(view)) views.add(view);
}

void GTreeInformer::removeView(CmObject* view) { views.remove(view); }

CmObject* GTreeInformer::getView(int32 index) const { return views.at(index); }

void GTreeInformer::notifyViews(GTreeEntry* entry, int32 code) {
    // A view may leave the list while it is told.
    std::vector<CmObject*> told;
    std::unique_ptr<CmIterator> each(views.newIterator());
    while (CmObject* view = each->next()) told.push_back(view);
    for (CmObject* view : told) view->update(entry, code);
}

void GTreeInformer::updateEntry(CmObject* entryOrObject, bool childrenChanged, bool reread) {
    GTree* owner = getTree();
    if (!entryOrObject || !owner) return;
    auto* entry = dynamic_cast<GTreeEntry*>(entryOrObject);
    if (!entry) entry = owner->findEntryOf(entryOrObject);
    if (!entry) return;
    CmOwned<GTreeEntry> keep = cmRetained(entry);  // a refresh may release it from its list
    int32 code = kEntryChanged;
    if (entry->hasFlag(GTreeEntry::kTransient) && reread) {
        entry->setFlag(GTreeEntry::kRereadNotice, true);
        notifyViews(entry, kEntryChanged);
        entry->setFlag(GTreeEntry::kRereadNotice, false);
        owner->refreshFolder(entry);
        if (views.size() > 0 && entry == owner->getRoot() && !entry->hasFlag(GTreeEntry::kExpanded))
            owner->setExpanded(entry, true);
        code = kReread;
    } else {
        GTreeEntry* parent = entry->getParentEntry();
        if (owner->hasFlag(GTree::kSortNew) && parent && parent->hasFlag(GTreeEntry::kSorted)) {
            GTreeEntry* before = entry->previousSibling();
            GTreeEntry* after = entry->nextSibling();
            parent->resortChild(owner, entry);
            if (entry->previousSibling() != before || entry->nextSibling() != after)
                entry->setFlag(GTreeEntry::kMovedNotice, true);
        }
        code = reread ? kReread : kEntryChanged;
    }
    if (childrenChanged) {
        code += kChildrenChanged;
        auto* window = dynamic_cast<GTreeInformerView*>(getView(0));
        const bool wasBusy = window && window->isWindowBusy();
        if (window && !wasBusy) window->setWindowBusy(true);
        notifyViews(entry, code);
        if (window && !wasBusy) window->setWindowBusy(false);
        if (window) window->layoutWindow();
    } else {
        notifyViews(entry, code);
    }
    entry->setFlag(GTreeEntry::kMovedNotice, false);
}

bool GTreeInformer::collectSelection(CmContainer& out, bool objectsWanted, CmObject* onlyView) {
    const int32 before = out.size();
    std::unique_ptr<CmIterator> each(views.newIterator());
    while (CmObject* view = each->next()) {
        if (onlyView && view != onlyView) continue;
        auto* selecting = dynamic_cast<GTreeInformerView*>(view);
        if (!selecting) continue;
        selecting->forEachSelectedEntry([&](GTreeEntry* entry) {
            CmObject* item = entry;
            if (objectsWanted) {
                if (!entry->getObject()) return;
                item = getTargetObject(entry->getObject());
            }
            if (item && !out.contains(item)) out.add(item);
        });
    }
    return out.size() > before;
}

CmObject* GTreeInformer::findObjectOfClass(GTreeEntry* entry, const char* className) const {
    if (!className) return nullptr;
    for (GTreeEntry* at = entry; at; at = at->getParentEntry())
        if (at->getObject() && at->getObject()->isTypeOf(className)) return at->getObject();
    return nullptr;
}

CmObject* GTreeInformer::findAncestorObject(const CmObject* object, const char* className) {
    GTree* owner = getTree();
    if (!owner || !object) return nullptr;
    return findObjectOfClass(owner->findParentEntry(object), className);
}

// ---- objects informer -----------------------------------------------------------------------------------

GTreeObjectsInformer::~GTreeObjectsInformer() { infos.removeAll(); }

void GTreeObjectsInformer::addObjectInfo(GTreeObjectInfo* info) {
    if (info) infos.add(info);
}

bool GTreeObjectsInformer::anyInfo(const std::function<bool(GTreeObjectInfo*)>& ask) const {
    std::unique_ptr<CmIterator> each(infos.newIterator());
    while (CmObject* info = each->next())
        if (ask(static_cast<GTreeObjectInfo*>(info))) return true;
    return false;
}

const char* GTreeObjectsInformer::getTitle(CmObject* object) {
    const char* title = nullptr;
    anyInfo([&](GTreeObjectInfo* info) { return (title = info->getTitle(object)) != nullptr; });
    return title ? title : GTreeInformer::getTitle(object);
}

bool GTreeObjectsInformer::renameEntry(GTreeEntry* entry, const char* text) {
    return entry && text && anyInfo([&](GTreeObjectInfo* info) { return info->renameEntry(entry, text); });
}

int32 GTreeObjectsInformer::getIcon(CmObject* object, bool open, CmObject*& bitmap) {
    int32 answer = 0;
    if (anyInfo([&](GTreeObjectInfo* info) { return (answer = info->getIcon(object, open, bitmap)) >= 1; }))
        return answer;
    return GTreeInformer::getIcon(object, open, bitmap);
}

bool GTreeObjectsInformer::getEntryIcon(GTreeEntry* entry, bool open, CmObject*& bitmap) {
    if (anyInfo([&](GTreeObjectInfo* info) { return info->getEntryIcon(entry, open, bitmap); })) return true;
    bitmap = nullptr;
    return false;
}

bool GTreeObjectsInformer::drawCell(GTreeEntry* entry, UDrawPort* port, const URect& rect, int32 column, int32 row) {
    return entry && anyInfo([&](GTreeObjectInfo* info) { return info->drawCell(entry, port, rect, column, row); });
}

bool GTreeObjectsInformer::initColumns(CmObject* object, CmObject* columnList, bool folderForm) {
    return anyInfo([&](GTreeObjectInfo* info) { return info->initColumns(object, columnList, folderForm); });
}

bool GTreeObjectsInformer::openEntry(GTreeEntry* entry, const URect& rect, int32 column, CmObject* viewer,
                                     int32 reason) {
    return entry && viewer &&
           anyInfo([&](GTreeObjectInfo* info) { return info->openEntry(entry, rect, column, viewer, reason); });
}

bool GTreeObjectsInformer::commitCellEdit(GTreeEntry* entry, int32 column, CmObject* value, const URect& frame) {
    return entry && anyInfo([&](GTreeObjectInfo* info) { return info->commitCellEdit(entry, column, value, frame); });
}

bool GTreeObjectsInformer::isFolder(CmObject* object, GTreeEntry* parent) {
    return object && anyInfo([&](GTreeObjectInfo* info) { return info->isFolder(object, parent); });
}

bool GTreeObjectsInformer::acceptEntry(GTreeEntry* entry) {
    anyInfo([&](GTreeObjectInfo* info) { return info->acceptEntry(entry); });
    return true;
}

bool GTreeObjectsInformer::readChildren(CmObject* object, CmContainer& list, int32& outFlags) {
    if (!object) return false;
    bool any = false;
    anyInfo([&](GTreeObjectInfo* info) {
        any = info->readChildren(object, list, outFlags) || any;
        return false;  // every info may add children
    });
    return any;
}

int32 GTreeObjectsInformer::hasChildren(CmObject* object, bool foldersOnly) {
    return object && anyInfo([&](GTreeObjectInfo* info) { return info->hasChildren(object, foldersOnly) > 0; }) ? 1
                                                                                                                : 0;
}

bool GTreeObjectsInformer::canRename(CmObject* object) {
    return object && anyInfo([&](GTreeObjectInfo* info) { return info->canRename(object); });
}

GTree* GTreeObjectInfo::getTree() { return owner ? owner->getTree() : nullptr; }
