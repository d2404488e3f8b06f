// Envelope followers: the level of a signal smoothed with one speed while it
// rises and another while it falls. Offline analyses feed them one sample at
// a time and read the envelope after each.
//
// Threads: one thread feeds a follower; process allocates nothing.
#pragma once

#include "base/cmobject.h"

class mEnvelopeFollower : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(mEnvelopeFollower, CmObject)

public:
    // Coefficients that cover 99 % of a step in the given number of samples;
    // a count of 0 or less gives 0, so the envelope follows the input at once.
    void setTimes(int32 attackSamples, int32 releaseSamples);
    // Moves the envelope towards the sample's level.
    virtual void process(float sample) = 0;

    float getAttack() const { return attackCoefficient; }
    float getRelease() const { return releaseCoefficient; }
    float getEnvelope() const { return envelope; }

protected:
    // envelope = in + c (envelope - in), with the attack coefficient while in
    // exceeds the envelope.
    void follow(float in);

private:
    // Named apart from CmObject::release.
    float attackCoefficient = 0;
    float releaseCoefficient = 0;
    float envelope = 0;
};

// Follows the absolute value of the samples.
class mAbsEnvelopeFollower : public mEnvelopeFollower {
    CM_DECLARE_CLASS(mAbsEnvelopeFollower, mEnvelopeFollower)

public:
    void process(float sample) override;
};

// Follows the squared samples (the mean square; no root is taken).
class mRMSEnvelopeFollower : public mEnvelopeFollower {
    CM_DECLARE_CLASS(mRMSEnvelopeFollower, mEnvelopeFollower)

public:
    void process(float sample) override;
};
