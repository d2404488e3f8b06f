// CmBTree: insertion with splits, removal with rotation and merging (the right
// neighbour first), searches by compare and by identity, and the iterator.
#include "base/cmbtree.h"

#include <algorithm>
#include <new>
#include <utility>

CM_DEFINE_CLASS(CmBTree)

// Nodes an insertion will need, made before the tree changes so that a failed
// allocation leaves it as it was. Chained through their parent links.
class CmBTree::NodeReserve {
public:
    NodeReserve() = default;
    NodeReserve(const NodeReserve&) = delete;
    NodeReserve& operator=(const NodeReserve&) = delete;
    ~NodeReserve() {
        while (head) delete take();
    }

    bool fill(const CmBTree& tree, int32 count) {
        for (int32 i = 0; i < count; ++i) {
            Node* node = tree.newNode();
            if (!node) return false;
            node->parent = head;
            head = node;
        }
        return true;
    }

    Node* take() {
        Node* node = std::exchange(head, head->parent);
        node->parent = nullptr;
        return node;
    }

private:
    Node* head = nullptr;
};

CmBTree::CmBTree(int32 order) : order(std::max(order, 3)) {}

CmBTree::CmBTree(const CmBTree& other) : CmContainer(other), order(other.order) { copyFrom(&other); }

CmBTree::CmBTree(const CmContainer& other) : CmContainer(other), order(3) { copyFrom(&other); }

CmBTree& CmBTree::operator=(const CmBTree& other) {
    if (this == &other) return *this;
    removeAll();
    order = other.order;
    copyFrom(&other);
    return *this;
}

CmBTree::~CmBTree() { CmBTree::removeAll(); }

// ---- nodes -------------------------------------------------------------------

CmBTree::Node* CmBTree::newNode() const {
    std::unique_ptr<Node> node(new (std::nothrow) Node);
    if (!node) return nullptr;
    node->keys.reset(new (std::nothrow) CmObject*[size_t(order)]());
    node->children.reset(new (std::nothrow) Node*[size_t(order) + 1]());
    return node->keys && node->children ? node.release() : nullptr;
}

void CmBTree::freeSubtree(Node* node) {
    if (!node) return;
    for (int32 slot = 0; slot <= node->keyCount; ++slot) freeSubtree(node->children[slot]);
    delete node;
}

// items[0], subtree children[0], items[1], ..., subtree children[count].
void CmBTree::releaseSubtree(Node* node) const {
    if (!node) return;
    for (int32 slot = 0; slot <= node->keyCount; ++slot) {
        if (slot < node->keyCount && node->keys[slot]) releaseElement(node->keys[slot]);
        releaseSubtree(node->children[slot]);
    }
}

void CmBTree::removeAll() {
    // Detached first, so that code run by a release meets an empty tree.
    Node* old = std::exchange(root, nullptr);
    countField = 0;
    releaseSubtree(old);
    freeSubtree(old);
}

// Puts element at keys[key] and link at children[child] (child is key or
// key + 1), moving the entries behind them up one slot.
void CmBTree::insertEntry(Node* node, int32 key, int32 child, CmObject* element, Node* link) {
    CmObject** keys = node->keys.get();
    Node** children = node->children.get();
    std::move_backward(keys + key, keys + node->keyCount, keys + node->keyCount + 1);
    std::move_backward(children + child, children + node->keyCount + 1, children + node->keyCount + 2);
    keys[key] = element;
    children[child] = link;
    if (link) link->parent = node;
    ++node->keyCount;
}

// Takes keys[key] and children[child] out (child is key or key + 1), moving the
// entries behind them down one slot and clearing the freed ones.
void CmBTree::removeEntry(Node* node, int32 key, int32 child) {
    CmObject** keys = node->keys.get();
    Node** children = node->children.get();
    std::move(keys + key + 1, keys + node->keyCount, keys + key);
    std::move(children + child + 1, children + node->keyCount + 1, children + child);
    --node->keyCount;
    keys[node->keyCount] = nullptr;
    children[node->keyCount + 1] = nullptr;
}

// ---- search ------------------------------------------------------------------

// The slot after every item that element is not below.
int32 CmBTree::findPosition(const Node* node, const CmObject* element) {
    const int32 count = node->keyCount;
    if (count == 0 || element->compare(node->keys[0]) < 0) return 0;
    if (element->compare(node->keys[count - 1]) >= 0) return count;
    for (int32 i = count - 1; i >= 0; --i) {
        if (element->compare(node->keys[i]) >= 0) return i + 1;
    }
    return 0;
}

