// A model's name in the binary and the attribute form.
#include "commands/gmodel.h"

#include "base/cmowned.h"
#include "base/fattributes.h"
#include "storage/fmemorystream.h"
#include "storage/fsimplearchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ModelName, BinaryFormIsACountedText) {
    // The empty name has no text block: its count is 0.
    for (const char* name : {"Mixer", "", "Ünïcode ∞"}) {
        SCOPED_TRACE(name);
        CmOwned<GModel> model(new GModel(name));
        FMemoryStream stream;
        {
            FSimpleArchive archive(&stream, true);
            ASSERT_TRUE(model->write(&archive));
        }
        const int32 count = *name ? int32(std::strlen(name)) + 1 : 0;
        ASSERT_EQ(stream.getSize(), 4 + count);
        int32 stored = 0;
        std::memcpy(&stored, stream.getData(), 4);
        EXPECT_TRUE(stored == count || __builtin_bswap32(uint32(stored)) == uint32(count));
        EXPECT_EQ(std::string(stream.getData() + 4, size_t(count)), std::string(name, size_t(count)));

        stream.seek(0, FStream::kSeekSet);
        CmOwned<GModel> back(new GModel("old"));
        FSimpleArchive reader(&stream, false);
        EXPECT_TRUE(back->read(&reader));
        EXPECT_STREQ(back->getName().text(), name);
    }
}

TEST(ModelName, ATruncatedRecordKeepsTheName) {
    const unsigned char bytes[] = {0, 0, 0, 9, 'a', 'b'};
    FMemoryStream stream(const_cast<unsigned char*>(bytes), int32(sizeof bytes));
    FSimpleArchive reader(&stream, false);
    CmOwned<GModel> model(new GModel("kept"));
    EXPECT_FALSE(model->read(&reader));
    EXPECT_STREQ(model->getName().text(), "kept");
}

TEST(ModelName, AttributeForm) {
    CmOwned<GModel> model(new GModel);
    model->setName("Track 1");
    CmOwned<FAttributes> attributes(new FAttributes);
    ASSERT_TRUE(model->storeAttributes(attributes.get()));
    EXPECT_STREQ(attributes->getString(GModel::kNameKey), "Track 1");
    CmOwned<GModel> back(new GModel("old"));
    EXPECT_TRUE(back->restoreAttributes(attributes.get()));
    EXPECT_STREQ(back->getName().text(), "Track 1");

    CmOwned<FAttributes> empty(new FAttributes);
    EXPECT_FALSE(back->restoreAttributes(empty.get()));
    EXPECT_STREQ(back->getName().text(), "Track 1");
    EXPECT_EQ(back->createEditor(0), nullptr);
    EXPECT_EQ(back->getIcon(), nullptr);
}

}  // namespace
