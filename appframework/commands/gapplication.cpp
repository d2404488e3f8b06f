// The framework's application object: documents, action-processor routing,
// the File and Edit commands, document files and the application settings.
#include "commands/gapplication.h"

#include "base/cmarray.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "commands/gaction.h"
#include "commands/gactionprocessor.h"
#include "commands/gcommandmanager.h"
#include "commands/gdocument.h"
#include "controls/uswitchbase.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/fsafesave.h"
#include "files/ufileselector.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "services/finitializer.h"
#include "services/ualert.h"
#include "services/utranslator.h"
#include "storage/fsimplearchive.h"
#include "values/ucontroller.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <string>

namespace {

// Switches name their actions by category and name; they are performed
// through the receiver chain like any other action.
int32 performNamedAction(const char* category, const char* name) {
    GAction* action = new GAction(category, name);
    const int32 answer = action->perform();
    action->release();
    return answer;
}

GApplication* theApplication = nullptr;
GApplication::EditorHook preferenceEditorHook = nullptr;

constexpr uint8 kCommand = UKeyCode::kCommand;
constexpr uint8 kShift = UKeyCode::kShift;
constexpr uint8 kOption = UKeyCode::kOption;

const GDefaultKeyCommand kDefaultKeys[] = {
    {"File", "New", {'N', 0, kCommand}},
    {"File", "Open", {'O', 0, kCommand}},
    {"File", "Close", {'W', 0, kCommand}},
    {"File", "Save", {'S', 0, kCommand}},
    {"File", "Save New Version", {'S', 0, kCommand | kOption}},
    {"File", "Save As", {'S', 0, kCommand | kShift}},
    {"File", "Revert", {}},
    {"File", "Quit", {'Q', 0, kCommand}},
    {"File", "Preferences", {}},
    {"File", "Key Commands", {}},
    {"Edit", "Undo", {'Z', 0, kCommand}},
    {"Edit", "Redo", {'Z', 0, kCommand | kShift}},
    {"Edit", "History", {}},
    {"Edit", "Cut", {'X', 0, kCommand}},
    {"Edit", "Copy", {'C', 0, kCommand}},
    {"Edit", "Paste", {'V', 0, kCommand}},
    {"Edit", "Delete", {0, 22, 0}},
    {"Edit", "Delete", {0, 1, 0}},
    {"Edit", "Select All", {'A', 0, kCommand}},
    {"Edit", "Select None", {'A', 0, kCommand | kShift}},
    {"Navigate", "Left", {0, 11, 0}},
    {"Navigate", "Right", {0, 13, 0}},
    {"Navigate", "Up", {0, 12, 0}},
    {"Navigate", "Down", {0, 14, 0}},
    {"Navigate", "Add Left", {0, 11, kShift}},
    {"Navigate", "Add Right", {0, 13, kShift}},
    {"Navigate", "Add Up", {0, 12, kShift}},
    {"Navigate", "Add Down", {0, 14, kShift}},
    {"Navigate", "Top", {0, 10, 0}},
    {"Navigate", "Bottom", {0, 9, 0}},
};

const FInitializer settingsGroup(&GApplication::initialize, "GApplication", nullptr);

const bool settingsHook = [] {
    FDefaultPool::addSaveHook(&GApplication::saveSettings);
    return true;
}();

const char* tr(const char* text) { return UTranslator::instance().translate(text); }

bool is(const GAction& action, const char* category, const char* name) {
    return commandNamesEqual(action.getCategory().text(), category) && commandNamesEqual(action.getName().text(), name);
}

// The user learns why a file did not open.
void tellOpenFailure(FNPath& path, const char* reason) {
    Orvanta::String full;
    path.getFullPath(full);
    std::string text = std::string(tr("The document could not be opened:")) + " " + full.text() + "\n" + tr(reason);
    UAlert::showWarning(text.c_str(), tr("OK"));
}

}  // namespace

GApplication::GApplication(int32 mode) : UApplication(mode) {
    theApplication = this;
    if (hasFailed()) return;
    defaultProcessor.reset(new GActionProcessor);
    GActionProcessorBase::setDefaultProcessor(defaultProcessor.get());
    GActionProcessorBase::setHolder(this);
    currentProcessor = defaultProcessor.get();
    USwitchBase::setActionPerformer(&performNamedAction);
}

