// The native file system and folder listings as plug-ins reach them: through
// the host classes, interface arguments and result codes.
#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "base/cmtime.h"
#include "base/ilist.h"
#include "files/fnfilesystem.h"
#include "files/fnfilesysteminterface.h"
#include "files/fnpath.h"
#include "files/ifileiterator.h"
#include "files/ifilesystem.h"
#include "files/tests/urlprotocols.h"
#include "files/ufileselector.h"
#include "platform/testkit/scratchfolder.h"
#include "storage/ffilestream.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Orvanta::IPath2;

// A time as a plug-in hands it over: its interface part.
Orvanta::FUnknown* asTime(CmTime* time) { return static_cast<Orvanta::ITime*>(time); }

// A list of interface pointers for the host classes to hand out, as the GUI layer's list does.
class TestList : public CmObject, public Orvanta::IList {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(TestList, CmObject)

public:
    ~TestList() override {
        for (Orvanta::FUnknown* element : elements) element->release();
    }
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (Orvanta::IList::iid.matches(id)) {
            addRef();
            *obj = static_cast<Orvanta::IList*>(this);
            return kResultOk;
        }
        return CmObject::queryInterface(id, obj);
    }
    CM_DELEGATE_REFCOUNT(CmObject)
    int32 count() override { return int32(elements.size()); }
    Orvanta::FUnknown* at(int32 index) override {
        return index >= 0 && index < count() ? elements[size_t(index)] : nullptr;
    }
    tresult add(Orvanta::FUnknown* element) override {
        if (!element) return kResultFalse;
        element->addRef();
        elements.push_back(element);
        return kResultOk;
    }
    tresult remove(Orvanta::FUnknown*) override { return kResultFalse; }

    std::vector<Orvanta::FUnknown*> elements;
};

// Answers every file dialog with the scripted items.
class ScriptedSelector : public IFileSelectorPresenter {
public:
    int32 present(UFileSelector& selector) override {
        kinds.push_back(selector.getKind());
        for (const std::string& item : answer)
            selector.addChosen(CmOwned<FNPath>(new FNPath(item.c_str(), FPath::kFile)).get());
        return int32(answer.size());
    }
    std::vector<std::string> answer;
    std::vector<int32> kinds;
};

std::string textOf(IPath2* path) {
    char text[1024] = {};
    path->copyFullPath(text, sizeof text);
    return text;
}

class PluginFileSystem : public ::testing::Test {
protected:
    void SetUp() override {
        registerHostClassesOnce();
        static const bool listRegistered = (FHostClasses::registerClass(Orvanta::IList::iid.toTUID(),
                                                                         []() -> Orvanta::FUnknown* {
                                                                             return static_cast<Orvanta::IList*>(
                                                                                 new TestList);
                                                                         }),
                                            true);
        (void)listRegistered;
        Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IFileSystem2::iid.toTUID());
        ASSERT_NE(made, nullptr);
        files = static_cast<Orvanta::IFileSystem2*>(made);
        previousSelector = UFileSelector::setPresenter(&selector);
    }
    void TearDown() override {
        UFileSelector::setPresenter(previousSelector);
        if (files) files->release();
    }

    IPath2* path(const std::string& text, uint16 kind = FPath::kFile) {
        paths.emplace_back(new FNPath(text.c_str(), kind));
        return paths.back()->getPathInterface();
    }

    ScratchFolder temp;
    ScriptedSelector selector;
    IFileSelectorPresenter* previousSelector = nullptr;
    Orvanta::IFileSystem2* files = nullptr;
    std::vector<CmOwned<FNPath>> paths;
};

TEST_F(PluginFileSystem, BothIdentifiersAnswerTheNativeFileSystem) {
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(files->queryInterface(Orvanta::IFileSystem::iid.toTUID(), &first), kResultOk);
    ASSERT_EQ(files->queryInterface(Orvanta::IFileSystem2::iid.toTUID(), &second), kResultOk);
    EXPECT_EQ(first, second);
    static_cast<Orvanta::IFileSystem*>(first)->release();
    static_cast<Orvanta::IFileSystem*>(second)->release();
    EXPECT_EQ(cmObjectCast(files, FNFileSystem::kClassName), FNFileSystem::instance());
}

