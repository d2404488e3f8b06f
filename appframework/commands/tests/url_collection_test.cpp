// The list of a URL collection, its reading from XML, and the favourites
// pool's shut-down routine.
#include "commands/gfavoritespool.h"

#include "base/cmowned.h"
#include "base/fattributes.h"
#include "services/fstartuplist.h"
#include "services/fterminator.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

TEST(UrlCollection, EntriesByIndex) {
    GUrlCollection collection;
    auto* first = new GUrlEntry;
    first->setFlags(4);
    collection.addEntry(first);
    collection.addEntry(new GUrlEntry);
    collection.addEntry(nullptr);

    ASSERT_EQ(collection.count(), 2);
    EXPECT_EQ(collection.entryAt(0), first);
    EXPECT_EQ(first->getFlags(), 4u | GUrlEntry::kAddedEntry);
    EXPECT_EQ(collection.entryAt(1)->getFlags(), GUrlEntry::kAddedEntry);
    EXPECT_EQ(collection.entryAt(-1), nullptr);
    EXPECT_EQ(collection.entryAt(collection.count()), nullptr);

    CmOwned<GUrlCollection> copy(collection.clone());
    ASSERT_EQ(copy->count(), 2);
    EXPECT_NE(copy->entryAt(0), first);
    EXPECT_EQ(copy->entryAt(0)->getFlags(), first->getFlags());
}

// A collection that shows what it was restored from.
class RecordingCollection : public GUrlCollection {
public:
    bool restoreAttributes(FAttributes* attributes) override {
        const char* text = attributes->getString("Title");
        title = text ? text : "";
        return answer;
    }

    std::string title;
    bool answer = true;
};

FMemoryStream* streamOf(const char* text) {
    auto* stream = new FMemoryStream;
    stream->writeRaw(text, int64(std::strlen(text)));
    stream->rewind();
    return stream;
}

TEST(UrlCollection, LoadsFromAnXmlDocument) {
    const char* document = "<Links>\r   <string name=\"Title\" value=\"Home\"/>\r</Links>\r";
    RecordingCollection collection;
    CmOwned<FMemoryStream> stream(streamOf(document));
    EXPECT_TRUE(collection.loadXml(stream.get(), "Links"));
    EXPECT_EQ(collection.title, "Home");

    // The restore's answer is the result.
    collection.answer = false;
    stream.reset(streamOf(document));
    EXPECT_FALSE(collection.loadXml(stream.get(), "Links"));

    // Another document element: nothing is restored.
    collection.title.clear();
    collection.answer = true;
    stream.reset(streamOf(document));
    EXPECT_FALSE(collection.loadXml(stream.get(), "Favorites"));
    EXPECT_EQ(collection.title, "");
    EXPECT_FALSE(collection.loadXml(nullptr, "Links"));
}

// Looked at before any test runs: a test that ends an event controller runs
// the shut-down routines and empties their list.
class TerminatorCheck : public testing::Environment {
public:
    void SetUp() override {
        const auto& terminators = FStartupList<FTerminator>::get();
        listed = std::any_of(terminators.begin(), terminators.end(), [](const FTerminator* record) {
            return std::strcmp(record->name, "GFavoritesPool") == 0 && record->routine == &GFavoritesPool::terminate;
        });
    }
    static inline bool listed = false;
};

[[maybe_unused]] testing::Environment* const terminatorCheck = testing::AddGlobalTestEnvironment(new TerminatorCheck);

TEST(FavoritesPool, TheShutDownRoutineLetsThePoolGo) {
    EXPECT_TRUE(TerminatorCheck::listed);

    EXPECT_TRUE(GFavoritesPool::terminate());  // nothing to let go
    GFavoritesPool* pool = GFavoritesPool::instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(GFavoritesPool::instance(), pool);
    EXPECT_TRUE(pool->isTypeOf("GUrlCollection"));
    pool->addEntry(new GUrlEntry);
    EXPECT_TRUE(GFavoritesPool::terminate());
    EXPECT_EQ(GFavoritesPool::instance()->count(), 0);
    EXPECT_TRUE(GFavoritesPool::terminate());
}

}  // namespace
