// The application object: action-processor routing, the File and Edit
// command table, opening and saving document files (safely), and the
// default keys of its commands.
#include "base/fmessenger.h"
#include "commands/gaction.h"
#include "commands/gactionprocessor.h"
#include "commands/gapplication.h"
#include "commands/gcommandmanager.h"
#include "commands/gdocument.h"
#include "files/ufileselector.h"
#include "platform/testkit/scratchfolder.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "platform/testkit/scriptedalert.h"
#include "storage/fmemorystream.h"
#include "storage/fsimplearchive.h"
#include "storage/fstream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A document with one number as content; it can be told to fail writing.
class NumberDocument : public GDocument {
    CM_DECLARE_CLASS(NumberDocument, GDocument)

public:
    NumberDocument() { ++made; }
    NumberDocument(const NumberDocument& other) : GDocument(other), number(other.number) { ++made; }
    bool write(FArchive* archive) const override {
        return !failWriting && GDocument::write(archive) && archive->getStream()->writeInt32(number);
    }
    bool read(FArchive* archive) override {
        return GDocument::read(archive) && archive->getStream()->readInt32(number);
    }

    int32 number = 0;
    bool failWriting = false;
    static inline int32 made = 0;
};

// Any other persistent class: a file must not make it exist.
class Intruder : public CmObject {
    CM_DECLARE_CLASS(Intruder, CmObject)

public:
    Intruder() { ++made; }
    Intruder(const Intruder& other) : CmObject(other) { ++made; }
    static inline int32 made = 0;
};

CM_DEFINE_CLASS(NumberDocument)
CM_DEFINE_CLASS(Intruder)

// Answers every file dialog with one path, or cancels.
class ChosenFile : public IFileSelectorPresenter {
public:
    explicit ChosenFile(std::string path) : path(std::move(path)), previous(UFileSelector::setPresenter(this)) {}
    ~ChosenFile() override { UFileSelector::setPresenter(previous); }
    int32 present(UFileSelector& selector) override {
        ++asked;
        if (path.empty()) return 0;
        CmOwned<FNPath> chosen(new FNPath(path.c_str(), FPath::kFile));
        selector.addChosen(chosen.get());
        return 1;
    }
    std::string path;
    int32 asked = 0;
    IFileSelectorPresenter* previous;
};

class TestApplication : public GApplication {
public:
    void runStartupAction() override { ++startupActions; }
    int32 startupActions = 0;
    GDocument* getActiveDocument() override { return active; }
    void updateEditMenus() override { ++menuUpdates; }
    GDocument* active = nullptr;
    int32 menuUpdates = 0;
};

std::string contentOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Application : public ::testing::Test {
protected:
    int32 ask(const char* messageId, const char* category, const char* name) {
        GAction action(category, name);
        FMessage message(messageId);
        message.putObject("Action", &action, FMessage::kReferTo);
        return application.receiveMessage(&message);
    }
    int32 can(const char* category, const char* name) { return ask("CanInterpret", category, name); }
    int32 perform(const char* category, const char* name) { return ask("Interpret", category, name); }
    CmOwned<FNPath> pathOf(const std::string& name) {
        return CmOwned<FNPath>(new FNPath((scratch / name).c_str(), FPath::kFile));
    }
    // A saved document file holding number.
    std::string savedFile(const std::string& name, int32 number) {
        CmOwned<NumberDocument> document(new NumberDocument);
        document->number = number;
        CmOwned<FNPath> path = pathOf(name);
        EXPECT_TRUE(application.saveDocument(document.get(), path.get()));
        return scratch / name;
    }

    TestApplication application;
    ScratchFolder scratch;
};

TEST_F(Application, RoutesUndoToTheCurrentProcessor) {
    GActionProcessorBase* defaultProcessor = application.getActionProcessor();
    ASSERT_NE(defaultProcessor, nullptr);
    EXPECT_EQ(application.getCurrentProcessor(), defaultProcessor);
    CmOwned<GActionProcessor> document(new GActionProcessor);
    CmOwned<GActionProcessor> editor(new GActionProcessor);

    application.setDocumentActionProcessor(document.get());
    EXPECT_EQ(application.getCurrentProcessor(), document.get());
    application.setActionProcessor(editor.get());
    EXPECT_EQ(application.getCurrentProcessor(), editor.get());
    application.setDocumentActionProcessor(nullptr);  // the editor's stays current
    EXPECT_EQ(application.getCurrentProcessor(), editor.get());
    application.setDocumentActionProcessor(document.get());
    application.setActionProcessor(nullptr);
    EXPECT_EQ(application.getCurrentProcessor(), document.get());
    application.setDocumentActionProcessor(nullptr);
    EXPECT_EQ(application.getCurrentProcessor(), defaultProcessor);

    // Many changes in one pass refresh the menus once.
    FMessenger::instance()->dispatchPostedMessages();
    EXPECT_EQ(application.menuUpdates, 1);

    application.setActionProcessor(editor.get());
    editor.reset();  // a processor that goes is no longer current
    EXPECT_EQ(application.getCurrentProcessor(), defaultProcessor);
}

