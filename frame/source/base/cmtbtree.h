// CmTBTree<T>, the balanced search tree of the container templates. The class
// registry keeps every persistent class in one of order 3, ordered by name.
//
// A tree of order m keeps its elements ascending in nodes of at most m - 1
// elements and m children; every node but the root holds at least (m - 1) / 2.
// Equal elements are allowed; a new one goes after those already held.
// Insertion, search and deletion touch one root-to-leaf path. Only operator>=
// (not less than) and operator== of T are used, so an element type may order
// some values against none (a class wrapper without a record).
#pragma once

#include "base/cmtcontainer.h"

#include <algorithm>
#include <new>
#include <utility>

// One node: keyCount elements in keys, ascending, and for an inner node
// keyCount + 1 children; children[i] holds the elements between keys[i - 1] and
// keys[i]. Both blocks have room for one extra entry, which a node holds for
// a moment before it splits. Slots from keyCount on hold no element.
template <typename T>
struct CmTBTreeNode {
    int32 keyCount = 0;
    CmTBTreeNode* parent = nullptr;
    std::unique_ptr<T[]> keys;                  // order slots
    std::unique_ptr<CmTBTreeNode*[]> children;  // order + 1 slots, all null in a leaf

    bool isLeaf() const { return children[0] == nullptr; }
    // The slot of child among the children, -1 when it is not there.
    int32 slotOf(const CmTBTreeNode* child) const {
        for (int32 slot = 0; slot <= keyCount; ++slot) {
            if (children[slot] == child) return slot;
        }
        return -1;
    }
};

// A place in a tree: one element of a node, or nowhere (node null). Moves in
// ascending order without any stack, by the parent links.
template <typename T>
struct CmTBTreeCursor {
    using Node = CmTBTreeNode<T>;

    Node* node = nullptr;
    int32 index = 0;

    void first(Node* root);
    void last(Node* root);
    void forward();
    void back();

private:
    void descendLeft(Node* from);
    void descendRight(Node* from);
};

template <typename T>
class CmTBTreeIterator;

template <typename T>
class CmTBTree : public CmTContainer<T> {
public:
    using Node = CmTBTreeNode<T>;

    // Orders below 3 cannot split a node into two non-empty ones; they become 3.
    explicit CmTBTree(int32 order = 3) : order(std::max(order, 3)) {}
    ~CmTBTree() override { freeSubtree(root); }

    std::unique_ptr<CmTContainer<T>> newEmpty() const override {
        return std::make_unique<CmTBTree<T>>(3);
    }
    // false only when memory for a node runs out; the tree is then unchanged.
    bool add(const T& element) override;
    bool remove(const T& element) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    T& find(const T& element) override;
    bool contains(const T& element) override { return search(element).node != nullptr; }
    std::unique_ptr<CmTIterator<T>> newIterator() override {
        return std::make_unique<CmTBTreeIterator<T>>(*this);
    }

protected:
    int32 order;
    Node* root = nullptr;

private:
    friend class CmTBTreeIterator<T>;
    class SpareNodes;

    int32 minKeys() const { return (order - 1) / 2; }
    Node* newNode() const;
    static void freeSubtree(Node* node);

    // How many leading elements of node element is not less than.
    static int32 position(const Node* node, const T& element);
    CmTBTreeCursor<T> search(const T& element) const;
    Node* leafFor(const T& element) const;
    int32 nodesNeededToInsert(const Node* leaf) const;

    static void insertEntry(Node* node, int32 key, int32 child, T element, Node* link);
    static void removeEntry(Node* node, int32 key, int32 child);
    static Node* split(Node* node, T& median, SpareNodes& spares);

    bool deleteAt(Node* node, int32 index);
    bool rebalance(Node* node);
    void rotateLeft(Node* parent, int32 slot);
    void rotateRight(Node* parent, int32 slot);
    void merge(Node* parent, int32 key);
    void dropEmptyRoot();
};

template <typename T>
class CmTBTreeIterator : public CmTIterator<T> {
public:
    explicit CmTBTreeIterator(CmTBTree<T>& container) : container(container) { first(); }

