// The one-time import of the old binary defaults file: both magics, the
// version limit, group versions, value types, the auto-saver block, and files
// that must stay on disk because they could not be read.
#include "services/fdefaultpool.h"

#include "base/cmowned.h"
#include "base/cmstring.h"
#include "services/tests/defaultsautosaver.h"
#include "services/tests/settingshome.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class PanSaver : public ZoomSaver {
    CM_DECLARE_CLASS_NO_RECORD(PanSaver, ZoomSaver)

public:
    using ZoomSaver::ZoomSaver;
};

// Writes an old defaults file the way the program used to: numbers in the
// stream's order, strings with their byte count, objects through a binary
// object archive that starts after the header.
class OldFile {
public:
    explicit OldFile(int32 magic, int32 version = -1) {
        stream.writeInt32(magic);
        if (magic == FDefaultPool::kOldMagic2) stream.writeInt32(version);
        archive = std::make_unique<FNewArchive>(&stream, true);
    }

    OldFile& number(int32 value) {
        stream.writeInt32(value);
        return *this;
    }
    OldFile& text(const char* value) {
        Orvanta::String(value).write(*archive);
        return *this;
    }
    OldFile& group(int32 version, const char* name, int32 entries) { return number(version).text(name).number(entries); }
    OldFile& integer(const char* key, int32 value) { return text(key).number(0).number(value); }
    OldFile& real(const char* key, double value) {
        text(key).number(2);
        stream.writeDouble(value);
        return *this;
    }
    // The archive knows objects by address, so each stays alive with the file.
    OldFile& object(const char* key, int32 type, CmObject* value) {
        text(key).number(type);
        archive->writeObject(value);
        objects.emplace_back(value);
        return *this;
    }
    // The auto-saver block, an item per saver: class name, unused int32,
    // length, then the saver's bytes.
    OldFile& autoSavers(std::initializer_list<std::pair<const char*, std::string>> items) {
        FMemoryStream block;
        block.writeInt32(int32(items.size()));
        for (const auto& [className, bytes] : items) {
            Orvanta::String(className).writeToStream(block);
            block.writeInt32(0);
            block.writeInt32(int32(bytes.size()));
            block.writeRaw(bytes.data(), int64(bytes.size()));
        }
        number(int32(block.getSize()));
        stream.writeRaw(block.getData(), block.getSize());
        return *this;
    }

    std::string bytes() const { return std::string(stream.getData(), size_t(stream.getSize())); }

private:
    FMemoryStream stream;
    std::unique_ptr<FNewArchive> archive;
    std::vector<CmOwned<CmObject>> objects;
};

std::string int32Bytes(int32 value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

class OldDefaultsImport : public ::testing::Test {
protected:
    std::string put(const std::string& bytes) { return home.write("Lumora Defaults", bytes); }
    bool stillThere() const { return std::filesystem::exists(home.file("Lumora Defaults")); }

    SettingsHome home;
    FDefaultPool pool;
};

TEST_F(OldDefaultsImport, ReadsEveryKindOfValue) {
    put(OldFile(FDefaultPool::kOldMagic1)
            .number(2)
            .group(~3, "Mixer", 5)
            .integer("Width", -640)
            .real("Gain", 0.25)
            .object("Name", 3, new CmString("Main"))
            .object("Label", 1, new CmString("Object"))
            .text("Future").number(9)
            .group(0, "Paths", 1)
            .integer("Count", 1)
            .autoSavers({})
            .bytes());
    pool.getGroup("Other", 0, true)->setInt("k", 1);
    ASSERT_TRUE(pool.importOldFormat(FDefaultPool::kOldFormatVersion));
    EXPECT_FALSE(stillThere());

    FDefaults* mixer = pool.getGroup("Mixer", 3, false);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->intValue("Width"), -640);
    EXPECT_EQ(mixer->floatValue("Gain"), 0.25);
    EXPECT_STREQ(mixer->getString("Name"), "Main");
    auto* label = static_cast<CmString*>(mixer->getObject("Label", CmString::kClassName));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->text(), "Object");
    EXPECT_EQ(mixer->getString("Future"), nullptr);
    EXPECT_EQ(pool.getGroup("Paths", 0, false)->intValue("Count"), 1);
    EXPECT_EQ(pool.getGroup("Other", 0, false)->intValue("k"), 1);
}

