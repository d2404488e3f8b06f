// FTagNode: tree operations, property children and the binary node record.
#include "description/ftagnode.h"

#include "description/attributevalues.h"
#include "description/uiwizard.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32 kNodeTag = 0x45444F4E;  // "NODE" read as a little-endian int32
// Tag, kind, two empty strings and a child count: the least a record takes.
constexpr int64 kLeastRecordSize = 5 * 4;

int32 descriptionFlags = 0x1D;

int32 compareNames(const FString& a, const char* b) { return a.compare(b ? b : "", 0); }

}  // namespace

int32 getDescriptionFlags() { return descriptionFlags; }
void setDescriptionFlags(int32 flags) { descriptionFlags = flags; }

FTagNode::FTagNode(const char* name) : name(name ? name : "") {}

FTagNode::~FTagNode() {
    for (FTagNode* child : children) delete child;
}

void FTagNode::readAttributes(const FXmlAttributeList& attributes) {
    readTextAttribute(attributes, "name", name);
    readTextAttribute(attributes, "data", data);
}

void FTagNode::writeAttributes(FXmlAttributeList& attributes) const {
    setAttribute(attributes, "name", name.text());
    setAttribute(attributes, "data", data.text());
}

void FTagNode::resolve() {
    for (FTagNode* child : children) child->resolve();
}

UIDescription* FTagNode::getDescription() const { return parent ? parent->getDescription() : nullptr; }

bool FTagNode::read(FStream& stream) { return name.readFromStream(stream) && data.readFromStream(stream); }

bool FTagNode::write(FStream& stream) const {
    return name.writeToStream(stream) && data.writeToStream(stream);
}

FTagNode* FTagNode::childAt(int32 index) const {
    return index >= 0 && index < countChildren() ? children[size_t(index)] : nullptr;
}

void FTagNode::adopt(FTagNode* child) { child->parent = this; }

bool FTagNode::inNameOrderAt(size_t index) const {
    const FString& own = children[index]->name;
    if (index > 0 && children[index - 1]->name.compare(own, 0) > 0) return false;
    return index + 1 >= children.size() || own.compare(children[index + 1]->name, 0) <= 0;
}

bool FTagNode::addChild(FTagNode* child) { return insertChild(child, countChildren()); }

bool FTagNode::addChildSorted(FTagNode* child) {
    if (!(descriptionFlags & kSortedSectionsFlag)) return addChild(child);
    // After every child of an equal name.
    const auto place = std::upper_bound(children.begin(), children.end(), child,
                                        [](const FTagNode* a, const FTagNode* b) { return a->name.compare(b->name, 0) < 0; });
    return insertChild(child, int32(place - children.begin()));
}

bool FTagNode::insertChild(FTagNode* child, int32 index) {
    if (!child) return false;
    const size_t at = size_t(std::clamp(index, 0, countChildren()));
    adopt(child);
    children.insert(children.begin() + ptrdiff_t(at), child);
    childrenSorted = childrenSorted && inNameOrderAt(at);
    return true;
}

bool FTagNode::removeChild(FTagNode* child) {
    const auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end()) return false;
    children.erase(found);
    return true;
}

int32 FTagNode::removeChildrenOfKind(int32 kind) {
    return int32(std::erase_if(children, [kind](const FTagNode* child) { return child->getKind() == kind; }));
}

FTagNode* FTagNode::findChild(const char* text, int32 kind) const {
    if (children.size() >= 3 && childrenSorted) return findChildSorted(text, kind);
    for (FTagNode* child : children)
        if (compareNames(child->name, text) == 0 && child->isKind(kind)) return child;
    return nullptr;
}

FTagNode* FTagNode::findChildSorted(const char* text, int32 kind) const {
    const auto first = std::lower_bound(children.begin(), children.end(), text,
                                        [](const FTagNode* child, const char* key) { return compareNames(child->name, key) < 0; });
    for (auto at = first; at != children.end() && compareNames((*at)->name, text) == 0; ++at)
        if ((*at)->isKind(kind)) return *at;
    return nullptr;
}

FTagNode* FTagNode::findNode(const char* text, int32 kind, bool recursive) const {
    for (FTagNode* child : children) {
        if (child->isKind(kind) && compareNames(child->name, text) == 0) return child;
        if (recursive)
            if (FTagNode* found = child->findNode(text, kind, true)) return found;
    }
    return nullptr;
}