TEST_F(PluginFileSystem, PathsThatAreNotNativeAreInvalidArguments) {
    CmOwned<FPath> plain(new FPath("a.txt", "/tmp/", FPath::kFile));
    IPath2* foreign = plain->getPathInterface();
    IPath2* native = path(temp / "a.txt");
    Orvanta::IBStream* stream = nullptr;
    bool found = false;
    uint32 flags = 1;
    CmTime time;
    const std::vector<tresult> answers = {
        files->createFile(foreign, 2, &stream),  files->openStream(foreign, 0, &stream),
        files->remove(foreign),                  files->exists(foreign, &found),
        files->rename(foreign, "b"),             files->move(foreign, native, false),
        files->move(native, foreign, false),     files->folderExists(foreign),
        files->createFolder(foreign),            files->getPathFlags(foreign, &flags),
        files->getFileTime(foreign, 1, asTime(&time)), files->createFile(nullptr, 2, &stream),
        files->createFile(native, 2, nullptr),   files->rename(native, nullptr),
        files->makeValidName(nullptr),           files->getFileTime(native, 1, nullptr),
    };
    for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], Orvanta::IFileSystem::kInvalidArgument) << i;
    EXPECT_EQ(stream, nullptr);
    EXPECT_FALSE(std::filesystem::exists(temp / "a.txt"));
}

TEST_F(PluginFileSystem, CreateWriteOpenAndClose) {
    IPath2* file = path(temp / "sub/made.bin");
    Orvanta::IBStream* stream = nullptr;
    ASSERT_EQ(files->createFile(file, 2 | 32, &stream), kResultOk);
    ASSERT_NE(stream, nullptr);
    auto* fileStream = static_cast<FFileStream*>(cmObjectCast(stream, FFileStream::kClassName));
    ASSERT_NE(fileStream, nullptr);
    EXPECT_EQ(fileStream->getMode() & 32, 0) << "the unbuffered bit is not passed on";
    int32 written = 0;
    EXPECT_EQ(stream->write("abc", 3, &written), kResultOk);
    EXPECT_EQ(files->closeStream(stream), kResultOk);
    EXPECT_EQ(ScratchFolder::contents(temp / "sub/made.bin"), "abc");

    ASSERT_EQ(files->openStream(file, 0, &stream), kResultOk);
    char read[8] = {};
    int32 count = 0;
    EXPECT_EQ(stream->read(read, sizeof read, &count), kResultOk);
    EXPECT_EQ(std::string(read, size_t(count)), "abc");
    EXPECT_EQ(files->closeStream(stream), kResultOk);

    EXPECT_EQ(files->openStream(path(temp / "missing"), 0, &stream), kResultFalse);
    EXPECT_EQ(stream, nullptr);
}

TEST_F(PluginFileSystem, ExistsAnswersWithOrWithoutItsOutput) {
    temp.write("here.txt");
    bool found = false;
    EXPECT_EQ(files->exists(path(temp / "here.txt"), &found), kResultOk);
    EXPECT_TRUE(found);
    EXPECT_EQ(files->exists(path(temp / "here.txt"), nullptr), kResultOk);
    EXPECT_EQ(files->exists(path(temp / "gone.txt"), &found), kResultFalse);
    EXPECT_FALSE(found);
    EXPECT_EQ(files->exists(path(temp / "gone.txt"), nullptr), kResultFalse);
}

TEST_F(PluginFileSystem, RemovingAFolderRemovesWhatItHolds) {
    temp.write("tree/a.txt", "a");
    temp.write("tree/deep/b.txt", "b");
    EXPECT_EQ(files->remove(path(temp / "tree", FPath::kFolder)), kResultOk);
    EXPECT_FALSE(std::filesystem::exists(temp / "tree"));
    temp.write("single.txt");
    EXPECT_EQ(files->remove(path(temp / "single.txt")), kResultOk);
    EXPECT_EQ(files->remove(path(temp / "single.txt")), kResultFalse);
}

