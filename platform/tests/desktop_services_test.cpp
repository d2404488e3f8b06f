#include "platform/files/desktop.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Argv = std::vector<std::string>;

class RecordingSpawner final : public plat::files::Spawner {
public:
    std::optional<int> run(const Argv& argv) override {
        ran.push_back(argv);
        return runStatus;
    }
    std::optional<int> launch(const Argv& argv) override {
        launched.push_back(argv);
        return launchPid;
    }
    bool isRunning(int pid) override { return pid == runningPid; }

    std::vector<Argv> ran, launched;
    std::optional<int> runStatus = 0;
    std::optional<int> launchPid = 4242;
    int runningPid = -1;
};

class DesktopServices : public ::testing::Test {
protected:
    void SetUp() override { plat::files::setSpawner(&spawner); }
    void TearDown() override { plat::files::setSpawner(nullptr); }

    ScratchFolder scratch;
    RecordingSpawner spawner;
};

TEST_F(DesktopServices, RevealAsksTheFileManagerWithAnEscapedUri) {
    const std::string file = scratch.write("it's a \"take\"; rm -rf ~.wav", "");
    ASSERT_TRUE(plat::files::revealItem(file));
    ASSERT_EQ(spawner.ran.size(), 1u);
    const Argv& call = spawner.ran[0];
    EXPECT_EQ(call.front(), "gdbus");
    EXPECT_EQ(call[call.size() - 2], "['" + plat::files::fileUri(file) + "']");
    EXPECT_EQ(call[call.size() - 2].find_first_of("\"; ", 3), std::string::npos);
    EXPECT_TRUE(spawner.launched.empty());
}

TEST_F(DesktopServices, RevealOpensTheFolderWhenNoFileManagerAnswers) {
    const std::string file = scratch.write("a.wav", "");
    for (std::optional<int> status : {std::optional<int>(1), std::optional<int>()}) {
        spawner.launched.clear();
        spawner.runStatus = status;
        ASSERT_TRUE(plat::files::revealItem(file));
        ASSERT_EQ(spawner.launched.size(), 1u);
        EXPECT_EQ(spawner.launched[0], (Argv{"xdg-open", scratch.path()}));
    }
}

TEST_F(DesktopServices, RevealOfAMissingItemStartsNothing) {
    EXPECT_FALSE(plat::files::revealItem(scratch / "missing"));
    EXPECT_TRUE(spawner.ran.empty());
    EXPECT_TRUE(spawner.launched.empty());
}

TEST_F(DesktopServices, LaunchStartsOnlyExecutableFilesAsOneArgument) {
    const std::string program = scratch.write("my tool; echo", "");
    EXPECT_FALSE(plat::files::launchApplication(program).has_value());
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    EXPECT_EQ(plat::files::launchApplication(program), 4242);
    ASSERT_EQ(spawner.launched.size(), 1u);
    EXPECT_EQ(spawner.launched[0], Argv{program});
    EXPECT_FALSE(plat::files::launchApplication(scratch.path()).has_value());
    EXPECT_FALSE(plat::files::launchApplication(scratch / "missing").has_value());
}

TEST(SystemSpawner, AProgramThatCannotBeFoundIsNotStarted) {
    plat::files::Spawner& real = plat::files::spawner();
    EXPECT_FALSE(real.run({"/nonexistent/lumora-test-program"}).has_value());
    EXPECT_FALSE(real.launch({"/nonexistent/lumora-test-program"}).has_value());
    EXPECT_FALSE(real.run({}).has_value());
}

}  // namespace
