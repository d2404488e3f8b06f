// Native paths stored in and restored from attribute lists.
#include "base/fattributes.h"
#include "files/fnpath.h"

#include <gtest/gtest.h>

namespace {

TEST(NativePathAttributeForm, StoresWhatIsSet) {
    FNPath path("/Audio/Takes/a.wav", FPath::kFile);
    path.setFileType(FFileType("Wave File", "WAVE", "wav", "wav", nullptr, nullptr));
    FAttributes attributes;
    ASSERT_TRUE(path.storeAttributes(&attributes));
    EXPECT_STREQ(attributes.getString("Name"), "a.wav");
    EXPECT_STREQ(attributes.getString("Path"), "/Audio/Takes/");
    EXPECT_FALSE(attributes.contains("Type"));
    EXPECT_EQ(attributes.intValue("PathType"), 2);
    FAttributes* type = attributes.getAttributes("FileType");
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->getString("DosType"), "wav");

    FNPath restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_TRUE(restored.isEqual(&path));
    EXPECT_EQ(restored.getFileTypeAsSet().getMacType(), 0x57415645u);
}

TEST(NativePathAttributeForm, FoldersStoreTheirKindButNoType) {
    FNPath folder("/Audio/Takes", FPath::kFolder);
    folder.setFileType(FFileType("Folder", "fold", nullptr, nullptr, nullptr, nullptr));
    FAttributes attributes;
    folder.storeAttributes(&attributes);
    EXPECT_EQ(attributes.intValue("Type"), FPath::kFolder);
    EXPECT_FALSE(attributes.contains("FileType"));

    FNPath restored;
    restored.restoreAttributes(&attributes);
    EXPECT_TRUE(restored.isFolder());
    EXPECT_TRUE(restored.isEqual(&folder));
}

TEST(NativePathAttributeForm, OlderListsUseBackslashes) {
    const struct {
        bool withPathType;
        int64 pathType;
        const char* folder;
    } cases[] = {
        {true, 1, "C:/Audio/"},
        {false, 0, "C:/Audio/"},
        {true, 2, "C:\\Audio\\/"},  // a plain character on Linux
    };
    for (const auto& c : cases) {
        FAttributes attributes;
        attributes.setString("Name", "a.wav");
        attributes.setString("Path", "C:\\Audio\\");
        if (c.withPathType) attributes.setInt("PathType", c.pathType);
        FNPath path;
        ASSERT_TRUE(path.restoreAttributes(&attributes));
        EXPECT_STREQ(path.getFolderString().text(), c.folder) << c.pathType;
        EXPECT_STREQ(path.getName().text(), "a.wav");
    }
}

TEST(NativePathAttributeForm, MissingNameLeavesThePath) {
    FAttributes attributes;
    attributes.setString("Path", "/elsewhere/");
    FNPath path("/kept/a.wav", FPath::kFile);
    EXPECT_TRUE(path.restoreAttributes(&attributes));
    EXPECT_STREQ(path.getFolderString().text(), "/kept/");
    EXPECT_FALSE(path.restoreAttributes(nullptr));
    EXPECT_FALSE(path.storeAttributes(nullptr));
}

TEST(NativePathAttributeForm, FolderTextGetsItsSeparator) {
    FAttributes attributes;
    attributes.setString("Name", "a.wav");
    attributes.setString("Path", "/Audio");
    attributes.setInt("PathType", 2);
    FNPath path;
    path.restoreAttributes(&attributes);
    EXPECT_STREQ(path.getFolderString().text(), "/Audio/");
}

}  // namespace