TEST_F(PluginFileSystem, FoldersRenameAndMove) {
    IPath2* folder = path(temp / "new/inner", FPath::kFolder);
    EXPECT_EQ(files->folderExists(folder), kResultFalse);
    EXPECT_EQ(files->createFolder(folder), kResultOk);
    EXPECT_EQ(files->folderExists(folder), kResultOk);

    temp.write("old.txt", "x");
    EXPECT_EQ(files->rename(path(temp / "old.txt"), "renamed.txt"), kResultOk);
    EXPECT_EQ(files->move(path(temp / "renamed.txt"), path(temp / "new/moved.txt"), false), kResultOk);
    EXPECT_EQ(ScratchFolder::contents(temp / "new/moved.txt"), "x");
    EXPECT_EQ(files->move(path(temp / "renamed.txt"), path(temp / "new/again.txt"), false), kResultFalse);

    uint32 flags = 7;
    EXPECT_EQ(files->getPathFlags(folder, &flags), kResultOk);
    EXPECT_EQ(flags, 0u);
}

TEST_F(PluginFileSystem, MakeValidNameCopiesAChangedNameBack) {
    char changed[] = "a?b";
    EXPECT_EQ(files->makeValidName(changed), kResultOk);
    EXPECT_STREQ(changed, "a_b");
    char valid[] = "ab";
    EXPECT_EQ(files->makeValidName(valid), kResultFalse);
    EXPECT_STREQ(valid, "ab");
}

TEST_F(PluginFileSystem, FileTimes) {
    temp.write("timed.txt");
    CmTime modified;
    EXPECT_EQ(files->getFileTime(path(temp / "timed.txt"), 1, asTime(&modified)), kResultOk);
    EXPECT_GT(modified.getSeconds(), CmTime::kUnixEpochOffset);
    CmTime created;
    EXPECT_NE(files->getFileTime(path(temp / "timed.txt"), 0, asTime(&created)),
              Orvanta::IFileSystem::kInvalidArgument);
    EXPECT_EQ(files->getFileTime(path(temp / "timed.txt"), 2, asTime(&modified)),
              Orvanta::IFileSystem::kInvalidArgument);
    EXPECT_EQ(files->getFileTime(path(temp / "missing.txt"), 1, asTime(&modified)), kResultFalse);
    CmOwned<FNPath> notATime(new FNPath("x", FPath::kFile));
    EXPECT_EQ(files->getFileTime(path(temp / "timed.txt"), 1, notATime.get()), Orvanta::IFileSystem::kInvalidArgument);
}

TEST_F(PluginFileSystem, PathsFromUrlTexts) {
    registerUrlProtocols();
    struct Case {
        const char* text;
        const char* path;
    };
    for (const Case& c : {Case{"file:///tmp/a%20b.aif", "/tmp/a b.aif"}, Case{"file:////tmp/c.aif", "/tmp/c.aif"},
                          Case{"/tmp/plain.aif", "/tmp/plain.aif"}, Case{"name.aif", "name.aif"}}) {
        IPath2* made = nullptr;
        ASSERT_EQ(files->pathFromUrlText(c.text, &made), kResultOk) << c.text;
        EXPECT_EQ(textOf(made), c.path) << c.text;
        made->release();
    }
    IPath2* made = nullptr;
    EXPECT_EQ(files->pathFromUrlText(nullptr, &made), Orvanta::IFileSystem::kInvalidArgument);
}

TEST_F(PluginFileSystem, ChooseFileConvertsTheTypeAndAnswersCancel) {
    FileTypeRecord type{0x57415645, "wav", "Wave"};
    IPath2* chosen = nullptr;
    selector.answer = {temp / "take.wav"};
    ASSERT_EQ(files->chooseFile(false, "Open", &type, &chosen), kResultOk);
    EXPECT_EQ(textOf(chosen), temp / "take.wav");
    chosen->release();
    EXPECT_EQ(selector.kinds.back(), UFileSelector::kOpenFile);

    selector.answer = {temp / "out.wav"};
    ASSERT_EQ(files->chooseFile(true, "Save", &type, &chosen), kResultOk);
    chosen->release();
    EXPECT_EQ(selector.kinds.back(), UFileSelector::kSaveFile);

    selector.answer.clear();
    EXPECT_EQ(files->chooseFile(false, "Open", &type, &chosen), kResultFalse);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(files->chooseFile(false, "Open", &type, nullptr), Orvanta::IFileSystem::kInvalidArgument);
}

