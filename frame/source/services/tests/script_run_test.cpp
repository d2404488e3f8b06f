// Compiling and running scripts through the engine context: empty sources
// never reach the engine, handles are released with their scripts, and the
// values scripts give back become variants owned by the host.
#include "base/cmstring.h"
#include "services/cmvariant.h"
#include "services/fmemoryallocatorimp.h"
#include "services/fscript.h"
#include "services/fscriptcontext.h"
#include "services/tests/fakescriptengine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ScriptRun : public testing::Test {
protected:
    ScriptRun() { context.addRef(); }  // the test's own reference, beside the script context's
    ~ScriptRun() override { scriptContext->release(); }

    FakeEngineContext context;
    FScriptContext* scriptContext = new FScriptContext(&context);
};

TEST_F(ScriptRun, EmptySourcesNeverReachTheEngine) {
    EXPECT_EQ(scriptContext->compile(nullptr, -1, "none"), 0);
    EXPECT_EQ(scriptContext->compile("", -1, "empty"), 0);
    EXPECT_EQ(scriptContext->compile("not empty", 0, "zero length"), 0);
    EXPECT_EQ(context.compileCalls, 0);
}

TEST_F(ScriptRun, CompilesTheGivenLengthOrTheWholeText) {
    EXPECT_EQ(scriptContext->compile("print(1); tail", 8, "skin/onLoad"), 7);
    EXPECT_EQ(context.compiledSource, "print(1)");
    EXPECT_EQ(context.sourceName, "skin/onLoad");
    EXPECT_EQ(scriptContext->compile("whole", -1, nullptr), 7);
    EXPECT_EQ(context.compiledSource, "whole");
    context.compileResult = kResultFalse;
    EXPECT_EQ(scriptContext->compile("broken(", -1, "x"), 0);
}

TEST_F(ScriptRun, TheContextHooksItselfInForItsLifetime) {
    EXPECT_EQ(context.hook, scriptContext);
    EXPECT_EQ(context.attached, static_cast<CmObject*>(scriptContext));
    EXPECT_EQ(context.references, 2);
    auto* other = new FScriptContext(&context);
    context.addRef();
    other->release();
    EXPECT_EQ(context.hook, nullptr);
    EXPECT_EQ(context.attached, nullptr);
    EXPECT_EQ(context.references, 2);
}

TEST_F(ScriptRun, AScriptHoldsItsContextAndReleasesItsHandle) {
    auto* script = new FScript(5, scriptContext);
    EXPECT_EQ(scriptContext->getRefCount(), 2);
    script->release();
    EXPECT_EQ(context.releasedHandles, std::vector<int32>{5});
    EXPECT_EQ(scriptContext->getRefCount(), 1);

    (new FScript(0, scriptContext))->release();
    EXPECT_EQ(context.releasedHandles.size(), 1u);
}

TEST_F(ScriptRun, RunningWithoutAResultGivesTheEngineNone) {
    FScript script(3, scriptContext);
    EXPECT_TRUE(script.run(nullptr));
    EXPECT_FALSE(context.gotResult);
    context.runResult = kResultFalse;
    EXPECT_FALSE(script.run(nullptr));
    EXPECT_EQ(context.ranHandles, (std::vector<int32>{3, 3}));
}

// The engine's answer: a text it allocates through the record's allocator.
void answerWithAllocatedText(FScriptResult& result) {
    ASSERT_EQ(result.allocator, FMemoryAllocatorImp::getInstance());
    EXPECT_EQ(result.value.type, FVariantValue::kEmpty);
    auto* text = static_cast<char*>(result.allocator->allocate(8));
    std::memcpy(text, "from js", 8);
    result.value.type = FVariantValue::kString | kScriptAllocated;
    result.value.string = text;
}

TEST_F(ScriptRun, AnEngineTextBecomesAnOwnedCopyAndIsFreed) {
    FScript script(3, scriptContext);
    context.answer = answerWithAllocatedText;
    CmVariant result;
    EXPECT_TRUE(script.run(&result));
    EXPECT_TRUE(context.gotResult);
    EXPECT_EQ(result.getType(), CmVariant::kText | CmVariant::kOwned);
    EXPECT_STREQ(result.getText(), "from js");
    // A leak of the engine's text would fail the sanitizer run.
}

TEST_F(ScriptRun, AFailedRunLeavesTheResultAloneAndStillFreesTheText) {
    FScript script(3, scriptContext);
    context.answer = answerWithAllocatedText;
    context.runResult = kResultFalse;
    CmVariant result;
    result.setInt(11);
    EXPECT_FALSE(script.run(&result));
    EXPECT_EQ(result.getInt(), 11);
}

TEST_F(ScriptRun, NumbersComeBackAsTheyAre) {
    FScript script(3, scriptContext);
    context.answer = [](FScriptResult& result) { result.value.setFloat(0.5); };
    CmVariant result;
    EXPECT_TRUE(script.run(&result));
    EXPECT_EQ(result.kind(), CmVariant::kFloat);
    EXPECT_EQ(result.getFloat(), 0.5);
}

TEST_F(ScriptRun, AnOwnedObjectPassesToTheResult) {
    FScript script(3, scriptContext);
    context.answer = [](FScriptResult& result) { result.value.setObject(new CmString("made by script"), true); };
    CmVariant result;
    EXPECT_TRUE(script.run(&result));
    EXPECT_EQ(result.getType(), CmVariant::kObject | CmVariant::kOwned);
    const auto* string = static_cast<const CmString*>(result.getObject("CmString"));
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ(string->text(), "made by script");
    EXPECT_EQ(string->getRefCount(), 1);
}

TEST(ScriptRunWithoutEngine, NothingRuns) {
    auto* scriptContext = new FScriptContext(nullptr);
    EXPECT_EQ(scriptContext->compile("x", -1, "x"), 0);
    FScript script(1, scriptContext);
    CmVariant result;
    EXPECT_FALSE(script.run(&result));
    FScript orphan(1, nullptr);
    EXPECT_FALSE(orphan.run(&result));
    scriptContext->release();
}

}  // namespace
