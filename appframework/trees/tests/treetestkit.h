// Helpers of the tree tests: named model objects, an informer whose answers
// the test scripts, a view that records what it is told, and a printer of
// walks.
#pragma once

#include "base/cmowned.h"
#include "commands/gmodel.h"
#include "trees/gtree.h"
#include "trees/gtreeinformer.h"
#include "trees/gtreeiterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A model object the trees hold; its name is its title.
inline CmOwned<GModel> makeItem(const char* name) { return CmOwned<GModel>(new GModel(name)); }

// Answers as the test sets it up; the base defaults otherwise.
class ScriptedInformer : public GTreeInformer {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ScriptedInformer, GTreeInformer)

public:
    ScriptedInformer(GTree* tree, uint32 flags = 0) : GTreeInformer(tree, flags) {}

    bool isFolder(CmObject* object, GTreeEntry*) override { return folders.count(object) > 0; }
    bool readChildren(CmObject* object, CmContainer& list, int32& outFlags) override {
        auto found = children.find(object);
        if (found == children.end()) return false;
        ++reads;
        for (CmObject* child : found->second) list.add(child);
        outFlags = readFlags;
        return true;
    }
    bool acceptEntry(GTreeEntry* entry) override { return !refusedEntries.count(entry); }
    bool removeObjects(CmContainer*, CmObject*) override { return allowRemove; }
    bool moveObjects(CmContainer*, CmObject*, CmObject*) override { return allowMove; }

    std::set<CmObject*> folders;
    std::map<CmObject*, std::vector<CmObject*>> children;
    std::set<GTreeEntry*> refusedEntries;
    int32 readFlags = 0;
    int reads = 0;
    bool allowRemove = true;
    bool allowMove = true;
};

// What a view was told: the entry's title, the code and the notice flags at that moment.
struct Notice {
    std::string title;
    int32 code;
    uint16 noticeFlags;
    bool operator==(const Notice&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Notice& notice) {
    return out << notice.title << "/" << notice.code << "/0x" << std::hex << notice.noticeFlags << std::dec;
}

class RecordingView : public CmObject, public GTreeInformerView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(RecordingView, CmObject)

public:
    explicit RecordingView(GTree* tree) : tree(tree) {}

    void update(CmObject* changed, int32 code) override {
        auto* entry = dynamic_cast<GTreeEntry*>(changed);
        const char* title = entry ? tree->getTitle(entry) : nullptr;
        notices.push_back({title ? title : "?", code,
                           uint16(entry ? entry->getFlags() & (GTreeEntry::kMovedNotice | GTreeEntry::kRereadNotice) : 0)});
        busyWhileTold.push_back(busy);
    }
    void forEachSelectedEntry(const std::function<void(GTreeEntry*)>& visit) const override {
        for (GTreeEntry* entry : selection) visit(entry);
    }
    bool isWindowBusy() const override { return busy; }
    void setWindowBusy(bool on) override { busy = on; }
    void layoutWindow() override { ++layouts; }

    GTree* tree;
    std::vector<Notice> notices;
    std::vector<bool> busyWhileTold;
    std::vector<GTreeEntry*> selection;
    bool busy = false;
    int layouts = 0;
};

// "title@depth" of each entry an iterator gives, joined by spaces.
inline std::string titleOf(const GTree& tree, const GTreeEntry* entry) {
    const char* title = tree.getTitle(entry);
    return title ? title : "?";
}

inline std::string childTitles(const GTree& tree, const GTreeEntry* parent) {
    std::string text;
    for (GTreeEntry* child = parent->firstChild(); child; child = child->nextSibling())
        text += (text.empty() ? "" : " ") + titleOf(tree, child);
    return text;
}
