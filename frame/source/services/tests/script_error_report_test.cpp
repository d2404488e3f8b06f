// Error reports of the engine reach the script context's console as one
// formatted line, written by the main loop.
#include "base/fmessenger.h"
#include "services/fscriptcontext.h"
#include "services/tests/fakescriptengine.h"
#include "services/tests/recordingconsole.h"

#include <gtest/gtest.h>

namespace {

class ScriptErrorReport : public testing::Test {
protected:
    ~ScriptErrorReport() override { scriptContext->release(); }

    // What the console shows once the main loop has delivered the report.
    std::vector<std::string> reportOf(const FScriptError* error) {
        context.fail(error);
        FMessenger::instance()->dispatchPostedMessages();
        return console.events;
    }

    FakeEngineContext context;
    RecordingConsole console;
    FScriptContext* scriptContext = new FScriptContext(&context);
};

TEST_F(ScriptErrorReport, FormatsEveryFieldOfTheRecord) {
    scriptContext->setConsole(&console);
    FScriptError error;
    error.errorNumber = 1004;
    error.offendingText = "foo";
    error.sourceName = "skin/onLoad";
    error.line = 12;
    error.message = "undefined name";
    EXPECT_EQ(reportOf(&error),
              std::vector<std::string>{"write:skin/onLoad(12): Error 1004: 'foo' undefined name\n"});
}

TEST_F(ScriptErrorReport, ErrorNumberZeroAndMissingTextsLeaveFieldsEmpty) {
    scriptContext->setConsole(&console);
    FScriptError error;
    error.offendingText = "x";
    error.line = 3;
    EXPECT_EQ(reportOf(&error), std::vector<std::string>{"write:(3): Error : 'x' \n"});
}

TEST_F(ScriptErrorReport, WithoutAConsoleNothingIsWritten) {
    FScriptError error;
    error.message = "lost";
    EXPECT_TRUE(reportOf(&error).empty());
    scriptContext->setConsole(&console);
    EXPECT_TRUE(reportOf(nullptr).empty());
}

TEST_F(ScriptErrorReport, TheContextHoldsItsConsole) {
    scriptContext->setConsole(&console);
    EXPECT_EQ(console.getRefCount(), 2);
    scriptContext->setConsole(nullptr);
    EXPECT_EQ(console.getRefCount(), 1);
    EXPECT_EQ(scriptContext->getConsole(), nullptr);
}

}  // namespace
