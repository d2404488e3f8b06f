// The periodic shapes that the time-curve tools draw into automation and
// other curves: sine, square and triangle waves. They generate their shape
// instead of interpolating: the first point's x is the origin of the wave,
// and two points give its height (amplitude). The tools adjust period,
// phase and duty cycle while the user drags.
#pragma once

#include "curves/minterpolator.h"

class MWaveInterpolator : public MInterpolator {
    CM_DECLARE_ABSTRACT_CLASS(MWaveInterpolator, MInterpolator)

public:
    // With exactly two points: a period of exactly 0 becomes 80, the amplitude
    // the distance of the two y, then the change report. Otherwise nothing.
    void recalculate() override;
    using MInterpolator::getValue;

    // Period and phase times factor.
    virtual void scale(double factor);
    // Moves the wave: phase + dx.
    virtual void shift(double dx);
    // Nothing for p <= 0. The phase keeps its place in the cycle when there
    // was a period before.
    virtual void setPeriod(double p);
    void setDutyCycle(double fraction);

    double getAmplitude() const { return amplitude; }
    double getPeriod() const { return period; }
    double getPhase() const { return phase; }
    double getDutyCycle() const { return dutyCycle; }

protected:
    // The period and amplitude from exactly two points; false for other counts.
    bool fitShape();
    // x relative to the first point, moved by the phase; false (no value)
    // without points or period.
    bool cyclePosition(double x, double& position) const;

    double amplitude = 0;
    double period = 1;
    double phase = 0;
    // The high part of the square wave, the peak of the triangle wave, as a
    // fraction of the period.
    double dutyCycle = 0.5;
};

// Swings between -amplitude and +amplitude.
class MSineInterpolator : public MWaveInterpolator {
    CM_DECLARE_CLASS(MSineInterpolator, MWaveInterpolator)

public:
    // [thread-safe]
    double getValue(double x) const override;
};

// +amplitude for the first dutyCycle of each cycle, -amplitude for the rest;
// left of the origin the cycle runs backwards.
class MSquareInterpolator : public MWaveInterpolator {
    CM_DECLARE_CLASS(MSquareInterpolator, MWaveInterpolator)

public:
    // [thread-safe]
    double getValue(double x) const override;
};

// Rises from 0 at the start of each cycle to amplitude at the peak and falls
// back to 0 at the end of the cycle.
class MTriangleInterpolator : public MWaveInterpolator {
    CM_DECLARE_CLASS(MTriangleInterpolator, MWaveInterpolator)

public:
    // [thread-safe]
    double getValue(double x) const override;
    // The wave's recalculation, then the rising and falling lines.
    void recalculate() override;
    void scale(double factor) override;
    void shift(double dx) override;
    void setPeriod(double p) override;

private:
    double riseSlope = 0;
    double riseOffset = 0;
    double fallSlope = 0;
    double fallOffset = 0;
};
