#include "plugins/uplugviewobsolete.h"

#include <gtest/gtest.h>

namespace {

// A plug-in view that counts its owners.
struct CountedPlugView : Orvanta::FUnknown {
    int32 count = 1;
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++count; }
    int32 release() override { return --count; }
};

TEST(PlugViewObsolete, AnswersItsOwnIdentity) {
    auto* view = new UPlugViewObsolete(URect(0, 0, 40, 30), "editor", nullptr);
    EXPECT_STREQ(view->getClassName(), "UPlugViewObsolete");
    EXPECT_TRUE(view->isExactType("UPlugViewObsolete"));
    EXPECT_FALSE(view->isExactType("UView"));
    EXPECT_TRUE(view->isTypeOf("UView"));
    EXPECT_TRUE(view->wantsFocus());
    view->release();
}

TEST(PlugViewObsolete, TheFrameInterfaceCountsTheSameObject) {
    auto* view = new UPlugViewObsolete(URect(0, 0, 40, 30), "editor", nullptr);
    Orvanta::IPlugFrameObsolete* frame = view;
    EXPECT_EQ(frame->addRef(), 2);
    EXPECT_EQ(view->addRef(), 3);
    EXPECT_EQ(frame->release(), 2);
    EXPECT_EQ(view->release(), 1);
    EXPECT_EQ(frame->release(), 0);
}

TEST(PlugViewObsolete, ReleasesThePlugViewItTookOverOnce) {
    CountedPlugView plugView;
    auto* view = new UPlugViewObsolete(URect(0, 0, 40, 30), "editor", &plugView);
    EXPECT_EQ(view->getPlugView(), &plugView);
    EXPECT_EQ(plugView.count, 1);
    view->release();
    EXPECT_EQ(plugView.count, 0);
}

}  // namespace
