#include "files/ffileiterator.h"

CM_DEFINE_CLASS(FFileIterator)

FPath* FFileIterator::current() { return nullptr; }

FPath* FFileIterator::next() { return nullptr; }

void FFileIterator::reset() {}