// The number of leading items that element is above.
int32 CmBTree::countLess(const Node* node, const CmObject* element) {
    int32 i = 0;
    while (i < node->keyCount && element->compare(node->keys[i]) > 0) ++i;
    return i;
}

CmBTree::Cursor CmBTree::search(const CmObject* element) const {
    for (Node* node = element ? root : nullptr; node; node = node->children[findPosition(node, element)]) {
        for (int32 i = 0; i < node->keyCount; ++i) {
            if (element->compare(node->keys[i]) == 0) return {node, i};
        }
    }
    return {};
}

// Elements equal to the one sought may lie in any child between the first and
// the last equal item, so all of those are searched, in order.
CmBTree::Cursor CmBTree::locate(Node* node, const CmObject* element) {
    if (!node) return {};
    const int32 low = countLess(node, element);
    const int32 high = findPosition(node, element);
    for (int32 slot = low; slot <= high; ++slot) {
        Cursor below = locate(node->children[slot], element);
        if (below.node) return below;
        if (slot < high && node->keys[slot] == element) return {node, slot};
    }
    return {};
}

CmBTree::Cursor CmBTree::cursorAt(int32 index) const {
    Cursor cursor;
    if (index < 0 || index >= countField) return cursor;
    cursor.first(root);
    while (index-- > 0 && cursor.node) cursor.forward();
    return cursor;
}

CmObject* CmBTree::find(const CmObject* element) const {
    const Cursor match = search(element);
    return match.node ? match.node->keys[match.index] : nullptr;
}

bool CmBTree::containsEqual(const CmObject* element) const { return search(element).node != nullptr; }

int32 CmBTree::occurrences(const CmObject* element) const {
    int32 matches = 0;
    Cursor cursor;
    for (cursor.first(element ? root : nullptr); cursor.node; cursor.forward()) {
        matches += element->compare(cursor.node->keys[cursor.index]) == 0;
    }
    return matches;
}

// ---- insertion ---------------------------------------------------------------

bool CmBTree::add(CmObject* element) {
    if (!element || !insert(element)) return false;
    ++countField;
    retainElement(element);
    return true;
}

// One new node per full node on the way up, and one more for a new root.
int32 CmBTree::nodesToInsertAt(const Node* leaf) const {
    int32 needed = 0;
    for (const Node* node = leaf; node && node->keyCount == order - 1; node = node->parent) {
        needed += node->parent ? 1 : 2;
    }
    return needed;
}

// Splits a node holding order elements: it keeps the lower half, the upper
// half goes to the returned new node and the middle element to median.
CmBTree::Node* CmBTree::split(Node* node, CmObject*& median, NodeReserve& reserve) const {
    const int32 half = node->keyCount / 2;
    Node* right = reserve.take();
    right->parent = node->parent;
    median = std::exchange(node->keys[half], nullptr);
    for (int32 key = half + 1; key < node->keyCount; ++key) {
        right->keys[key - half - 1] = std::exchange(node->keys[key], nullptr);
    }
    for (int32 slot = half + 1; slot <= node->keyCount; ++slot) {
        Node* child = std::exchange(node->children[slot], nullptr);
        right->children[slot - half - 1] = child;
        if (child) child->parent = right;
    }
    right->keyCount = node->keyCount - half - 1;
    node->keyCount = half;
    return right;
}

bool CmBTree::insert(CmObject* element) {
    if (!root) {
        root = newNode();
        if (!root) return false;
        insertEntry(root, 0, 1, element, nullptr);
        return true;
    }
    Node* node = root;
    while (node->children[0]) node = node->children[findPosition(node, element)];
    NodeReserve reserve;
    if (!reserve.fill(*this, nodesToInsertAt(node))) return false;

    int32 key = findPosition(node, element);
    Node* right = nullptr;
    for (;;) {
        insertEntry(node, key, key + 1, element, right);
        if (node->keyCount < order) return true;
        right = split(node, element, reserve);
        Node* parent = node->parent;
        if (!parent) {
            root = reserve.take();
            root->children[0] = node;
            node->parent = root;
            insertEntry(root, 0, 1, element, right);
            return true;
        }
        // The median belongs beside the node it came from; searching the parent
        // by compare could place it after equal items and break their order.
        key = parent->slotOf(node);
        node = parent;
    }
}

