// GFavoritesPool, the framework's list of favourite links: one process-wide
// URL collection, made on first use. It goes at shut-down through the
// routine "GFavoritesPool" of the terminator list.
#pragma once

#include "commands/gurlcollection.h"

class GFavoritesPool : public GUrlCollection {
    CM_DECLARE_CLASS(GFavoritesPool, GUrlCollection)

public:
    // [main-thread] The pool, made on first use.
    static GFavoritesPool* instance();
    // [main-thread] Lets go of the pool when there is one; always true.
    static bool terminate();
};
