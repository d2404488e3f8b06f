// The observable values of the GUI as the base library reaches them: a
// variant applies itself to a value, a string table fills a list value. The
// GUI values subsystem derives its value classes from these and supplies the
// operations; the base library never makes a value itself.
//
// Values belong to the main thread.
#pragma once

#include "base/cmobject.h"

class UValue : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UValue, CmObject)

public:
    // [main-thread] Sets the integer state; the dependants hear of a change,
    // the target does not.
    virtual void setIntValue(int32 value) = 0;
    // [main-thread] The value parses the text.
    virtual void setFromString(const char* text) = 0;
};

class UFloatValue : public UValue {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UFloatValue, UValue)

public:
    // [main-thread]
    virtual void setFloat(float value) = 0;
};

// A selection over a list of texts; the integer state is the selected index.
class UStringListValue : public UValue {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UStringListValue, UValue)

public:
    // [main-thread] Appends an entry; the range becomes 0 to count - 1.
    virtual void appendString(const char* text) = 0;
    // [main-thread]
    virtual void removeAll() = 0;
};