TEST_F(OldDefaultsImport, VersionsUpToTheMaximumAreImported) {
    struct Case {
        int32 magic;
        int32 version;
        bool imported;
    };
    for (const Case& c : {Case{FDefaultPool::kOldMagic1, 0, true}, Case{FDefaultPool::kOldMagic2, 1, true},
                          Case{FDefaultPool::kOldMagic2, 2, true}, Case{FDefaultPool::kOldMagic2, 3, false},
                          Case{0x44454633, 0, false}, Case{0x31464544, 0, false}}) {
        FDefaultPool fresh;
        put(OldFile(c.magic, c.version).number(1).group(0, "G", 1).integer("k", 5).autoSavers({}).bytes());
        EXPECT_EQ(fresh.importOldFormat(2), c.imported) << std::hex << c.magic << " " << c.version;
        EXPECT_EQ(stillThere(), !c.imported);
        EXPECT_EQ(fresh.getGroup("G", 0, false) != nullptr, c.imported);
    }
}

TEST_F(OldDefaultsImport, FilesThatCannotBeReadStayUntouched) {
    const std::string whole =
        OldFile(FDefaultPool::kOldMagic1).number(1).group(0, "G", 2).integer("a", 1).integer("b", 2).autoSavers({}).bytes();
    for (const std::string& bytes : {
             whole.substr(0, whole.size() - 1),
             whole.substr(0, whole.size() - 8),
             whole.substr(0, 2),
             std::string(),
             int32Bytes(FDefaultPool::kOldMagic1) + int32Bytes(0x7FFFFFFF),
             int32Bytes(FDefaultPool::kOldMagic1) + int32Bytes(-1),
             int32Bytes(FDefaultPool::kOldMagic1) + int32Bytes(0) + int32Bytes(1000),
         }) {
        put(bytes);
        EXPECT_FALSE(pool.importOldFormat(2)) << bytes.size();
        EXPECT_EQ(TempFolder::contents(home.file("Lumora Defaults")), bytes);
        EXPECT_EQ(pool.getGroup("G", 0, false), nullptr);
    }
    std::filesystem::remove(home.file("Lumora Defaults"));
    EXPECT_FALSE(pool.importOldFormat(2));
}

TEST_F(OldDefaultsImport, AutoSaversReadTheirItemsByLength) {
    put(OldFile(FDefaultPool::kOldMagic2, 2)
            .number(0)
            .autoSavers({{"ZoomSaver", int32Bytes(5) + "more"},
                         {"Unknown", "xyz"},
                         {"PanSaver", int32Bytes(-9)}})
            .bytes());
    ZoomSaver zoom(0);
    PanSaver pan(0);
    pool.addAutoSaver(&zoom);
    pool.addAutoSaver(&pan);
    ASSERT_TRUE(pool.importOldFormat(2));
    EXPECT_FALSE(pool.save(false));
    ASSERT_TRUE(pool.restoreAutoSavers());
    EXPECT_EQ(zoom.zoom, 5);
    EXPECT_EQ(pan.zoom, -9);
}

TEST_F(OldDefaultsImport, ABadAutoSaverBlockEndsTheRestoreQuietly) {
    put(OldFile(FDefaultPool::kOldMagic1).number(0).autoSavers({{"ZoomSaver", int32Bytes(5)}}).bytes());
    ASSERT_TRUE(pool.importOldFormat(2));
    ZoomSaver zoom(1);
    pool.addAutoSaver(&zoom);
    // Blocks whose counts promise more than they hold.
    EXPECT_TRUE(pool.restoreAutoSavers());
    EXPECT_EQ(zoom.zoom, 5);
    put(OldFile(FDefaultPool::kOldMagic1).number(0).number(12).number(3).number(-1).number(1000).bytes());
    FDefaultPool second;
    ZoomSaver other(1);
    second.addAutoSaver(&other);
    ASSERT_TRUE(second.importOldFormat(2));
    EXPECT_TRUE(second.restoreAutoSavers());
    EXPECT_EQ(other.zoom, 1);
}

}  // namespace