// ---- removal -----------------------------------------------------------------

bool CmBTree::remove(CmObject* element) { return removeEntryAt(search(element)); }

bool CmBTree::removeCurrent(CmIterator* iterator) {
    CmObject* element = iterator ? iterator->current() : nullptr;
    return element && removeEntryAt(locate(root, element));
}

bool CmBTree::removeAt(int32 index) { return removeEntryAt(cursorAt(index)); }

bool CmBTree::removeEntryAt(Cursor place) {
    Node* node = place.node;
    if (!node) return false;
    int32 index = place.index;
    CmObject* element = node->keys[index];
    if (node->children[0]) {
        // An inner item is replaced by its successor, the first item of the leaf
        // to its right, and that item leaves the leaf instead.
        Node* leaf = node->children[index + 1];
        while (leaf->children[0]) leaf = leaf->children[0];
        node->keys[index] = leaf->keys[0];
        node = leaf;
        index = 0;
    }
    removeEntry(node, index, index + 1);
    rebalance(node);
    --countField;
    // Released once the tree is whole again, in case the release runs code that uses it.
    releaseElement(element);
    return true;
}

// Restores the minimum fill upwards from node, asking the right neighbour first.
void CmBTree::rebalance(Node* node) {
    while (node != root && node->keyCount < minFill()) {
        Node* parent = node->parent;
        const int32 slot = parent->slotOf(node);
        if (slot < parent->keyCount) {
            if (parent->children[slot + 1]->keyCount > minFill()) return rotateLeft(parent, slot);
            merge(parent, slot);
        } else {
            if (parent->children[slot - 1]->keyCount > minFill()) return rotateRight(parent, slot);
            merge(parent, slot - 1);
        }
        node = parent;
    }
    shrinkRoot();
}

// The node at slot borrows through the parent from its right neighbour.
void CmBTree::rotateLeft(Node* parent, int32 slot) {
    Node* node = parent->children[slot];
    Node* right = parent->children[slot + 1];
    insertEntry(node, node->keyCount, node->keyCount + 1, parent->keys[slot], right->children[0]);
    parent->keys[slot] = right->keys[0];
    removeEntry(right, 0, 0);
}

// The node at slot borrows through the parent from its left neighbour.
void CmBTree::rotateRight(Node* parent, int32 slot) {
    Node* node = parent->children[slot];
    Node* left = parent->children[slot - 1];
    const int32 last = left->keyCount - 1;
    insertEntry(node, 0, 0, parent->keys[slot - 1], left->children[last + 1]);
    parent->keys[slot - 1] = left->keys[last];
    removeEntry(left, last, last + 1);
}

// Joins children[key + 1] into children[key] around the parent's keys[key].
void CmBTree::merge(Node* parent, int32 key) {
    Node* left = parent->children[key];
    Node* right = parent->children[key + 1];
    insertEntry(left, left->keyCount, left->keyCount + 1, parent->keys[key], right->children[0]);
    for (int32 i = 0; i < right->keyCount; ++i) {
        insertEntry(left, left->keyCount, left->keyCount + 1, right->keys[i], right->children[i + 1]);
    }
    removeEntry(parent, key, key + 1);
    delete right;
}

void CmBTree::shrinkRoot() {
    if (!root || root->keyCount > 0) return;
    Node* old = root;
    root = old->children[0];
    if (root) root->parent = nullptr;
    delete old;
}

CmIterator* CmBTree::newIterator() const { return new CmBTreeIterator(*this); }

// ---- iterator ----------------------------------------------------------------

CmBTreeIterator::CmBTreeIterator(const CmBTree& tree) : tree(tree) { first(); }

CmObject* CmBTreeIterator::current() const { return cursor.node ? cursor.node->keys[cursor.index] : nullptr; }

CmObject* CmBTreeIterator::next() {
    CmObject* element = current();
    if (cursor.node) cursor.forward();
    return element;
}

CmObject* CmBTreeIterator::previous() {
    CmObject* element = current();
    if (cursor.node) cursor.back();
    return element;
}

void CmBTreeIterator::first() { cursor.first(tree.root); }

void CmBTreeIterator::last() { cursor.last(tree.root); }
