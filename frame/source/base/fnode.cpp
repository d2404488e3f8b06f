// FNode. Unique ids are found by collecting the siblings' ids once and
// trying "name 2", "name 3" ... against them: with n siblings at most n + 1
// candidates are needed, so the search always ends quickly, and the first
// free number is reused after a sibling went.
#include "base/fnode.h"

#include "base/cmarray.h"
#include "base/fattributes.h"
#include "services/utranslator.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

CM_DEFINE_CLASS(FNode)

namespace {

constexpr const char* kIdKey = "IDString";
constexpr const char* kChildrenKey = "Children";
constexpr int32 kChildListStep = 5;

// Mode-0 equality of ids: exact, or ignoring the case of ASCII letters while
// the calling thread's case flag is cleared. Ids without text count as empty.
struct IdEqual {
    bool fold;
    bool operator()(std::string_view a, std::string_view b) const {
        if (!fold) return a == b;
        const auto folded = [](char x, char y) { return toLowerChar(x) == toLowerChar(y); };
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), folded);
    }
};

struct IdHash {
    bool fold;
    size_t operator()(std::string_view id) const {
        size_t hash = 0;
        for (char c : id) hash = hash * 31 + uint8(fold ? toLowerChar(c) : c);
        return hash;
    }
};

using IdSet = std::unordered_set<std::string_view, IdHash, IdEqual>;

bool foldsCase() { return !Orvanta::String::isCaseSensitive(); }

bool sameId(const char* a, const char* b) { return IdEqual{foldsCase()}(a ? a : "", b ? b : ""); }

}  // namespace

FNode::FNode(const char* id, FNode* parent) : parent(parent) { setUniqueId(id); }

FNode::FNode(const FNode& other) : CmObject(other), id(other.id), parent(other.parent) {}

FNode::~FNode() {
    releaseChildren();
    delete children;
}

bool FNode::hasSameId(const FNode* other) const { return other && sameId(id.text(), other->id.text()); }

const FString& FNode::getId() const { return id; }

void FNode::setUniqueId(const char* name) {
    const std::string wanted = name ? name : "";
    if (!parent || !parent->children) {
        if (!wanted.empty() || parent) id.assign(wanted.c_str());
        return;
    }
    const bool fold = foldsCase();
    IdSet taken(size_t(parent->countChildren()), IdHash{fold}, IdEqual{fold});
    for (int32 i = 0; i < parent->countChildren(); ++i) {
        const FNode* sibling = parent->childAt(i);
        if (sibling != this) taken.insert(sibling->id.text());
    }
    std::string candidate = wanted;
    for (int64 number = 2; taken.count(candidate); ++number) candidate = wanted + " " + std::to_string(number);
    id.assign(candidate.c_str());
}

bool FNode::getPath(Orvanta::String& out, const FNode* stop) const {
    if (!parent || this == stop) {
        out.assign("");
        return true;
    }
    parent->getPath(out, stop);
    if (!out.isEmpty()) out.append("\\");
    out.append(id.text());
    return true;
}

FNode* FNode::findChild(const char* name) const {
    if (FNode* child = lookupChild(name)) return child;
    const char* key = UTranslator::instance().untranslate(name);
    return key ? lookupChild(key) : nullptr;
}

FNode* FNode::getParent() const { return parent; }

int32 FNode::countChildren() const { return children ? children->size() : 0; }

FNode* FNode::childAt(int32 index) const {
    return children ? static_cast<FNode*>(children->at(index)) : nullptr;
}

CmArray& FNode::childList() {
    if (!children) children = new CmArray(kChildListStep, kChildListStep);
    return *children;
}

bool FNode::addChild(FNode* child) {
    if (!child) return false;
    if (childList().contains(child)) return true;
    return insertChild(child, -1);
}

