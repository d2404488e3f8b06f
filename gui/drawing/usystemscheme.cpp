// USystemScheme: the message font for data.
#include "drawing/usystemscheme.h"

namespace {

constexpr int32 kMessageFont = 0;
constexpr int32 kDataFont = 4;
constexpr int32 kSmallDataFont = 5;

}  // namespace

UFont& USystemScheme::getFont(int32 slot) {
    return UScheme::getFont(slot == kDataFont || slot == kSmallDataFont ? kMessageFont : slot);
}
