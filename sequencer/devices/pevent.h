// PEvent, a playback event: a stretch of time (start and length, in seconds)
// with a third time value, the offset into its source, bound to the object it
// plays. The playback lists that engines walk hold these.
#pragma once

#include "base/cmobject.h"

class PEvent : public CmObject {
    CM_DECLARE_CLASS(PEvent, CmObject)

public:
    PEvent() = default;
    PEvent(const PEvent& other);
    PEvent& operator=(const PEvent&) = delete;
    ~PEvent() override;

    // Retains the new object, releases the old one; null unbinds. Inline, so
    // that lower layers filling playback lists need only this header.
    void bind(CmObject* object) {
        if (object) object->addRef();
        if (bound) bound->release();
        bound = object;
    }
    CmObject* getBound() const { return bound; }

    void setStart(double time) { start = time; }
    double getStart() const { return start; }
    // The length becomes end - start, never below 0.
    void setEnd(double time) { length = time > start ? time - start : 0.0; }
    double getEnd() const { return start + length; }
    double getLength() const { return length; }
    void setOffset(double time) { offset = time; }
    double getOffset() const { return offset; }

private:
    CmObject* bound = nullptr;
    double start = 0.0;
    double length = 0.0;
    double offset = 0.0;
};
