// CmTDLinkedList<T>, the doubly linked list of the container templates: the
// operations of CmTLinkedList, with back links so that removeLast and stepping
// back take constant time.
#pragma once

#include "base/cmtlinkedlist.h"

template <typename T>
struct CmTDLinkedListNode {
    CmTDLinkedListNode* next = nullptr;
    T value{};
    CmTDLinkedListNode* prev = nullptr;
};

template <typename T>
class CmTDLinkedList : public CmTListBase<T, CmTDLinkedListNode<T>> {
public:
    CmTDLinkedList() = default;
    CmTDLinkedList(const CmTDLinkedList& source) : CmTListBase<T, CmTDLinkedListNode<T>>() {
        for (auto* node = source.head; node; node = node->next) this->append(node->value);
    }

    // A plain doubly linked list, also when called on a dictionary.
    std::unique_ptr<CmTContainer<T>> newEmpty() const override {
        return std::make_unique<CmTDLinkedList<T>>();
    }

    // Adds every element of other, in its iteration order. Only the elements
    // present at the start are taken, so a list can append itself.
    bool appendAll(CmTContainer<T>& other) {
        const int32 elements = other.count();
        auto it = other.newIterator();
        for (int32 i = 0; i < elements && !it->isDone(); ++i) {
            if (!this->add(it->next())) return false;
        }
        return true;
    }
};

template <typename T>
using CmTDLinkedListIterator = CmTListIterator<T, CmTDLinkedListNode<T>>;
