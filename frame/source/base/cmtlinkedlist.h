// CmTLinkedList<T>, the singly linked list of the container templates, with
// the stack and queue built on it, and the part it shares with the doubly
// linked list (cmtdlinkedlist.h).
//
// Nodes are allocated one by one and owned by the list. Searches scan from the
// head. In the singly linked list, removeLast and stepping back walk from the
// head; the doubly linked list does both in constant time.
#pragma once

#include "base/cmtcontainer.h"

#include <new>

template <typename T>
struct CmTLinkedListNode {
    CmTLinkedListNode* next = nullptr;
    T value{};
};

template <typename T, typename Node>
class CmTListIterator;

// Everything both lists do, for a node type with or without a back link.
template <typename T, typename Node>
class CmTListBase : public CmTContainer<T> {
public:
    ~CmTListBase() override { freeNodes(); }

    bool add(const T& element) override { return append(element); }
    bool remove(const T& element) override;
    bool removeAt(int32 index) override;
    void removeAll() override { freeNodes(); }
    T& at(int32 index) override {
        Node* node = nodeAt(index);
        return node ? node->value : this->error();
    }
    T& find(const T& element) override {
        Node* node = firstEqual(element);
        return node ? node->value : this->error();
    }
    bool contains(const T& element) override { return firstEqual(element) != nullptr; }
    int32 occurrences(const T& element) override;
    std::unique_ptr<CmTIterator<T>> newIterator() override {
        return std::make_unique<CmTListIterator<T, Node>>(*this);
    }

    // Both answer false only when memory for a node runs out.
    bool append(const T& element);
    bool prepend(const T& element);
    // Both answer a copy of the end element, or of the error element when the
    // list is empty.
    T removeFirst();
    T removeLast();

protected:
    CmTListBase() = default;

    static constexpr bool kDoublyLinked = requires(Node node) { node.prev; };

    Node* newNode(const T& element);
    Node* nodeAt(int32 index) const;
    Node* nodeBefore(const Node* node) const;
    Node* firstEqual(const T& element) const;
    // Unlinks node, which follows before (null for the head), and frees it.
    void unlink(Node* node, Node* before);
    void freeNodes();

    Node* head = nullptr;
    Node* tail = nullptr;

private:
    friend class CmTListIterator<T, Node>;
};

// Walks a list by its nodes. A list iterator whose node was removed must be
// placed again with first or last before it is used.
template <typename T, typename Node>
class CmTListIterator : public CmTIterator<T> {
public:
    explicit CmTListIterator(CmTListBase<T, Node>& container)
        : container(container), node(container.head) {}

    bool isDone() const override { return node == nullptr; }
    T& next() override { return step(node ? node->next : nullptr); }
    T& previous() override { return step(node ? container.nodeBefore(node) : nullptr); }
    T& current() override { return node ? node->value : *container.errorElement(); }
    void first() override { node = container.head; }
    void last() override { node = container.tail; }

private:
    T& step(Node* to) {
        T& element = current();
        if (node) node = to;
        return element;
    }

    CmTListBase<T, Node>& container;
    Node* node;
};

template <typename T>
class CmTLinkedList : public CmTListBase<T, CmTLinkedListNode<T>> {
public:
    CmTLinkedList() = default;

    // A plain linked list, also when called on a stack or a queue.
    std::unique_ptr<CmTContainer<T>> newEmpty() const override {
        return std::make_unique<CmTLinkedList<T>>();
    }
};

template <typename T>
using CmTLinkedListIterator = CmTListIterator<T, CmTLinkedListNode<T>>;

// A stack whose top is the head of the list.
template <typename T>
class CmTStack : public CmTLinkedList<T> {
public:
    bool push(const T& element) { return this->prepend(element); }
    T pop() { return this->removeFirst(); }
    T& top() { return this->head ? this->head->value : this->error(); }
};

// A list under its own name; its users choose the ends they add and take at.
template <typename T>
class CmTQueue : public CmTLinkedList<T> {};

// ---- CmTListBase -------------------------------------------------------------

template <typename T, typename Node>
Node* CmTListBase<T, Node>::newNode(const T& element) {
    Node* node = new (std::nothrow) Node;
    if (node) node->value = element;
    return node;
}

template <typename T, typename Node>
bool CmTListBase<T, Node>::append(const T& element) {
    Node* node = newNode(element);
    if (!node) return false;
    if constexpr (kDoublyLinked) node->prev = tail;
    (tail ? tail->next : head) = node;
    tail = node;
    ++this->sizeFigure;
    return true;
}

template <typename T, typename Node>
bool CmTListBase<T, Node>::prepend(const T& element) {
    Node* node = newNode(element);
    if (!node) return false;
    if constexpr (kDoublyLinked) {
        if (head) head->prev = node;
    }
    node->next = head;
    head = node;
    if (!tail) tail = node;
    ++this->sizeFigure;
    return true;
}

template <typename T, typename Node>
T CmTListBase<T, Node>::removeFirst() {
    if (!head) return this->error();
    T value = head->value;
    unlink(head, nullptr);
    return value;
}

template <typename T, typename Node>
T CmTListBase<T, Node>::removeLast() {
    if (!tail) return this->error();
    T value = tail->value;
    unlink(tail, nodeBefore(tail));
    return value;
}

template <typename T, typename Node>
bool CmTListBase<T, Node>::remove(const T& element) {
    int32 index = 0;
    for (Node* node = head; node; node = node->next, ++index) {
        if (node->value == element) return this->removeAt(index);
    }
    return false;
}

template <typename T, typename Node>
bool CmTListBase<T, Node>::removeAt(int32 index) {
    if (index < 0 || index >= this->sizeFigure) return false;
    if (index == 0) {
        unlink(head, nullptr);
    } else if (index == this->sizeFigure - 1) {
        unlink(tail, nodeBefore(tail));
    } else {
        Node* before = nodeAt(index - 1);
        unlink(before->next, before);
    }
    return true;
}

template <typename T, typename Node>
int32 CmTListBase<T, Node>::occurrences(const T& element) {
    int32 matches = 0;
    for (Node* node = head; node; node = node->next) {
        if (node->value == element) ++matches;
    }
    return matches;
}

template <typename T, typename Node>
Node* CmTListBase<T, Node>::nodeAt(int32 index) const {
    if (index < 0) return nullptr;
    Node* node = head;
    for (; node && index > 0; --index) node = node->next;
    return node;
}

template <typename T, typename Node>
Node* CmTListBase<T, Node>::nodeBefore(const Node* node) const {
    if constexpr (kDoublyLinked) {
        return node->prev;
    } else {
        if (node == head) return nullptr;
        Node* before = head;
        while (before && before->next != node) before = before->next;
        return before;
    }
}

template <typename T, typename Node>
Node* CmTListBase<T, Node>::firstEqual(const T& element) const {
    Node* node = head;
    while (node && !(node->value == element)) node = node->next;
    return node;
}

template <typename T, typename Node>
void CmTListBase<T, Node>::unlink(Node* node, Node* before) {
    (before ? before->next : head) = node->next;
    if constexpr (kDoublyLinked) {
        if (node->next) node->next->prev = before;
    }
    if (node == tail) tail = before;
    delete node;
    --this->sizeFigure;
}

template <typename T, typename Node>
void CmTListBase<T, Node>::freeNodes() {
    Node* node = head;
    head = tail = nullptr;
    this->sizeFigure = 0;
    while (node) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}