TEST_F(Application, CommandTable) {
    CmOwned<NumberDocument> document(new NumberDocument);
    struct Case {
        const char* category;
        const char* name;
        int32 withoutDocument;
        int32 unmodified;
        int32 modified;
    };
    const Case cases[] = {
        {"File", "New", 1, 1, 1},          {"File", "Open", 1, 1, 1},
        {"File", "Close", -1, -1, -1},     {"File", "Save", -1, -1, 1},
        {"File", "Save New Version", -1, -1, 1}, {"File", "Save As", -1, 1, 1},
        {"File", "Revert", -1, -1, -1},    {"File", "Preferences", 1, 1, 1},
        {"File", "Key Commands", 1, 1, 1}, {"File", "Quit", 1, 1, 1},
        {"Edit", "Undo", 1, 1, 1},         {"Edit", "Redo", 1, 1, 1},
        {"Edit", "Cut", 0, 0, 0},
    };
    for (const Case& c : cases) {
        application.active = nullptr;
        EXPECT_EQ(can(c.category, c.name), c.withoutDocument) << c.name;
        application.active = document.get();
        document->clearModified();
        EXPECT_EQ(can(c.category, c.name), c.unmodified) << c.name;
        document->setModified();
        EXPECT_EQ(can(c.category, c.name), c.modified) << c.name;
    }
    document->setPath(pathOf("a.doc").get());
    EXPECT_EQ(can("File", "Revert"), 1);
}

