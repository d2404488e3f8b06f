// Makes a theme the current one for a test's scope.
#pragma once

#include "platform/draw/theme.h"

class InstalledTheme {
public:
    explicit InstalledTheme(const plat::draw::Theme* theme) { plat::draw::Theme::setCurrent(theme); }
    ~InstalledTheme() { plat::draw::Theme::setCurrent(nullptr); }
    InstalledTheme(const InstalledTheme&) = delete;
    InstalledTheme& operator=(const InstalledTheme&) = delete;
};
