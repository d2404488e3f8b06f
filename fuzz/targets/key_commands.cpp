// The stored key tables: the first byte chooses the form, the rest is a
// "Key Commands.bin" or a "Key Commands" XML document, read into a manager
// with a few registered commands. A refused file must leave the table as it
// was.
#include "commands/gcommandmanager.h"
#include "fuzztarget.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"
#include "storage/fxmlsettingsfiles.h"

#include <cstdlib>

namespace {

void registerCommands(GCommandManager& manager) {
    manager.registerCommand("Edit", "One", UKeyCode('o', 0, UKeyCode::kCommand));
    manager.registerCommand("File", "Three", UKeyCode('t', 0, UKeyCode::kCommand));
    manager.registerCommand("File", "Three", UKeyCode(0, 40, UKeyCode::kShift));
}

std::string binaryForm() {
    GCommandManager manager;
    registerCommands(manager);
    manager.getCommand("Edit", "Nothing");
    FMemoryStream stream;
    {
        FNewArchive archive(&stream, true);
        manager.write(&archive);
    }
    return std::string(stream.getData(), std::size_t(stream.getSize()));
}

}  // namespace

LUMORA_FUZZ_SEEDS(key_commands) {
    return {std::string(1, '\0') + binaryForm(),
            "\x01<KeyCommands><list name=\"Categories\" type=\"list\"><item><string name=\"Name\" value=\"File\"/>"
            "<list name=\"Commands\" type=\"list\"><item><string name=\"Name\" value=\"Three\"/>"
            "<list name=\"Key\" type=\"string\"><item value=\"Command+T\"/><item value=\"Shift+F1\"/></list>"
            "</item></list></item></list></KeyCommands>"};
}

LUMORA_FUZZ_TARGET(key_commands) {
    if (size < 1) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    GCommandManager manager;
    registerCommands(manager);
    FMemoryStream stream(bytes.data(), int32(bytes.size()));
    bool read = false;
    if (data[0] & 1) {
        read = loadObjectFromXmlStream(&stream, GCommandManager::kKeyCommandsDocument, &manager);
    } else {
        FNewArchive archive(&stream, false);
        read = manager.read(&archive);
    }
    if (!read && manager.getKeyTable().count() != 3) std::abort();
    return 0;
}
