// A fresh settings home for one test: XDG_CONFIG_HOME points into a temporary
// folder and the settings version is set, so that the program's settings
// folder is "<temporary>/Lumora/test". Both are put back afterwards.
#pragma once

#include "files/tests/tempfolder.h"
#include "platform/folders/standardfolder.h"

#include <stdlib.h>

#include <string>

class SettingsHome {
public:
    SettingsHome() {
        if (const char* old = getenv("XDG_CONFIG_HOME")) previous = old, hadValue = true;
        setenv("XDG_CONFIG_HOME", temp.path().c_str(), 1);
        plat::folders::setSettingsVersion("test");
    }
    ~SettingsHome() {
        plat::folders::setSettingsVersion("");
        if (hadValue)
            setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    SettingsHome(const SettingsHome&) = delete;
    SettingsHome& operator=(const SettingsHome&) = delete;

    std::string folder() const { return temp / "Lumora/test"; }
    std::string file(const std::string& name) const { return folder() + "/" + name; }
    // Writes a file into the settings folder, making the folder first.
    std::string write(const std::string& name, const std::string& content) const {
        temp.makeFolder("Lumora/test");
        return temp.makeFile("Lumora/test/" + name, content);
    }

    TempFolder temp;

private:
    std::string previous;
    bool hadValue = false;
};