FTagNode* FTagNode::findView(const char* text) const {
    for (FTagNode* child : children) {
        if (child->isKind(kFirstViewKind) && compareNames(child->name, text) == 0) return child;
        if (child->getKind() == kVariantKind && !UIWizard::getMainWizard().evaluateCondition(child->name.text()))
            continue;
        if (FTagNode* found = child->findView(text)) return found;
    }
    return nullptr;
}

FTagNode* FTagNode::getRoot() {
    FTagNode* node = this;
    while (node->parent) node = node->parent;
    return node;
}

bool FTagNode::isAncestorOf(const FTagNode* node) const {
    for (const FTagNode* above = node ? node->parent : nullptr; above; above = above->parent)
        if (above == this) return true;
    return false;
}

FTagNode* FTagNode::findAncestorOfKind(int32 kind) const {
    for (FTagNode* above = parent; above; above = above->parent)
        if (above->getKind() == kind) return above;
    return nullptr;
}

FTagNode* FTagNode::getPreviousViewSibling() const {
    if (!parent) return nullptr;
    const auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    while (at != siblings.begin()) {
        --at;
        if ((*at)->getKind() >= kFirstViewKind) return *at;
    }
    return nullptr;
}

// ---- property children ----------------------------------------------------------------

const FTagNode* FTagNode::propertyAt(int32 index) const {
    for (const FTagNode* child : children)
        if (child->getKind() == kPropertyKind && index-- == 0) return child;
    return nullptr;
}

int32 FTagNode::countProperties() const {
    return int32(std::count_if(children.begin(), children.end(),
                               [](const FTagNode* child) { return child->getKind() == kPropertyKind; }));
}

const char* FTagNode::propertyNameAt(int32 index) const {
    const FTagNode* property = propertyAt(index);
    return property ? property->name.text() : nullptr;
}

const char* FTagNode::propertyValueAt(int32 index) const {
    const FTagNode* property = propertyAt(index);
    return property ? property->data.text() : nullptr;
}

const char* FTagNode::getProperty(const char* text) const {
    for (const FTagNode* child : children)
        if (child->getKind() == kPropertyKind && compareNames(child->name, text) == 0) return child->data.text();
    return nullptr;
}

int32 FTagNode::getIntProperty(const char* text, int32 defaultValue) const {
    const char* value = getProperty(text);
    return value ? int32(uint32(uint64(FString(value).toInt64()))) : defaultValue;
}

bool FTagNode::getBoolProperty(const char* text, bool defaultValue) const {
    const char* value = getProperty(text);
    if (!value) return defaultValue;
    const FString held(value);
    return std::strchr(value, '1') || held.indexOf("yes", -1, 2) >= 0 || held.indexOf("true", -1, 2) >= 0;
}

// ---- lookups over sections ------------------------------------------------------------

FTagNode* findInSection(const FTagNode* section, const char* name, int32 kind) {
    if (!section) return nullptr;
    if (descriptionFlags & kSortedSectionsFlag) return section->findChild(name, kind);
    return section->findNode(name, kind, false);
}

FTagNode* findViewNode(const FTagNode* node, const char* name, bool variantAware) {
    if (!node) return nullptr;
    return variantAware ? node->findView(name) : node->findNode(name, FTagNode::kFirstViewKind, true);
}

// ---- binary node record ---------------------------------------------------------------

void writeNodeRecord(const FTagNode& node, FStream& stream) {
    stream.writeInt32(kNodeTag);
    stream.writeInt32(node.getKind());
    node.write(stream);
    stream.writeInt32(node.countChildren());
    for (const FTagNode* child : node.getChildren()) writeNodeRecord(*child, stream);
}

namespace {

FTagNode* readNodeRecordAt(FStream& stream, int32 depth) {
    int32 tag = 0;
    int32 kind = -1;
    if (depth > kMaxNodeDepth || !stream.readInt32(tag) || tag != kNodeTag || !stream.readInt32(kind)) return nullptr;
    FTagNode* node = createNodeByKind(kind);
    if (!node) return nullptr;
    int32 count = 0;
    bool ok = node->read(stream) && stream.readInt32(count) && count >= 0;
    // Each child takes some bytes, so a count beyond what is left is corrupt.
    const int64 left = stream.bytesLeft();
    ok = ok && (left < 0 || int64(count) * kLeastRecordSize <= left);
    for (int32 index = 0; ok && index < count; ++index) {
        FTagNode* child = readNodeRecordAt(stream, depth + 1);
        ok = child && node->addChild(child);
    }
    if (ok) return node;
    delete node;
    return nullptr;
}

}  // namespace

FTagNode* readNodeRecord(FStream& stream) { return readNodeRecordAt(stream, 0); }
