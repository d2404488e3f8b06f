// Opening libraries by name: bundles first, then plain shared objects, and a
// relative name only ever beside the program, never in the working folder.
#include "services/sharedlibrary.h"
#include "services/tests/componenttestsupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using componenttest::ProbeLog;

namespace {

using Answer = int (*)();

// Runs the test's body with the working folder elsewhere.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

TEST(SharedLibrary, FindsALibraryBesideTheProgram) {
    TempFolder elsewhere;
    WorkingFolder inside(elsewhere.path());
    SharedLibrary library("ProbeLibrary", true);
    ASSERT_TRUE(library.isLoaded());
    EXPECT_FALSE(library.isBundle());
    auto answer = reinterpret_cast<Answer>(library.getSymbol("probeLibraryAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library.getFirstSymbol(), reinterpret_cast<void*>(answer));
}

TEST(SharedLibrary, NeverLooksInTheWorkingFolder) {
    TempFolder planted;
    std::filesystem::copy_file(LUMORA_TEST_LIBRARY, planted / "Planted.so");
    componenttest::installBundle("Probe", planted.path());
    std::filesystem::rename(planted / "Probe.bundle", planted / "PlantedBundle.bundle");
    WorkingFolder inside(planted.path());
    for (const char* name : {"Planted", "./Planted", "PlantedBundle"}) {
        SharedLibrary library(name, true);
        EXPECT_FALSE(library.isLoaded()) << name;
    }
    SharedLibrary byPath((planted / "Planted").c_str(), true);
    EXPECT_TRUE(byPath.isLoaded());
}

TEST(SharedLibrary, OpensABundleByItsFolderName) {
    ProbeLog log;
    SharedLibrary library(componenttest::builtBundle("Probe").c_str(), false);
    ASSERT_TRUE(library.isLoaded());
    EXPECT_TRUE(library.isBundle());
    EXPECT_NE(library.getSymbol("GetPluginFactory"), nullptr);
    EXPECT_EQ(library.getFirstSymbol(), nullptr);
    // Opening runs none of the module protocol.
    EXPECT_TRUE(log.lines().empty());
}

TEST(SharedLibrary, ABundleWhoseCodeDoesNotLoadFallsThroughToThePlainLibrary) {
    TempFolder folder;
    folder.makeFolder("Broken.bundle/Contents/x86_64-linux");
    folder.makeFile("Broken.bundle/Contents/x86_64-linux/Broken.so", "not code");
    std::filesystem::copy_file(LUMORA_TEST_LIBRARY, folder / "Broken.so");
    SharedLibrary library((folder / "Broken").c_str(), true);
    ASSERT_TRUE(library.isLoaded());
    EXPECT_FALSE(library.isBundle());
}

TEST(SharedLibrary, MissingLibrariesAndSymbolsAnswerNull) {
    SharedLibrary missing("NoSuchLibrary", true);
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.getSymbol("probeLibraryAnswer"), nullptr);

    SharedLibrary library("ProbeLibrary", true);
    ASSERT_TRUE(library.isLoaded());
    EXPECT_EQ(library.getSymbol("noSuchSymbol"), nullptr);
    EXPECT_EQ(library.getSymbol("noSuchSymbol"), nullptr);
    EXPECT_EQ(library.getFirstSymbol(), nullptr);
    library.close();
    EXPECT_TRUE(library.isLoaded());
    EXPECT_EQ(library.getSymbol("probeLibraryAnswer"), nullptr);

    SharedLibrary tooLong(std::string(SharedLibrary::kMaxName, 'x').c_str(), false);
    EXPECT_FALSE(tooLong.isLoaded());
}

TEST(SharedLibrary, KnowsTheProgramsExecutable) {
    Orvanta::String path;
    ASSERT_TRUE(SharedLibrary::getExecutablePath(path));
    EXPECT_TRUE(std::filesystem::exists(path.text()));
    EXPECT_EQ(std::filesystem::path(path.text()).filename(), "frame_services_tests");
}

}  // namespace