    bool isDone() const override { return cursor.node == nullptr; }
    T& next() override { return step(&CmTBTreeCursor<T>::forward); }
    T& previous() override { return step(&CmTBTreeCursor<T>::back); }
    T& current() override {
        return isDone() ? *container.errorElement() : cursor.node->keys[cursor.index];
    }
    void first() override { cursor.first(container.root); }
    void last() override { cursor.last(container.root); }

private:
    T& step(void (CmTBTreeCursor<T>::*move)()) {
        T& element = current();
        if (!isDone()) (cursor.*move)();
        return element;
    }

    CmTBTree<T>& container;
    CmTBTreeCursor<T> cursor;
};

// ---- cursor ------------------------------------------------------------------

template <typename T>
void CmTBTreeCursor<T>::first(Node* root) {
    node = nullptr;
    if (root) descendLeft(root);
}

template <typename T>
void CmTBTreeCursor<T>::last(Node* root) {
    node = nullptr;
    if (root) descendRight(root);
}

template <typename T>
void CmTBTreeCursor<T>::descendLeft(Node* from) {
    while (!from->isLeaf()) from = from->children[0];
    node = from;
    index = 0;
}

template <typename T>
void CmTBTreeCursor<T>::descendRight(Node* from) {
    while (!from->isLeaf()) from = from->children[from->keyCount];
    node = from;
    index = from->keyCount - 1;
}

template <typename T>
void CmTBTreeCursor<T>::forward() {
    if (Node* right = node->children[index + 1]) return descendLeft(right);
    if (index < node->keyCount - 1) {
        ++index;
        return;
    }
    // Climb until we arrive from a child that has an element to its right.
    for (;;) {
        Node* parent = node->parent;
        int32 slot = parent ? parent->slotOf(node) : -1;
        node = slot < 0 ? nullptr : parent;
        if (!node || slot < parent->keyCount) {
            index = slot;
            return;
        }
    }
}

template <typename T>
void CmTBTreeCursor<T>::back() {
    if (Node* left = node->children[index]) return descendRight(left);
    if (index > 0) {
        --index;
        return;
    }
    // Climb until we arrive from a child that has an element to its left.
    for (;;) {
        Node* parent = node->parent;
        int32 slot = parent ? parent->slotOf(node) : -1;
        node = slot < 0 ? nullptr : parent;
        if (!node || slot > 0) {
            index = slot - 1;
            return;
        }
    }
}

// ---- nodes -------------------------------------------------------------------

// Nodes an insertion will need, taken before the tree is touched so that a
// failed allocation leaves it as it was. Chained through their parent links.
template <typename T>
class CmTBTree<T>::SpareNodes {
public:
    SpareNodes() = default;
    SpareNodes(const SpareNodes&) = delete;
    SpareNodes& operator=(const SpareNodes&) = delete;
    ~SpareNodes() {
        while (head) delete take();
    }

    bool reserve(const CmTBTree& tree, int32 count) {
        for (int32 i = 0; i < count; ++i) {
            Node* node = tree.newNode();
            if (!node) return false;
            node->parent = head;
            head = node;
        }
        return true;
    }

    Node* take() {
        Node* node = head;
        head = node->parent;
        node->parent = nullptr;
        return node;
    }

private:
    Node* head = nullptr;
};

template <typename T>
typename CmTBTree<T>::Node* CmTBTree<T>::newNode() const {
    std::unique_ptr<Node> node(new (std::nothrow) Node);
    if (!node) return nullptr;
    node->keys.reset(new (std::nothrow) T[order]());
    node->children.reset(new (std::nothrow) Node*[order + 1]());
    return node->keys && node->children ? node.release() : nullptr;
}

template <typename T>
void CmTBTree<T>::freeSubtree(Node* node) {
    if (!node) return;
    for (int32 slot = 0; slot <= node->keyCount; ++slot) freeSubtree(node->children[slot]);
    delete node;
}

template <typename T>
void CmTBTree<T>::removeAll() {
    freeSubtree(root);
    root = nullptr;
    this->sizeFigure = 0;
}

