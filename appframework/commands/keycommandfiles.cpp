// The stored forms of the key table: the attribute form saved as the XML
// settings file "Key Commands", and the older binary form "Key Commands.bin",
// which is only read. Both are outside data: each is read and checked whole
// before anything is applied, so a damaged file leaves the table as it was.
#include "commands/gcommandmanager.h"

#include "base/cmowned.h"
#include "base/fattributes.h"
#include "commands/gmacrocommand.h"
#include "services/ualert.h"
#include "services/utranslator.h"
#include "storage/farchive.h"
#include "storage/fbinsettingsfiles.h"
#include "storage/fstream.h"
#include "storage/fxmlsettingsfiles.h"

namespace {

struct StoredCommand {
    std::string name;
    std::vector<UKeyCode> keys;
};

struct StoredCategory {
    std::string name;
    std::vector<StoredCommand> commands;
};

void tellReadFailure() { UAlert::showInformation(UTranslator::instance().translate("Could not read keycommands")); }

void storeKeys(FAttributes& command, const std::vector<GKeyCommand*>& entries) {
    if (entries.size() == 1) {
        command.setString("Key", entries.front()->getKey().toText(false).c_str());
        return;
    }
    for (GKeyCommand* entry : entries) command.queueString("Key", entry->getKey().toText(false).c_str());
}

std::vector<UKeyCode> restoreKeys(FAttributes& command) {
    std::vector<UKeyCode> keys;
    auto parse = [&keys](const char* text) {
        UKeyCode key;
        key.fromText(text, false);
        keys.push_back(key);
    };
    if (const char* text = command.getString("Key")) {
        parse(text);
        return keys;
    }
    Orvanta::String text;
    while (command.unqueueString("Key", text)) parse(text.text());
    return keys;
}

// The whole "Categories" form, or nothing when an entry lacks its "Name".
bool readCategories(FAttributes& attributes, bool withMacros, std::vector<StoredCategory>& out) {
    bool complete = true;
    while (FAttributes* category = attributes.unqueueAttributes("Categories")) {
        const char* name = category->getString("Name");
        if (!name) complete = false;
        StoredCategory stored{name ? name : "", {}};
        while (FAttributes* command = category->unqueueAttributes("Commands")) {
            const char* commandName = command->getString("Name");
            if (!commandName) complete = false;
            stored.commands.push_back({commandName ? commandName : "", restoreKeys(*command)});
            command->release();
        }
        category->release();
        if (withMacros || stored.name != "Macro") out.push_back(std::move(stored));
    }
    attributes.rewind();
    return complete;
}

}  // namespace

// ---- attribute form ----------------------------------------------------------------

bool GCommandManager::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    for (GCommandCategory* category : categories) {
        FAttributes* stored = new FAttributes;
        stored->setString("Name", category->getName());
        for (GCommand* command : category->getCommands()) {
            FAttributes* storedCommand = new FAttributes;
            storedCommand->setString("Name", command->getName());
            storeKeys(*storedCommand, keyTable.entriesOf(command->getCategory(), command->getName()));
            stored->queueAttributes("Commands", storedCommand);
        }
        attributes->queueAttributes("Categories", stored);
    }
    storeMacros(attributes);
    return true;
}

bool GCommandManager::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    std::vector<StoredCategory> stored;
    if (!readCategories(*attributes, areMacrosEnabled(), stored)) return false;

    restoreMacros(attributes);
    bool pendingAllowed = pending.count() == 0;
    for (const StoredCategory& category : stored)
        for (const StoredCommand& command : category.commands) {
            const char* categoryName = category.name.c_str();
            const char* commandName = command.name.c_str();
            bool registered = findCommand(categoryName, commandName) != nullptr;
            if (registered) keyTable.removeEntriesOf(categoryName, commandName);
            for (const UKeyCode& key : command.keys) {
                if (GKeyCommand* holder = keyTable.findByKey(key)) keyTable.remove(holder);
                if (registered)
                    keyTable.insert(new GKeyCommand(categoryName, commandName, key));
                else if (pendingAllowed)
                    pending.insert(new GKeyCommand(categoryName, commandName, key));
            }
        }
    updateMacroMenus();
    refreshMenuShortcuts();
    deferChanged(1);
    return true;
}

// ---- binary form ---------------------------------------------------------------------

bool GCommandManager::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream) return false;
    std::vector<const GKeyCommand*> records;
    std::vector<GKeyCommand> empty;
    for (GKeyCommand* entry : keyTable.getEntries())
        if (findCommand(entry->getCategory(), entry->getName())) records.push_back(entry);
    for (GCommandCategory* category : categories)
        for (GCommand* command : category->getCommands())
            if (keyTable.entriesOf(command->getCategory(), command->getName()).empty())
                empty.emplace_back(command->getCategory(), command->getName(), UKeyCode());
    if (!stream->writeInt32(int32(records.size() + empty.size()))) return false;
    for (const GKeyCommand* record : records)
        if (!record->write(archive)) return false;
    for (const GKeyCommand& record : empty)
        if (!record.write(archive)) return false;
    return archive->getResult() == 0;
}

bool GCommandManager::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream) return false;
    int32 count = 0;
    if (!stream->readInt32(count)) {
        tellReadFailure();
        return false;
    }
    if (count < 1) return true;
    int64 left = stream->bytesLeft();
    if (count > kMaxStoredRecords || (left >= 0 && count > left / GKeyCommand::kMinRecordBytes)) {
        tellReadFailure();
        return false;
    }
    std::vector<CmOwned<GKeyCommand>> records;
    for (int32 i = 0; i < count; ++i) {
        CmOwned<GKeyCommand> record(new GKeyCommand);
        if (!record->read(archive)) {
            tellReadFailure();
            return false;
        }
        records.push_back(std::move(record));
    }
    for (CmOwned<GKeyCommand>& record : records) {
        bool registered = findCommand(record->getCategory(), record->getName()) != nullptr;
        bool hasKey = record->getPackedKey() != 0;
        if (registered && hasKey) {
            if (GKeyCommand* holder = keyTable.findByPacked(record->getPackedKey())) keyTable.remove(holder);
            keyTable.insert(record.release());
        } else if (registered) {
            keyTable.removeEntriesOf(record->getCategory(), record->getName());
        } else if (hasKey) {
            pending.insert(record.release());
        }
    }
    showFirstKeysInMenus();
    deferChanged(1);
    return archive->getResult() == 0;
}

// ---- files ---------------------------------------------------------------------------

void GCommandManager::loadKeyCommands() {
    if (loadObjectFromXmlFile(kKeyCommandsFile, kKeyCommandsDocument, this)) return;
    // A damaged file stays as the user left it: not applied, not saved over.
    if (xmlFileExists(kKeyCommandsFile)) {
        damagedFileFound = true;
        tellReadFailure();
    }
    // The binary file is never deleted, whatever its state.
    loadObjectFromBinFile(kLegacyKeyCommandsFile, this);
}

bool GCommandManager::saveKeyCommands() {
    if (!storeObjectToXmlFile(kKeyCommandsFile, kKeyCommandsDocument, this, false)) return false;
    damagedFileFound = false;
    return true;
}

bool GCommandManager::saveKeyCommandsOnQuit() { return !damagedFileFound && saveKeyCommands(); }
