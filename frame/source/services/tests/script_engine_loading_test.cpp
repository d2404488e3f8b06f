// Loading the outside script engine: created by its component name on the
// first request for a context, initialised with the host context, kept in the
// engine list, and tried again after a failure. Without one, no context.
#include "services/tests/countedforeign.h"
#include "services/tests/fakescriptengine.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptEngineLoading, WithoutAnEngineThereIsNoContext) {
    IScriptEngineSource* previous = FLoadedEngine::setSource(nullptr);
    FLoadedEngineList engines;
    EXPECT_EQ(FLoadedEngine::getContext(engines), nullptr);
    EXPECT_TRUE(engines.isEmpty());
    FLoadedEngine::setSource(previous);

    FakeEngineSource source;
    source.offersComponent = false;
    EXPECT_EQ(FLoadedEngine::getContext(engines), nullptr);
    EXPECT_EQ(source.requestedNames, std::vector<std::string>{"ScriptEngine"});
}

TEST(ScriptEngineLoading, LoadsTheEngineOnceAndHandsOutContexts) {
    FakeEngineContext context;
    CountedForeign hostContext;
    FakeEngineSource source;
    source.context = &context;
    source.hostContext = &hostContext;
    {
        FLoadedEngineList engines;
        Orvanta::IScriptEngineContext* first = FLoadedEngine::getContext(engines);
        Orvanta::IScriptEngineContext* second = FLoadedEngine::getContext(engines);
        EXPECT_EQ(first, &context);
        EXPECT_EQ(second, &context);
        EXPECT_EQ(context.references, 3);
        EXPECT_EQ(engines.size(), 1);
        EXPECT_EQ(source.requestedNames.size(), 1u);
        EXPECT_EQ(source.lastComponent->initializedWith, &hostContext);
        first->release();
        second->release();
        EXPECT_EQ(source.destroyed, 0);
    }
    // The list owns the engine and releases the component with it.
    EXPECT_EQ(source.destroyed, 1);
}

TEST(ScriptEngineLoading, AFailedInitialisationIsTriedAgainNextTime) {
    FakeEngineContext context;
    FakeEngineSource source;
    source.context = &context;
    source.initializeResults = {kResultFalse};
    FLoadedEngineList engines;
    EXPECT_EQ(FLoadedEngine::getContext(engines), nullptr);
    EXPECT_TRUE(engines.isEmpty());
    EXPECT_EQ(source.destroyed, 1);

    Orvanta::IScriptEngineContext* retried = FLoadedEngine::getContext(engines);
    EXPECT_EQ(retried, &context);
    EXPECT_EQ(source.requestedNames.size(), 2u);
    retried->release();
}

TEST(ScriptEngineLoading, AComponentWithoutTheEngineInterfaceIsReleased) {
    FakeEngineSource source;
    source.offersEngine = false;
    FLoadedEngineList engines;
    EXPECT_EQ(FLoadedEngine::getContext(engines), nullptr);
    EXPECT_EQ(source.destroyed, 1);
    EXPECT_TRUE(engines.isEmpty());
}

TEST(ScriptEngineLoading, AnEngineThatMakesNoContextStaysLoaded) {
    FakeEngineSource source;
    FLoadedEngineList engines;
    EXPECT_EQ(FLoadedEngine::getContext(engines), nullptr);
    EXPECT_EQ(engines.size(), 1);
    EXPECT_EQ(source.destroyed, 0);
}

TEST(ScriptEngineLoading, TheFirstListIsTheGlobalOneWhileItLives) {
    EXPECT_EQ(FLoadedEngineList::getGlobal(), nullptr);
    auto* first = new FLoadedEngineList;
    {
        FLoadedEngineList second;
        EXPECT_EQ(FLoadedEngineList::getGlobal(), first);
    }
    EXPECT_EQ(FLoadedEngineList::getGlobal(), first);
    first->release();
    EXPECT_EQ(FLoadedEngineList::getGlobal(), nullptr);
}

}  // namespace
