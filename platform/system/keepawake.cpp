// The keep-awake switch of the headless back-end.
#include "platform/system/keepawake.h"

namespace plat::system {

namespace {

bool keepingAwake = false;

}  // namespace

void keepAwake(bool on) { keepingAwake = on; }

bool isKeepingAwake() { return keepingAwake; }

}  // namespace plat::system