TEST_F(PluginFileSystem, ChooseFolder) {
    std::filesystem::create_directories(temp / "pick");
    selector.answer = {temp / "pick"};
    IPath2* folder = nullptr;
    ASSERT_EQ(files->chooseFolder(false, "Folder", path(temp.path(), FPath::kFolder), &folder), kResultOk);
    EXPECT_NE(textOf(folder).find("pick"), std::string::npos);
    folder->release();
    EXPECT_EQ(selector.kinds.back(), UFileSelector::kExistingFolder);
    selector.answer.clear();
    EXPECT_EQ(files->chooseFolder(true, "Folder", nullptr, &folder), kResultFalse);
}

TEST_F(PluginFileSystem, ChooseFilesHandsOutAHostList) {
    const FileTypeRecord types[] = {{0, "wav", "Wave"}, {0, "aif", "AIFF"}};
    struct Case {
        uint32 flags;
        std::vector<std::string> answer;
        int32 kind;
        int32 listed;
    };
    for (const Case& c : {Case{0, {temp / "a.wav", temp / "b.aif"}, UFileSelector::kOpenFiles, 2},
                          Case{2, {temp / "a.wav"}, UFileSelector::kOpenFile, 1},
                          Case{4, {temp / "c.wav"}, UFileSelector::kSaveFile, 1}}) {
        selector.answer = c.answer;
        Orvanta::FUnknown* result = nullptr;
        ASSERT_EQ(files->chooseFiles("Pick", const_cast<FileTypeRecord*>(types), 2, 1, nullptr, c.flags, &result),
                  kResultOk)
            << c.flags;
        EXPECT_EQ(selector.kinds.back(), c.kind);
        auto* list = static_cast<Orvanta::IList*>(result);
        ASSERT_EQ(list->count(), c.listed);
        void* first = nullptr;
        ASSERT_EQ(list->at(0)->queryInterface(IPath2::iid.toTUID(), &first), kResultOk);
        EXPECT_EQ(textOf(static_cast<IPath2*>(first)), c.answer[0]);
        static_cast<IPath2*>(first)->release();
        list->release();
    }
    selector.answer.clear();
    Orvanta::FUnknown* none = nullptr;
    EXPECT_EQ(files->chooseFiles("Pick", const_cast<FileTypeRecord*>(types), 2, 0, nullptr, 0, &none), kResultFalse);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(files->chooseFiles("Pick", nullptr, 0, 0, nullptr, 0, &none), Orvanta::IFileSystem::kInvalidArgument);
}

TEST_F(PluginFileSystem, PluginsListFoldersThroughTheIteratorInterface) {
    temp.write("list/one.txt");
    temp.write("list/two.txt");
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IFileIterator::iid.toTUID());
    ASSERT_NE(made, nullptr);
    auto* iterator = static_cast<Orvanta::IFileIterator*>(made);

    CmOwned<FPath> plain(new FPath("list", temp.path().c_str(), FPath::kFolder));
    EXPECT_EQ(iterator->init(plain->getPathInterface(), false), Orvanta::IFileSystem::kInvalidArgument);
    ASSERT_EQ(iterator->init(path(temp / "list", FPath::kFolder), false), kResultOk);
    std::set<std::string> names;
    while (IPath2* item = iterator->next()) names.insert(textOf(item));
    EXPECT_EQ(names, (std::set<std::string>{temp / "list/one.txt", temp / "list/two.txt"}));
    EXPECT_EQ(iterator->reset(), kResultOk);
    EXPECT_NE(iterator->next(), nullptr);

    void* again = nullptr;
    ASSERT_EQ(made->queryInterface(Orvanta::IFileIterator::iid.toTUID(), &again), kResultOk);
    EXPECT_EQ(again, made);
    static_cast<Orvanta::IFileIterator*>(again)->release();
    EXPECT_EQ(iterator->release(), 0);
}

}  // namespace
