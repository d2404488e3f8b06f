#include "commands/gfavoritespool.h"

#include "services/fterminator.h"

CM_DEFINE_CLASS(GFavoritesPool)

namespace {

GFavoritesPool* thePool = nullptr;

FTerminator gFavoritesTerminator(&GFavoritesPool::terminate, "GFavoritesPool");

}  // namespace

GFavoritesPool* GFavoritesPool::instance() {
    if (!thePool) thePool = new GFavoritesPool;
    return thePool;
}

bool GFavoritesPool::terminate() {
    if (thePool) thePool->release();
    thePool = nullptr;
    return true;
}
