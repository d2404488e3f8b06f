// CmOwned, one counted reference to a CmObject held for a scope: released
// when the holder goes, unless it was handed on with release().
#pragma once

#include "base/cmobject.h"

#include <memory>

struct CmObjectRelease {
    void operator()(CmObject* object) const {
        if (object) object->release();
    }
};

template <class T>
using CmOwned = std::unique_ptr<T, CmObjectRelease>;

// A reference of the holder's own to object (null stays null).
template <class T>
CmOwned<T> cmRetained(T* object) {
    if (object) object->incRef();
    return CmOwned<T>(object);
}