GApplication::~GApplication() {
    if (UController* controller = getController()) controller->removeIdleHandler(this);
    if (FMessenger* messenger = FMessenger::instance()) messenger->cancelMessages(static_cast<CmObject*>(this));
    GActionProcessorBase::setHolder(nullptr);
    USwitchBase::setActionPerformer(nullptr);
    if (GActionProcessorBase::getDefaultProcessor() == defaultProcessor.get())
        GActionProcessorBase::setDefaultProcessor(nullptr);
    defaultProcessor.reset();
    if (theApplication == this) theApplication = nullptr;
}

GApplication* GApplication::getInstance() { return theApplication; }

// ---- documents ------------------------------------------------------------------------

void GApplication::addDocument(GDocument* document) { documents.add(document); }

void GApplication::removeDocument(GDocument* document) { documents.remove(document); }

GDocument* GApplication::newDocument(int32) { return nullptr; }

void GApplication::documentOpened(GDocument*) {}

GDocument* GApplication::getActiveDocument() { return nullptr; }

void GApplication::getDocumentFileTypes(bool, CmContainer& list) { list.add(&getDocumentFileType()); }

FFileType& GApplication::getDocumentFileType() {
    static FFileType type;
    return type;
}

GDocument* GApplication::openDocument(FNPath* path, bool reopen) {
    CmOwned<FNPath> chosen;
    if (!path) {
        FNPath folder(FNPath::kFolder);
        folder.loadDefaultPath("Project");
        CmArray types;
        types.setOwnership(0);
        getDocumentFileTypes(true, types);
        UFileSelector selector(UFileSelector::kOpenFile, tr("Open"), &types, 0, &folder);
        if (selector.run() < 1) return nullptr;
        auto* picked = dynamic_cast<FNPath*>(selector.chosenAt(0));
        if (!picked) return nullptr;
        chosen.reset(new FNPath(*picked));
        FNPath parent(*chosen);
        if (parent.ascend()) parent.storeDefaultPath("Project");
        if (!reopen)
            for (int32 i = 0; i < documents.count(); ++i) {
                auto* open = static_cast<GDocument*>(documents.at(i));
                if (open->getPath() && open->getPath()->equals(*chosen)) return open;
            }
        path = chosen.get();
    }
    GDocument* document = readDocument(*path);
    if (!document) return nullptr;
    document->createEditor(0);
    return document;
}

GDocument* GApplication::readDocument(FNPath& path) {
    FNFileSystem* fileSystem = FNFileSystem::instance();
    FStream* stream = fileSystem ? fileSystem->openStream(&path, FFileSystem::kModeRead, nullptr) : nullptr;
    if (!stream) {
        tellOpenFailure(path, "The file cannot be read.");
        return nullptr;
    }
    CmObject* root = nullptr;
    {
        // The file may name only documents: nothing else is made.
        FSimpleArchive archive(stream, false);
        root = archive.readObject(GDocument::kClassName, false);
    }
    fileSystem->closeStream(stream);
    auto* document = static_cast<GDocument*>(root);
    if (!document || !document->isValid()) {
        if (document) document->release();
        tellOpenFailure(path, "It is damaged or holds no document.");
        return nullptr;
    }
    document->setPath(&path);
    return document;
}

bool GApplication::saveDocument(GDocument* document, FNPath* path) {
    FNPath* target = path ? path : (document ? document->getPath() : nullptr);
    FNFileSystem* fileSystem = FNFileSystem::instance();
    if (!document || !target || !fileSystem) return false;
    FNPath backup(*target);
    backup.setName((std::string(target->getName().text()) + "_old").c_str());
    FSafeSave save(*fileSystem, *target, backup);
    FStream* stream = save.begin(FFileSystem::kModeWrite);
    if (!stream) return false;
    bool written = false;
    {
        FSimpleArchive archive(stream, true);
        written = archive.writeObject(document) && archive.getResult() == 0;
    }
    if (!save.finish(written)) return false;
    document->clearModified();
    return true;
}

bool GApplication::canOpen(FNPath* path) {
    if (!path) return false;
    CmArray types;
    types.setOwnership(0);
    getDocumentFileTypes(true, types);
    for (int32 i = 0; i < types.count(); ++i)
        if (path->getFileType().matches(*static_cast<FFileType*>(types.at(i)))) return true;
    return false;
}