TEST_F(Application, SavingSwapsInANewFileAndAFailedSaveKeepsTheOldOne) {
    std::string file = savedFile("song.doc", 7);
    std::string before = contentOf(file);
    ASSERT_FALSE(before.empty());

    CmOwned<NumberDocument> document(new NumberDocument);
    document->setPath(pathOf("song.doc").get());
    document->number = 8;
    document->failWriting = true;
    document->setModified();
    EXPECT_FALSE(application.saveDocument(document.get(), nullptr));
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(contentOf(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);

    document->failWriting = false;
    EXPECT_TRUE(application.saveDocument(document.get(), nullptr));
    EXPECT_FALSE(document->isModified());
    EXPECT_NE(contentOf(file), before);
}

TEST_F(Application, OpeningReadsOnlyDocumentsAndTellsWhyNot) {
    std::string file = savedFile("song.doc", 42);
    CmOwned<FNPath> path = pathOf("song.doc");
    GDocument* opened = application.openDocument(path.get(), false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<NumberDocument*>(opened)->number, 42);
    EXPECT_TRUE(opened->getPath()->equals(*path));

    // Through the dialog an open file gives back the open document.
    ChosenFile dialog(file);
    EXPECT_EQ(application.openDocument(nullptr, false), opened);
    EXPECT_EQ(dialog.asked, 1);
    opened->release();

    // Another class at the root, a cut file: nothing is made, the user is told.
    {
        FMemoryStream stream;
        FSimpleArchive archive(&stream, true);
        CmOwned<Intruder> intruder(new Intruder);
        archive.writeObject(intruder.get());
        std::ofstream(scratch / "intruder.doc", std::ios::binary)
            << std::string(stream.getData(), std::size_t(stream.getSize()));
    }
    std::string whole = contentOf(file);
    std::ofstream(scratch / "cut.doc", std::ios::binary) << whole.substr(0, whole.size() - 2);
    int32 intrudersBefore = Intruder::made;
    for (const char* name : {"intruder.doc", "cut.doc", "missing.doc"}) {
        ScriptedAlert alert;
        int32 documentsBefore = application.getDocuments().count();
        EXPECT_EQ(application.openDocument(pathOf(name).get(), false), nullptr) << name;
        EXPECT_EQ(alert.asked.size(), 1u) << name;
        EXPECT_EQ(application.getDocuments().count(), documentsBefore) << name;
    }
    EXPECT_EQ(Intruder::made, intrudersBefore);
}

TEST_F(Application, SaveAsKeepsTheOldPathWhenTheSaveFails) {
    CmOwned<NumberDocument> document(new NumberDocument);
    document->setPath(pathOf("old.doc").get());
    document->setModified();
    application.active = document.get();
    std::ofstream(scratch / "blocker") << "a file, not a folder";
    ChosenFile dialog(scratch / "blocker/new.doc");
    EXPECT_EQ(perform("File", "Save As"), 1);
    EXPECT_TRUE(document->getPath()->equals(*pathOf("old.doc")));
    EXPECT_TRUE(document->isModified());

    dialog.path = scratch / "new.doc";
    EXPECT_EQ(perform("File", "Save As"), 1);
    EXPECT_TRUE(document->getPath()->equals(*pathOf("new.doc")));
    EXPECT_FALSE(document->isModified());
    dialog.path.clear();
    EXPECT_EQ(perform("File", "Save As"), -1);
}

TEST_F(Application, RevertAsksFirst) {
    savedFile("song.doc", 1);
    CmOwned<NumberDocument> document(new NumberDocument);
    document->setPath(pathOf("song.doc").get());
    application.active = document.get();
    int32 documentsBefore = application.getDocuments().count();
    {
        ScriptedAlert alert(2);  // Cancel
        EXPECT_EQ(perform("File", "Revert"), -1);
        ASSERT_EQ(alert.asked.size(), 1u);
        EXPECT_EQ(alert.asked[0].message, "Revert to the previously saved version?");
        EXPECT_EQ(alert.asked[0].buttons, (std::vector<std::string>{"Revert", "Cancel"}));
        EXPECT_EQ(application.getDocuments().count(), documentsBefore);
    }
    ScriptedAlert alert(1);
    EXPECT_EQ(perform("File", "Revert"), -1);
    ASSERT_EQ(application.getDocuments().count(), documentsBefore + 1);
    // The reopened document belongs to its editor; here to the test.
    application.getDocuments().at(documentsBefore)->release();
}

TEST_F(Application, PostStartupReadsTheSettingsAndSkipsTheStartupActionWithADocumentOpen) {
    FDefaults* group = FDefaultPool::instance().getGroup(GApplication::kSettingsGroup, 0, true);
    group->setInt("Auto Save Interval", 120000);
    group->setInt("Startup Action", 3);
    group->setInt("Usage Profile", 1);
    application.postStartup();
    EXPECT_EQ(application.getAutoSaveInterval(), 120000);
    EXPECT_EQ(application.getStartupAction(), 3);
    EXPECT_TRUE(application.isUsageProfileEnabled());
    EXPECT_FALSE(application.isAutoSaveOn());
    EXPECT_EQ(application.startupActions, 1);

    CmOwned<NumberDocument> open(new NumberDocument);
    application.postStartup();
    EXPECT_EQ(application.startupActions, 1);

    application.setStartupAction(4);
    GApplication::saveSettings();
    int32 stored = 0;
    EXPECT_TRUE(group->getInt("Startup Action", stored));
    EXPECT_EQ(stored, 4);
    FDefaultPool::instance().removeGroup(GApplication::kSettingsGroup, 0);
}

TEST_F(Application, DefaultKeysReachTheirCommands) {
    GApplication::registerDefaultKeyCommands();
    GCommandManager& manager = GCommandManager::instance();
    struct Case {
        UKeyCode key;
        const char* category;
        const char* name;
    };
    const Case cases[] = {{{'s', 0, UKeyCode::kCommand}, "File", "Save"},
                          {{'S', 0, UKeyCode::kCommand | UKeyCode::kShift}, "File", "Save As"},
                          {{0, 22, 0}, "Edit", "Delete"},
                          {{0, 1, 0}, "Edit", "Delete"},
                          {{0, 14, UKeyCode::kShift}, "Navigate", "Add Down"},
                          {{0, 9, 0}, "Navigate", "Bottom"}};
    for (const Case& c : cases) {
        GKeyCommand* entry = manager.findKeyCommand(c.key);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_TRUE(entry->isOf(c.category, c.name));
    }
    EXPECT_NE(manager.findCommand("File", "Revert"), nullptr);
    EXPECT_TRUE(manager.getKeyCommands("File", "Revert").empty());
    manager.removeAllCommands();
}

}  // namespace
