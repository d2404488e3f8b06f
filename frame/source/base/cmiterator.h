// The walking protocol of every CmContainer. A forward walk calls next until
// isDone; a backward walk calls last once, then previous until isDone. An
// iterator is not told when its container changes: once the element at its
// position has left a node-based container, the iterator must not be used again.
#pragma once

class CmObject;

class CmIterator {
public:
    CmIterator() = default;
    CmIterator(const CmIterator&) = default;
    CmIterator& operator=(const CmIterator&) = default;
    // Deletes the iterator only, never the container or its elements.
    virtual ~CmIterator();

    // True when the position lies outside the container (past either end, or empty).
    virtual bool isDone() const = 0;
    // The element at the position, then one step forward; null when done.
    virtual CmObject* next() = 0;
    // The element at the position, then one step back; null when done.
    virtual CmObject* previous() = 0;
    // The element at the position without moving; null when done.
    virtual CmObject* current() const = 0;
    virtual void first() = 0;
    virtual void last() = 0;
};
