// Free routines that cover an area of a draw device with a bitmap: rows,
// columns and areas of tiles (only the tiles meeting the clip are drawn), a
// bitmap fitted into an area with its aspect kept, and frames, borders and
// strips built from a picture whose margins keep their size while its middle
// parts repeat. Margins are a URect of four sizes. A null bitmap, or one
// without width or height to repeat, draws nothing that would repeat it.
// Main thread only.
#pragma once

#include "values/urect.h"

class UBitmap;
class UDrawDevice;

// Left to right along row; the cut remainder is the bitmap's top-left part.
void tileBitmapRow(UDrawDevice* device, UBitmap* bitmap, const URect& row, const URect& clip);
// Top to bottom along column.
void tileBitmapColumn(UDrawDevice* device, UBitmap* bitmap, const URect& column, const URect& clip);
// Rows of tiles filling area.
void tileBitmap(UDrawDevice* device, UBitmap* bitmap, const URect& area, const URect& clip);
// Centred at its own size when it fits and alwaysScale is off; else scaled
// into area with its aspect kept, centred along the spare dimension.
void drawBitmapFitted(UDrawDevice* device, UBitmap* bitmap, const URect& area, bool alwaysScale);
// Corners at their size, edges and centre repeated between them.
void drawTiledMargins(UDrawDevice* device, const URect& area, UBitmap* bitmap, const URect& margins);
// The same without the centre.
void drawTiledBorder(UDrawDevice* device, const URect& area, UBitmap* bitmap, const URect& margins);
// Left cap, repeated middle, right cap, the bitmap's full height; only the
// left and right margins count.
void drawTiledStrip(UDrawDevice* device, const URect& area, UBitmap* bitmap, const URect& margins);
