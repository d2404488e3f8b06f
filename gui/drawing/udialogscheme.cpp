// UDialogScheme: two slots swapped for the dialog's.
#include "drawing/udialogscheme.h"

namespace {

constexpr int32 kWindowBack = 17;
constexpr int32 kDialogBack = 18;
constexpr int32 kLabelFont = 1;
constexpr int32 kTabFont = 10;

int32 colorSlot(int32 slot) { return slot == kWindowBack ? kDialogBack : slot; }

}  // namespace

const UColor& UDialogScheme::getColor(int32 slot) { return getTarget()->getColor(colorSlot(slot)); }
UBrush& UDialogScheme::getBrush(int32 slot) { return getTarget()->getBrush(colorSlot(slot)); }
UPen& UDialogScheme::getPen(int32 slot) { return getTarget()->getPen(colorSlot(slot)); }
UFont& UDialogScheme::getFont(int32 slot) { return getTarget()->getFont(slot == kLabelFont ? kTabFont : slot); }
