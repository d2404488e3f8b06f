// Small numeric helpers shared by the curves and by the editors, fades and
// automation code that works with them: tolerant comparison, decibels,
// rounding, the nearer of two values and the line through two points.
#pragma once

#include "base/ftypes.h"

// True when a equals b, or when they differ by less than tolerance.
bool isNearlyEqual(double a, double b, double tolerance);
// floor(x + 0.5).
double roundToNearest(double x);
// 20 log10(x); -1000 for x at or below 0.
double toDecibels(double x);
// 10 to the power db / 20.
double fromDecibels(double db);
// a when it is not farther from reference than b, else b.
double nearestOf(double a, double b, double reference);
int64 nearestOf(int64 a, int64 b, int64 reference);
// The line y = x * slope + offset through (x0, y0) and (x1, y1).
void lineThrough(double x0, double y0, double x1, double y1, double& slope, double& offset);
