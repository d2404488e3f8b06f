#include "curves/mwaveinterpolator.h"

#include "curves/numerichelpers.h"

#include <cmath>

namespace {
constexpr int32 kShapePointCount = 2;
constexpr double kDefaultPeriod = 80.0;
// The stored shapes were drawn with this value of a full turn; keep it so
// that they evaluate as they always did.
constexpr double kFullTurn = 6.283185307;
// Below this duty cycle the triangle has no rising part.
constexpr double kSmallestRise = 0.0001;
}  // namespace

CM_DEFINE_ABSTRACT_CLASS(MWaveInterpolator)
CM_DEFINE_CLASS(MSineInterpolator)
CM_DEFINE_CLASS(MSquareInterpolator)
CM_DEFINE_CLASS(MTriangleInterpolator)

bool MWaveInterpolator::fitShape() {
    if (getPointCount() != kShapePointCount) return false;
    if (period == 0) period = kDefaultPeriod;
    amplitude = std::fabs(pointAt(0)->y - pointAt(1)->y);
    return true;
}

void MWaveInterpolator::recalculate() {
    if (fitShape()) MInterpolator::recalculate();
}

void MWaveInterpolator::scale(double factor) {
    period *= factor;
    phase *= factor;
}

void MWaveInterpolator::shift(double dx) {
    phase += dx;
}

void MWaveInterpolator::setPeriod(double p) {
    if (!(p > 0)) return;
    if (period > 0) phase = phase / period * p;
    period = p;
}

void MWaveInterpolator::setDutyCycle(double fraction) {
    dutyCycle = fraction;
    recalculate();
}

bool MWaveInterpolator::cyclePosition(double x, double& position) const {
    if (getPointCount() == 0 || period == 0) return false;
    position = x - pointAt(0)->x + phase;
    return true;
}

double MSineInterpolator::getValue(double x) const {
    double position = 0;
    if (!cyclePosition(x, position)) return 0;
    return amplitude * std::sin(position / period * kFullTurn);
}

double MSquareInterpolator::getValue(double x) const {
    double position = 0;
    if (!cyclePosition(x, position)) return 0;
    const double cycles = position / period;
    const double fraction = cycles - std::trunc(cycles);
    if (fraction >= 0) return fraction < dutyCycle ? amplitude : -amplitude;
    return fraction >= -dutyCycle ? -amplitude : amplitude;
}

double MTriangleInterpolator::getValue(double x) const {
    double position = 0;
    if (!cyclePosition(x, position)) return 0;
    double inCycle = position - std::trunc(position / period) * period;
    if (inCycle < 0) inCycle += period;
    if (inCycle / period > dutyCycle) return inCycle * fallSlope + fallOffset;
    return inCycle * riseSlope + riseOffset;
}

void MTriangleInterpolator::recalculate() {
    if (!fitShape()) return;
    const double peak = dutyCycle * period;
    riseSlope = riseOffset = 0;
    if (dutyCycle > kSmallestRise) lineThrough(0, 0, peak, amplitude, riseSlope, riseOffset);
    // A peak at the end of the cycle leaves no falling part (and no line to draw).
    fallSlope = fallOffset = 0;
    if (peak != period) lineThrough(peak, amplitude, period, 0, fallSlope, fallOffset);
    MInterpolator::recalculate();
}

void MTriangleInterpolator::scale(double factor) {
    MWaveInterpolator::scale(factor);
    recalculate();
}

void MTriangleInterpolator::shift(double dx) {
    MWaveInterpolator::shift(dx);
    recalculate();
}

void MTriangleInterpolator::setPeriod(double p) {
    MWaveInterpolator::setPeriod(p);
    recalculate();
}
