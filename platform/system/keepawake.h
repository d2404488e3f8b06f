// Keeping the machine and the screen awake while the program works for the
// user (playback, recording) although nobody touches the input.
#pragma once

namespace plat::system {

// [main-thread] The desktop back-end inhibits the screen saver and sleep
// while on; the headless one only remembers the state.
void keepAwake(bool on);
bool isKeepingAwake();

}  // namespace plat::system
