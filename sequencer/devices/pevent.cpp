// PEvent: binding keeps one reference on the bound object.
#include "devices/pevent.h"

CM_DEFINE_CLASS(PEvent)

PEvent::PEvent(const PEvent& other)
    : CmObject(other), start(other.start), length(other.length), offset(other.offset) {
    bind(other.bound);
}

PEvent::~PEvent() { bind(nullptr); }