// Puts element at keys[key] and link at children[child] (child is key or
// key + 1), moving the entries behind them up one slot.
template <typename T>
void CmTBTree<T>::insertEntry(Node* node, int32 key, int32 child, T element, Node* link) {
    T* keys = node->keys.get();
    Node** children = node->children.get();
    std::move_backward(keys + key, keys + node->keyCount, keys + node->keyCount + 1);
    std::move_backward(children + child, children + node->keyCount + 1,
                       children + node->keyCount + 2);
    keys[key] = std::move(element);
    children[child] = link;
    if (link) link->parent = node;
    ++node->keyCount;
}

// Takes keys[key] and children[child] out (child is key or key + 1), moving the
// entries behind them down one slot.
template <typename T>
void CmTBTree<T>::removeEntry(Node* node, int32 key, int32 child) {
    T* keys = node->keys.get();
    Node** children = node->children.get();
    std::move(keys + key + 1, keys + node->keyCount, keys + key);
    std::move(children + child + 1, children + node->keyCount + 1, children + child);
    children[node->keyCount] = nullptr;
    --node->keyCount;
}

// ---- search ------------------------------------------------------------------

template <typename T>
int32 CmTBTree<T>::position(const Node* node, const T& element) {
    if (node->keyCount == 0 || !(element >= node->keys[0])) return 0;
    for (int32 i = node->keyCount - 1; i >= 0; --i) {
        if (element >= node->keys[i]) return i + 1;
    }
    return 0;
}

template <typename T>
CmTBTreeCursor<T> CmTBTree<T>::search(const T& element) const {
    for (Node* node = root; node; node = node->children[position(node, element)]) {
        for (int32 i = 0; i < node->keyCount; ++i) {
            if (node->keys[i] == element) return {node, i};
        }
    }
    return {};
}

template <typename T>
T& CmTBTree<T>::find(const T& element) {
    CmTBTreeCursor<T> match = search(element);
    return match.node ? match.node->keys[match.index] : this->error();
}

// ---- insertion ---------------------------------------------------------------

template <typename T>
typename CmTBTree<T>::Node* CmTBTree<T>::leafFor(const T& element) const {
    Node* node = root;
    while (!node->isLeaf()) node = node->children[position(node, element)];
    return node;
}

// One new node per full node on the way up, and one more for a new root.
template <typename T>
int32 CmTBTree<T>::nodesNeededToInsert(const Node* leaf) const {
    int32 needed = 0;
    for (const Node* node = leaf; node && node->keyCount == order - 1; node = node->parent) {
        needed += node->parent ? 1 : 2;
    }
    return needed;
}

// Splits a node that holds order elements: it keeps the lower half, the upper
// half goes to the returned new node, and the middle element to median.
template <typename T>
typename CmTBTree<T>::Node* CmTBTree<T>::split(Node* node, T& median, SpareNodes& spares) {
    const int32 mid = node->keyCount / 2;
    Node* sibling = spares.take();
    sibling->parent = node->parent;
    median = std::move(node->keys[mid]);
    std::move(node->keys.get() + mid + 1, node->keys.get() + node->keyCount, sibling->keys.get());
    for (int32 slot = mid + 1; slot <= node->keyCount; ++slot) {
        Node*& child = node->children[slot];
        sibling->children[slot - mid - 1] = child;
        if (child) child->parent = sibling;
        child = nullptr;
    }
    sibling->keyCount = node->keyCount - mid - 1;
    node->keyCount = mid;
    return sibling;
}

template <typename T>
bool CmTBTree<T>::add(const T& element) {
    if (!root) {
        root = newNode();
        if (!root) return false;
        root->keys[0] = element;
        root->keyCount = 1;
        ++this->sizeFigure;
        return true;
    }
    Node* node = leafFor(element);
    SpareNodes spares;
    if (!spares.reserve(*this, nodesNeededToInsert(node))) return false;

    T rising = element;
    Node* rightChild = nullptr;
    int32 slot = position(node, rising);
    for (;;) {
        insertEntry(node, slot, slot + 1, std::move(rising), rightChild);
        if (node->keyCount <= order - 1) break;
        rightChild = split(node, rising, spares);
        if (!node->parent) {
            Node* newRoot = spares.take();
            newRoot->keys[0] = std::move(rising);
            newRoot->keyCount = 1;
            newRoot->children[0] = node;
            newRoot->children[1] = rightChild;
            node->parent = rightChild->parent = newRoot;
            root = newRoot;
            break;
        }
        // The median goes right beside the node that split. Searching the parent
        // for its place would put it behind equal elements there and break the
        // order when the two halves hold copies of a parent's element.
        slot = node->parent->slotOf(node);
        node = node->parent;
    }
    ++this->sizeFigure;
    return true;
}

