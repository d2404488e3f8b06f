// The application's schemes at start: each distinct default, dialog and
// system scheme gets its colours and fonts once, and none when the
// application makes no schemes.
#include "drawing/udialogscheme.h"
#include "drawing/usystemscheme.h"
#include "platform/testkit/manualclock.h"
#include "windows/uapplication.h"

#include <gtest/gtest.h>

namespace {

template <typename Base>
class Counting : public Base {
public:
    using Base::Base;
    bool initColors() override {
        ++colors;
        return Base::initColors();
    }
    bool initFonts() override {
        ++fonts;
        return Base::initFonts();
    }
    int32 colors = 0;
    int32 fonts = 0;
};

// Makes its schemes through the given function.
class SchemeApplication : public UApplication {
public:
    explicit SchemeApplication(bool (*make)()) : make(make) {}
    bool createSchemes() override { return make(); }

private:
    bool (*make)();
};

class SchemeStart : public testing::Test {
protected:
    ~SchemeStart() override { UScheme::releaseSchemes(); }
    ManualClock clock;
};

TEST_F(SchemeStart, OneObjectStoredThriceIsInitialisedOnce) {
    UApplication plain;
    EXPECT_TRUE(plain.initSchemes());
    UScheme* scheme = UScheme::defaultScheme;
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(UScheme::dialogScheme, scheme);
    EXPECT_EQ(UScheme::systemScheme, scheme);
    EXPECT_EQ(scheme->getRefCount(), 3);

    SchemeApplication counted([] {
        UScheme::releaseSchemes();
        auto* one = new Counting<UScheme>;
        UScheme::defaultScheme = UScheme::dialogScheme = UScheme::systemScheme = one;
        return true;
    });
    EXPECT_TRUE(counted.initSchemes());
    auto* one = static_cast<Counting<UScheme>*>(UScheme::defaultScheme);
    EXPECT_EQ(one->colors, 1);
    EXPECT_EQ(one->fonts, 1);
    UScheme::defaultScheme = UScheme::dialogScheme = UScheme::systemScheme = nullptr;
    one->release();
}

TEST_F(SchemeStart, DistinctSchemesAreEachInitialisedAndDelegatingOnesChangeNothing) {
    static Counting<UScheme>* main;
    static Counting<UDialogScheme>* dialog;
    static Counting<USystemScheme>* system;
    SchemeApplication application([] {
        main = new Counting<UScheme>;
        dialog = new Counting<UDialogScheme>(main);
        system = new Counting<USystemScheme>;
        UScheme::defaultScheme = main;
        UScheme::dialogScheme = dialog;
        UScheme::dialogScheme2 = new UDialogScheme(dialog);
        UScheme::systemScheme = system;
        return true;
    });
    EXPECT_TRUE(application.initSchemes());
    EXPECT_EQ(main->colors, 1);
    EXPECT_EQ(dialog->colors, 1);
    EXPECT_EQ(dialog->fonts, 1);
    EXPECT_EQ(system->colors, 1);
    EXPECT_EQ(system->fonts, 1);
    EXPECT_EQ(dialog->getColor(17).getRGB(), main->getColor(18).getRGB());
}

TEST_F(SchemeStart, ASchemeMakerThatFailsLeavesEverythingUninitialised) {
    static Counting<UScheme>* made;
    SchemeApplication application([] {
        made = new Counting<UScheme>;
        UScheme::defaultScheme = made;
        return false;
    });
    EXPECT_FALSE(application.initSchemes());
    EXPECT_EQ(made->colors, 0);
    EXPECT_EQ(made->fonts, 0);
}

}  // namespace
