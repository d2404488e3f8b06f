// UDelegatingScheme: the reference on the target.
#include "drawing/udelegatingscheme.h"

UDelegatingScheme::UDelegatingScheme(UScheme* target) : target(target) {
    if (target) target->incRef();
}

UDelegatingScheme::~UDelegatingScheme() {
    if (target) target->decRef();
}
