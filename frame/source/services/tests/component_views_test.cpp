// View components: which view is built for an object, counted and named by
// kind, with views of the object's own class first.
#include "base/cmstring.h"
#include "services/fcomponentregistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ViewEvent : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(ViewEvent, CmObject)
};
class ViewNote : public ViewEvent {
    CM_DECLARE_CLASS_NO_RECORD(ViewNote, ViewEvent)
};

CmObject* exactView(CmObject*, CmObject*) { return new CmString("exact"); }
CmObject* baseView(CmObject*, CmObject*) { return new CmString("base"); }
CmObject* noView(CmObject*, CmObject*) { return nullptr; }
CmObject* contextView(CmObject*, CmObject* context) {
    context->addRef();
    return context;
}

// The text of the view made, "" for none.
std::string made(FComponentRegistry& registry, CmObject* object, const char* kind, int32 index) {
    CmObject* view = registry.createView(object, nullptr, kind, index);
    if (!view) return "";
    std::string text = static_cast<CmString*>(view)->text();
    view->release();
    return text;
}

TEST(ComponentViews, ExactClassComesFirstWhateverTheOrder) {
    FComponentRegistry registry;
    registry.registerViewComponent("ViewEvent", "Inspector View", "Event Inspector", &baseView);
    registry.registerViewComponent("ViewNote", "Inspector View", "Note Inspector", &exactView);
    ViewNote note;
    EXPECT_EQ(made(registry, &note, "Inspector View", 0), "exact");
    EXPECT_EQ(registry.countViews(&note, "Inspector View"), 2);
    EXPECT_STREQ(registry.getViewName(&note, "Inspector View", 0), "Event Inspector");
    EXPECT_STREQ(registry.getViewName(&note, "Inspector View", 1), "Note Inspector");
    EXPECT_EQ(registry.getViewName(&note, "Inspector View", 2), nullptr);
    EXPECT_EQ(registry.countViews(&note, "Editor Window"), 0);

    ViewEvent event;
    EXPECT_EQ(made(registry, &event, "Inspector View", 0), "base");
    EXPECT_EQ(registry.countViews(&event, "Inspector View"), 1);
}

// A view of the exact class that builds nothing ends the first pass without
// counting; the second pass starts at the same index, so whichever view of
// the kind comes first in registration order decides.
TEST(ComponentViews, AnExactViewThatBuildsNothingIsMetAgainInTheSecondPass) {
    struct Case {
        bool exactFirst;
        const char* expected;
    };
    for (const Case c : {Case{true, ""}, Case{false, "base"}}) {
        FComponentRegistry registry;
        if (c.exactFirst) registry.registerViewComponent("ViewNote", "Setup", "Refusing", &noView);
        registry.registerViewComponent("ViewEvent", "Setup", "Base", &baseView);
        if (!c.exactFirst) registry.registerViewComponent("ViewNote", "Setup", "Refusing", &noView);
        ViewNote note;
        EXPECT_EQ(made(registry, &note, "Setup", 0), c.expected) << (c.exactFirst ? "exact first" : "base first");
        // Index 1: the first pass counted the refusing view, the second
        // pass's first entry is used.
        EXPECT_EQ(made(registry, &note, "Setup", 1), c.exactFirst ? "" : "base");
    }
}

// Index 1 with one exact and one base view: the second pass counts on from
// the first, so its first entry fitting the object is used.
TEST(ComponentViews, IndexesCountOnAcrossBothPasses) {
    FComponentRegistry registry;
    registry.registerViewComponent("ViewNote", "Setup", "Exact", &exactView);
    registry.registerViewComponent("ViewEvent", "Setup", "Base", &baseView);
    ViewNote note;
    EXPECT_EQ(made(registry, &note, "Setup", 1), "exact");
    EXPECT_EQ(made(registry, &note, "Setup", 2), "base");
    EXPECT_EQ(made(registry, &note, "Setup", 3), "");
    EXPECT_EQ(registry.createView(nullptr, nullptr, "Setup", 0), nullptr);
}

TEST(ComponentViews, CreateFunctionGetsTheContext) {
    FComponentRegistry registry;
    registry.registerViewComponent("ViewEvent", "SyncDialog", "Sync", &contextView);
    ViewEvent event;
    CmString context("context");
    CmObject* view = registry.createView(&event, &context, "SyncDialog", 0);
    EXPECT_EQ(view, &context);
    if (view) view->release();
}

}  // namespace
