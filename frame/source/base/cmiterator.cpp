// The iterator base: its out-of-line destructor anchors the table of every kind.
#include "base/cmiterator.h"

CmIterator::~CmIterator() = default;
