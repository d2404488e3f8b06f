// FAllocator: class records and the process-wide default allocator.
#include "services/fallocator.h"

CM_DEFINE_CLASS(FAllocator)
CM_DEFINE_CLASS(FSharedAllocator)
CM_DEFINE_CLASS(FLockedAllocator)

namespace {

FAllocator staticAllocator;

}  // namespace

FAllocator* FAllocator::defaultAllocator = &staticAllocator;
