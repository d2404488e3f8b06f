// UFileArchiveLocalHook: the scale and the cancel flag are plain fields of
// every hook, so the wrapper takes the outer hook's at creation.
#include "files/ufilearchivelocalhook.h"

UFileArchiveLocalHook::UFileArchiveLocalHook(UProgressHook* outer) : outer(outer), base(outer->getValue()) {
    setScale(outer->getScale());
    setCancelFlag(outer->getCancelFlag());
}