bool GApplication::openFile(FNPath* path, FNPath*) { return canOpen(path) && openDocument(path, false); }

// ---- action processors ---------------------------------------------------------------

GActionProcessorBase* GApplication::getActionProcessor() const {
    return documentProcessor ? documentProcessor : GActionProcessorBase::getDefaultProcessor();
}

void GApplication::setActionProcessor(GActionProcessorBase* processor) {
    changeCurrentProcessor(processor ? processor : getActionProcessor());
}

void GApplication::setDocumentActionProcessor(GActionProcessorBase* processor) {
    GActionProcessorBase* defaultProcessor = GActionProcessorBase::getDefaultProcessor();
    GActionProcessorBase* previous = documentProcessor;
    documentProcessor = processor;
    if (processor && currentProcessor == defaultProcessor)
        changeCurrentProcessor(processor);
    else if (!processor && previous && currentProcessor == previous)
        changeCurrentProcessor(defaultProcessor);
}

void GApplication::actionProcessorDestroyed(GActionProcessorBase* processor) {
    if (documentProcessor == processor) documentProcessor = nullptr;
    if (currentProcessor == processor) changeCurrentProcessor(getActionProcessor());
}

void GApplication::changeCurrentProcessor(GActionProcessorBase* processor) {
    if (processor == currentProcessor) return;
    currentProcessor = processor;
    postEditMenuUpdate();
}

void GApplication::postEditMenuUpdate() {
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<CmObject*>(this), new FMessage(GActionProcessorBase::kUpdateEditMenus),
                               true);
}

// ---- commands ---------------------------------------------------------------------------

void GApplication::registerDefaultKeyCommands() {
    GCommandManager::instance().addDefaultKeyCommands(kDefaultKeys, int32(std::size(kDefaultKeys)));
}

bool GApplication::handleKey(const UKeyCode& key) {
    return UApplication::handleKey(key) || GCommandManager::instance().handleKey(key) != 0;
}

void GApplication::setPreferenceEditorHook(EditorHook hook) { preferenceEditorHook = hook; }

int32 GApplication::receiveMessage(FMessage* message) {
    if (!message) return 0;
    if (message->hasId(GActionProcessorBase::kUpdateEditMenus)) {
        updateEditMenus();
        return 1;
    }
    if (message->hasId("ServiceAction")) {
        if (!commandNamesEqual(message->stringValue("Command"), "OpenFile")) return 0;
        auto* path = dynamic_cast<FNPath*>(message->getCmObject("Path"));
        openFile(path, dynamic_cast<FNPath*>(message->getCmObject("ProjectDir")));
        return 1;
    }
    bool check = message->hasId("CanInterpret");
    if (check || message->hasId("Interpret"))
        if (auto* action = dynamic_cast<GAction*>(message->getCmObject("Action")))
            if (int32 answer = interpret(*action, check)) return answer;
    return UApplication::receiveMessage(message);
}

int32 GApplication::interpret(GAction& action, bool check) {
    UController* controller = getController();
    if (is(action, "File", "New")) {
        if (!check) newDocument(0);
        return 1;
    }
    if (is(action, "File", "Open")) {
        if (check) return 1;
        openDocument(nullptr, false);
        return -1;
    }
    if (is(action, "File", "Close")) {
        UDesktop* desktop = controller ? controller->getDesktop() : nullptr;
        UWindow* window = desktop ? desktop->getFrontWindow(UDesktop::kDocumentPlane) : nullptr;
        if (!window) return -1;
        if (check) return 1;
        if (window->canClose()) window->close();
        return -1;
    }
    GDocument* document = getActiveDocument();
    if (is(action, "File", "Save") || is(action, "File", "Save New Version") || is(action, "File", "Save As"))
        return interpretSave(document, action.getName().text(), check);
    if (is(action, "File", "Revert")) {
        if (!document || !document->getPath()) return -1;
        return check ? 1 : revert(document);
    }
    if (is(action, "File", "Preferences")) {
        if (!check && preferenceEditorHook) preferenceEditorHook();
        return 1;
    }
    if (is(action, "File", "Key Commands")) {
        if (!check) GCommandManager::instance().showKeyCommandEditor(0);
        return 1;
    }
    if (is(action, "File", "Quit")) {
        if (!check && controller && canQuit()) controller->quit();
        return 1;
    }
    bool undo = is(action, "Edit", "Undo");
    if (undo || is(action, "Edit", "Redo")) {
        if (!check && currentProcessor) undo ? currentProcessor->undo() : currentProcessor->redo();
        return 1;
    }
    return 0;
}

