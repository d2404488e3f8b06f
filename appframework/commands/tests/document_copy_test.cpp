// Models and documents: names, copies, the path a copy shares, and the
// application's list of open documents.
#include "commands/gapplication.h"
#include "commands/gdocument.h"

#include "base/classregistry.h"

#include <gtest/gtest.h>

namespace {

// A path that counts its releases and tells when it is gone.
class WatchedPath : public FNPath {
public:
    WatchedPath(int32& releases, bool& gone) : FNPath("/tmp/song.lmp", kFile), releases(releases), gone(gone) {}
    ~WatchedPath() override { gone = true; }

    int32 release() override {
        ++releases;
        return FNPath::release();
    }

private:
    int32& releases;
    bool& gone;
};

TEST(Model, CopiesKeepTheName) {
    CmOwned<GModel> model(new GModel("Mixer"));
    CmOwned<GModel> copy(model->clone());
    EXPECT_STREQ(copy->getName().text(), "Mixer");
    EXPECT_TRUE(copy->isExactType("GModel"));
    EXPECT_FALSE(copy->isModified());

    CmOwned<CmObject> made(FClassRegistry::instance().createObject("GModel"));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(static_cast<GModel*>(made.get())->getName().text(), "");
}

TEST(Document, Identity) {
    CmOwned<CmObject> made(FClassRegistry::instance().createObject("GDocument"));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getClassName(), "GDocument");
    EXPECT_TRUE(made->isTypeOf("GModel"));
    EXPECT_TRUE(made->isTypeOf("CmObject"));
    EXPECT_FALSE(made->isExactType("GModel"));
    EXPECT_EQ(made->getClassRecord(), FClassRegistry::instance().findClass("GDocument"));
    EXPECT_EQ(made->getClassRecord()->getParent(), FClassRegistry::instance().findClass("GModel"));
}

TEST(Document, ACopySharesThePathAndReleasesItOnce) {
    int32 releases = 0;
    bool gone = false;
    auto* path = new WatchedPath(releases, gone);
    auto* document = new GDocument;
    document->setPath(path);
    path->release();  // the document holds the only reference now
    document->setModified();

    GDocument* copy = document->clone();
    EXPECT_EQ(copy->getPath(), path);
    EXPECT_TRUE(copy->isModified());
    EXPECT_EQ(path->getRefCount(), 2);
    releases = 0;

    document->release();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(gone);
    copy->release();
    EXPECT_EQ(releases, 2);
    EXPECT_TRUE(gone);
}

TEST(Document, SettingTheHeldPathAgainKeepsOneReference) {
    CmOwned<FNPath> path(new FNPath("/tmp/a.lmp", FPath::kFile));
    GDocument document;
    document.setPath(path.get());
    document.setPath(path.get());
    EXPECT_EQ(path->getRefCount(), 2);
    document.setPath(nullptr);
    EXPECT_EQ(path->getRefCount(), 1);
    EXPECT_EQ(document.getPath(), nullptr);
}

TEST(Document, JoinsTheApplicationsListWhileItExists) {
    auto* early = new GDocument;  // before the application object
    {
        GApplication application;
        EXPECT_EQ(GApplication::getInstance(), &application);
        EXPECT_EQ(application.getDocuments().count(), 0);

        auto* document = new GDocument;
        EXPECT_EQ(application.getDocuments().count(), 1);
        EXPECT_TRUE(application.getDocuments().contains(document));
        // Copies stay out of the list.
        GDocument* copy = document->clone();
        EXPECT_EQ(application.getDocuments().count(), 1);
        copy->release();
        EXPECT_EQ(application.getDocuments().count(), 1);
        document->release();
        EXPECT_EQ(application.getDocuments().count(), 0);
        // The list does not own: the document went with its last reference.

        early->release();
        EXPECT_EQ(application.getDocuments().count(), 0);
        early = new GDocument;
        EXPECT_EQ(application.getDocuments().count(), 1);
    }
    EXPECT_EQ(GApplication::getInstance(), nullptr);
    early->release();  // leaves no list behind it
}

}  // namespace
