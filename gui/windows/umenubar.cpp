// The menu bar's place in the system and its update.
#include "windows/umenubar.h"

void UMenuBar::install() { installed = true; }

void UMenuBar::remove() { installed = false; }

void UMenuBar::update() { updatePending = false; }