int32 GApplication::interpretSave(GDocument* document, const char* name, bool check) {
    if (!document) return -1;
    bool saveAsCommand = commandNamesEqual(name, "Save As");
    if (!saveAsCommand && !document->isModified()) return -1;
    if (check) return 1;
    if (saveAsCommand) return saveAs(document) ? 1 : -1;
    if (!document->getPath()) {
        saveAs(document);
        return 1;
    }
    if (commandNamesEqual(name, "Save New Version")) {
        CmOwned<FNPath> version(new FNPath(*document->getPath()));
        version->makeUnique();
        document->setPath(version.get());
    }
    saveDocument(document, nullptr);
    return 1;
}

bool GApplication::saveAs(GDocument* document) {
    CmOwned<FNPath> proposed(document->getPath() ? new FNPath(*document->getPath()) : new FNPath);
    if (!document->getPath()) document->getSavePath(*proposed);
    CmArray types;
    types.setOwnership(0);
    getDocumentFileTypes(false, types);
    UFileSelector selector(UFileSelector::kSaveFile, tr("Save As"), &types, 0, proposed.get());
    if (selector.run() < 1) return false;
    CmOwned<FNPath> previous = cmRetained(document->getPath());
    auto* picked = dynamic_cast<FNPath*>(selector.chosenAt(0));
    if (!picked) return false;
    document->setPath(picked);
    if (!saveDocument(document, nullptr)) document->setPath(previous.get());
    return true;
}

int32 GApplication::revert(GDocument* document) {
    if (UAlert::showWarning(tr("Revert to the previously saved version?"), tr("Revert"), tr("Cancel")) != 1) return -1;
    if (GDocument* reopened = openDocument(document->getPath(), true)) {
        (void)reopened;
        document->closeWindow();
    }
    return -1;
}

// ---- settings ---------------------------------------------------------------------------

void GApplication::setAutoSaveOn(bool on) {
    if (on == autoSaveOn) return;
    autoSaveOn = on;
    if (UController* controller = getController()) {
        if (on)
            controller->addIdleHandler(this);
        else
            controller->removeIdleHandler(this);
    }
}

void GApplication::postStartup() {
    FDefaults* group = settings();
    int32 value = 0;
    setAutoSaveOn(group && group->getInt("Auto Save State", value) && value != 0);
    if (group && group->getInt("Auto Save Interval", value)) autoSaveInterval = value;
    if (group && group->getInt("Auto Save Files", value)) autoSaveFiles = value;
    if (group && group->getInt("Startup Action", value)) startupAction = value;
    setUsageProfileEnabled(group && group->getInt("Usage Profile", value) && value != 0);
    UApplication::postStartup();
    if (documents.count() == 0) runStartupAction();
}

void GApplication::runStartupAction() {}

FDefaults* GApplication::settings() { return FDefaultPool::instance().getGroup(kSettingsGroup, 0, true); }

bool GApplication::initialize() {
    FDefaults* group = settings();
    if (!UController::instance || !group) return true;
    group->initInt("Startup Action", UController::instance->getHostKind() == 1 ? 5 : 0);
    group->initInt("Usage Profile", 0);
    return true;
}

void GApplication::saveSettings() {
    GApplication* application = getInstance();
    FDefaults* group = settings();
    if (!application || !group) return;
    group->setInt("Auto Save State", application->autoSaveOn ? 1 : 0);
    group->setInt("Auto Save Interval", application->autoSaveInterval);
    group->setInt("Auto Save Files", application->autoSaveFiles);
    group->setInt("Startup Action", application->startupAction);
    group->setInt("Usage Profile", application->isUsageProfileEnabled() ? 1 : 0);
}

// ---- hooks --------------------------------------------------------------------------------

void GApplication::recordUsage(const char*, const char*, int32) {}

void GApplication::knobModeChanged(int32) {}

void GApplication::setAttachment(CmObject* object) { attachment = cmRetained(object); }