bool FNode::insertChild(FNode* child, int32 index) {
    if (!child) return false;
    CmArray& list = childList();
    FNode* const previousParent = child->parent;
    child->parent = this;
    for (int32 i = 0; i < countChildren(); ++i) {
        if (childAt(i)->hasSameId(child)) {
            child->setUniqueId(child->id.text());
            break;
        }
    }
    if (list.insertAt(index < 0 ? list.size() : index, child)) return true;
    // Not taken: the caller keeps the node, which must not point here.
    child->parent = previousParent;
    return false;
}

bool FNode::removeChild(FNode* child) {
    if (!child || !children || !children->remove(child)) return false;
    child->parent = nullptr;
    return true;
}

int32 FNode::indexOfChild(const FNode* child) const {
    return children ? children->indexOf(const_cast<FNode*>(child)) : -1;
}

void FNode::removeAllChildren() { releaseChildren(); }

// A child that lives on elsewhere must not point at a parent that let it go.
void FNode::releaseChildren() {
    for (int32 i = countChildren() - 1; i >= 0; --i) {
        FNode* child = childAt(i);
        children->removeAt(i);
        child->parent = nullptr;
        child->decRef();
    }
}

int32 FNode::indexInParent() const { return parent ? parent->indexOfChild(this) : -1; }

FNode* FNode::lookupChild(const char* name) const {
    for (int32 i = 0; i < countChildren(); ++i)
        if (sameId(childAt(i)->id.text(), name)) return childAt(i);
    return nullptr;
}

FNode* FNode::findChildByPath(const char* path, bool selfWhenEmpty) const {
    if (!path || !*path) return selfWhenEmpty ? const_cast<FNode*>(this) : nullptr;
    const FNode* node = this;
    std::string rest = path;
    for (;;) {
        const size_t separator = rest.find('\\');
        if (separator == std::string::npos) return node->findChild(rest.c_str());
        node = node->findChild(rest.substr(0, separator).c_str());
        rest.erase(0, separator + 1);
        if (!node || rest.empty()) return nullptr;
    }
}

bool FNode::setParent(FNode* newParent) {
    parent = newParent;
    if (parent && parent->hasChild(id.text())) setUniqueId(id.text());
    return true;
}

void FNode::collectNodes(CmContainer* container, bool recursive, bool includeSelf) {
    if (!container) return;
    if (includeSelf) container->add(this);
    for (int32 i = 0; i < countChildren(); ++i) {
        FNode* child = childAt(i);
        if (recursive) child->collectNodes(container, true, false);
        container->add(child);
    }
}

bool FNode::checkUniqueChildIds() {
    const bool fold = foldsCase();
    IdSet earlier(size_t(countChildren()), IdHash{fold}, IdEqual{fold});
    bool unique = true;
    for (int32 j = 0; j < countChildren(); ++j) {
        FNode* child = childAt(j);
        if (earlier.count(child->id.text())) {
            FString trimmed(child->id);
            trimmed.trimNonAlpha(true);
            child->setUniqueId(trimmed.text());
            unique = false;
        }
        earlier.insert(child->id.text());
    }
    return unique;
}

bool FNode::isAncestorOf(const FNode* node) const {
    for (const FNode* above = node ? node->parent : nullptr; above; above = above->parent)
        if (above == this) return true;
    return false;
}

int32 FNode::countLeaves() const {
    if (!children) return 1;
    int32 leaves = 0;
    for (int32 i = 0; i < countChildren(); ++i)
        if (childAt(i)->isTypeOf(kClassName)) leaves += childAt(i)->countLeaves();
    return leaves;
}

bool FNode::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    attributes->setString(kIdKey, id, false);
    for (int32 i = 0; i < countChildren(); ++i) attributes->queueObject(kChildrenKey, childAt(i), false);
    return true;
}

bool FNode::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    while (CmObject* object = attributes->unqueueObject(kChildrenKey, kClassName))
        if (!addChild(static_cast<FNode*>(object))) object->release();
    attributes->getString(kIdKey, id);
    return true;
}
