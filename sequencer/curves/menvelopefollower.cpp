#include "curves/menvelopefollower.h"

#include <cmath>

CM_DEFINE_ABSTRACT_CLASS(mEnvelopeFollower)
CM_DEFINE_CLASS(mAbsEnvelopeFollower)
CM_DEFINE_CLASS(mRMSEnvelopeFollower)

namespace {

// A decaying envelope would otherwise end in subnormal floats, which are slow.
constexpr float kSmallestEnvelope = 1e-30f;

float coefficientFor(int32 samples) {
    if (samples <= 0) return 0;
    return float(std::exp(std::log(double(0.01f)) / samples));
}

}  // namespace

void mEnvelopeFollower::setTimes(int32 attackSamples, int32 releaseSamples) {
    attackCoefficient = coefficientFor(attackSamples);
    releaseCoefficient = coefficientFor(releaseSamples);
}

void mEnvelopeFollower::follow(float in) {
    const float c = in > envelope ? attackCoefficient : releaseCoefficient;
    envelope = in + c * (envelope - in);
    if (std::fabs(envelope) < kSmallestEnvelope) envelope = 0;
}

void mAbsEnvelopeFollower::process(float sample) {
    follow(std::fabs(sample));
}

void mRMSEnvelopeFollower::process(float sample) {
    follow(sample * sample);
}
