// ISkinDependent, an object that follows skin changes: it is listed with the
// main view builder while it exists and is told when the skin changes.
#pragma once

class ISkinDependent {
public:
    // [main-thread] Lists the object (making the main view builder first).
    ISkinDependent();
    ISkinDependent(const ISkinDependent& other);
    ISkinDependent& operator=(const ISkinDependent&) { return *this; }
    virtual ~ISkinDependent();

    // The skin changed: look everything up again.
    virtual void skinChanged() = 0;
    // Told after every dependant had the first notification.
    virtual void skinChangedLate() {}
};