// ---- deletion ----------------------------------------------------------------

template <typename T>
bool CmTBTree<T>::remove(const T& element) {
    CmTBTreeCursor<T> match = search(element);
    return match.node && deleteAt(match.node, match.index);
}

template <typename T>
bool CmTBTree<T>::removeAt(int32 index) {
    if (index < 0 || index >= this->sizeFigure) return false;
    CmTBTreeCursor<T> cursor;
    cursor.first(root);
    for (int32 i = 0; i < index && cursor.node; ++i) cursor.forward();
    return cursor.node && deleteAt(cursor.node, cursor.index);
}

template <typename T>
bool CmTBTree<T>::deleteAt(Node* node, int32 index) {
    --this->sizeFigure;
    if (!node->isLeaf()) {
        // Take the smallest element of the right subtree in its place.
        Node* leaf = node->children[index + 1];
        while (!leaf->isLeaf()) leaf = leaf->children[0];
        node->keys[index] = leaf->keys[0];
        node = leaf;
        index = 0;
    }
    removeEntry(node, index, index + 1);
    return rebalance(node);
}

// Restores the minimum fill upwards from node, trying the right neighbour first.
template <typename T>
bool CmTBTree<T>::rebalance(Node* node) {
    while (node != root && node->keyCount < minKeys()) {
        Node* parent = node->parent;
        const int32 slot = parent ? parent->slotOf(node) : -1;
        if (slot < 0 || parent->keyCount == 0) return false;
        if (slot < parent->keyCount) {
            if (parent->children[slot + 1]->keyCount > minKeys()) {
                rotateLeft(parent, slot);
                return true;
            }
            merge(parent, slot);
        } else {
            if (parent->children[slot - 1]->keyCount > minKeys()) {
                rotateRight(parent, slot);
                return true;
            }
            merge(parent, slot - 1);
        }
        node = parent;
    }
    dropEmptyRoot();
    return true;
}

// The node at slot borrows through the parent from its right neighbour.
template <typename T>
void CmTBTree<T>::rotateLeft(Node* parent, int32 slot) {
    Node* node = parent->children[slot];
    Node* right = parent->children[slot + 1];
    insertEntry(node, node->keyCount, node->keyCount + 1, std::move(parent->keys[slot]),
                right->children[0]);
    parent->keys[slot] = std::move(right->keys[0]);
    removeEntry(right, 0, 0);
}

// The node at slot borrows through the parent from its left neighbour.
template <typename T>
void CmTBTree<T>::rotateRight(Node* parent, int32 slot) {
    Node* node = parent->children[slot];
    Node* left = parent->children[slot - 1];
    const int32 last = left->keyCount - 1;
    insertEntry(node, 0, 0, std::move(parent->keys[slot - 1]), left->children[last + 1]);
    parent->keys[slot - 1] = std::move(left->keys[last]);
    removeEntry(left, last, last + 1);
}

// Joins children[key + 1] into children[key] around the parent's keys[key].
template <typename T>
void CmTBTree<T>::merge(Node* parent, int32 key) {
    Node* left = parent->children[key];
    Node* right = parent->children[key + 1];
    const int32 base = left->keyCount + 1;
    left->keys[left->keyCount] = std::move(parent->keys[key]);
    std::move(right->keys.get(), right->keys.get() + right->keyCount, left->keys.get() + base);
    for (int32 slot = 0; slot <= right->keyCount; ++slot) {
        Node* child = right->children[slot];
        left->children[base + slot] = child;
        if (child) child->parent = left;
    }
    left->keyCount = base + right->keyCount;
    removeEntry(parent, key, key + 1);
    delete right;
}

template <typename T>
void CmTBTree<T>::dropEmptyRoot() {
    if (!root || root->keyCount > 0) return;
    Node* old = root;
    root = old->children[0];
    if (root) root->parent = nullptr;
    delete old;
}
