// The converter's filters between native paths and "file" URLs.
#include "files/urlpathfilters.h"

#include "base/cmowned.h"
#include "files/fnpath.h"
#include "files/furl.h"
#include "services/finitializer.h"
#include "services/uconverter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string fullPath(const FPath& path) {
    FString text;
    path.getFullPath(text);
    return text.text();
}

TEST(UrlPathFilter, ANativePathBecomesAFileUrl) {
    PathToUrlFilter filter;
    EXPECT_STREQ(filter.getSourceClass(), "FNPath");
    EXPECT_STREQ(filter.getTargetClass(), "FUrl");
    FNPath native("/Users/a.aif", FPath::kFile);
    ASSERT_TRUE(filter.canConvert(&native));
    CmOwned<CmObject> made(filter.convert(&native));
    ASSERT_TRUE(made && made->isTypeOf(FUrl::kClassName));
    EXPECT_EQ(fullPath(*static_cast<FUrl*>(made.get())), "file:////Users/a.aif");

    FUrl url("file:///Users/a.aif");
    FPath plain("a.aif", "/Users/", FPath::kFile);
    for (CmObject* refused : {static_cast<CmObject*>(&url), static_cast<CmObject*>(&plain), (CmObject*)nullptr}) {
        EXPECT_FALSE(filter.canConvert(refused));
        EXPECT_EQ(filter.convert(refused), nullptr);
    }
}

TEST(UrlPathFilter, AFileUrlBecomesAnUnescapedNativeFilePath) {
    UrlToPathFilter filter;
    EXPECT_STREQ(filter.getSourceClass(), "FUrl");
    EXPECT_STREQ(filter.getTargetClass(), "FNPath");
    FUrl url("file:///Users/my%20take.aif");
    ASSERT_TRUE(filter.canConvert(&url));
    CmOwned<CmObject> made(filter.convert(&url));
    ASSERT_TRUE(made && made->isExactType(FNPath::kClassName));
    EXPECT_EQ(fullPath(*static_cast<FNPath*>(made.get())), "/Users/my take.aif");
    EXPECT_TRUE(static_cast<FNPath*>(made.get())->isFile());

    FUrl web("http://h/x");
    FNPath native("/Users/a.aif", FPath::kFile);
    for (CmObject* refused : {static_cast<CmObject*>(&web), static_cast<CmObject*>(&native), (CmObject*)nullptr}) {
        EXPECT_FALSE(filter.canConvert(refused));
        EXPECT_EQ(filter.convert(refused), nullptr);
    }
}

// The start-up routines register both with the converter; they stay for the
// run, so this runs in a process of its own.
bool theConverterTurnsPathsAndUrlsIntoEachOther() {
    FInitializer::runAll();
    FNPath native("/Users/a.aif", FPath::kFile);
    CmOwned<CmObject> url(UConverter::instance().convertObject(&native, FUrl::kClassName));
    if (!url || fullPath(*static_cast<FUrl*>(url.get())) != "file:////Users/a.aif") return false;
    CmOwned<CmObject> back(UConverter::instance().convertObject(url.get(), FNPath::kClassName));
    return back && fullPath(*static_cast<FNPath*>(back.get())) == "/Users/a.aif";
}

TEST(UrlPathFilterDeathTest, BothAreRegisteredWithTheConverter) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(theConverterTurnsPathsAndUrlsIntoEachOther() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
