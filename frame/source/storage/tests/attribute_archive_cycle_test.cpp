// Placeholders of the attribute archives never hold themselves: a reference
// that would close a cycle (definition, its attributes, a reference back to
// the definition, directly or through other definitions) stays without
// target, so that everything read is freed with the list it was read into.
#include "base/fxmlobject.h"
#include "storage/fbinarchive.h"
#include "storage/fmemorystream.h"
#include "storage/fxmlarchive.h"
#include "storage/tests/archivetestobjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool readXml(const std::string& document, FAttributes& into) {
    FMemoryStream stream;
    stream.writeRaw(document.data(), int64(document.size()));
    stream.rewind();
    return FXmlArchive(&stream, false).read("Doc", &into);
}

// The target of the reference stored under key, without making anything.
FXmlObject* targetOf(const FAttributes* list, const char* key) {
    const auto* entry = list ? list->getEntries().find(key) : nullptr;
    auto* reference = entry ? static_cast<FXmlReference*>(entry->getObject()) : nullptr;
    return reference ? reference->getTarget() : nullptr;
}

TEST(AttributeArchiveCycles, AReferenceClosingACycleStaysWithoutTarget) {
    struct Case {
        const char* what;
        std::string body;
        const char* holder;  // key of the definition whose attributes hold "ref"
        bool resolved;
    };
    const Case cases[] = {
        {"to itself", R"(<obj name="a" class="ArchiveTestShape" ID="1"><obj name="ref" ID="1"/></obj>)", "a", false},
        {"to the definition around it",
         R"(<obj name="a" class="ArchiveTestShape" ID="1">)"
         R"(<obj name="b" class="ArchiveTestShape" ID="2"><obj name="ref" ID="1"/></obj></obj>)",
         "a/b", false},
        {"back through a later definition",
         R"(<obj name="a" class="ArchiveTestShape" ID="1"><obj name="next" ID="2"/></obj>)"
         R"(<obj name="b" class="ArchiveTestShape" ID="2"><obj name="ref" ID="1"/></obj>)",
         "b", false},
        {"to a definition that does not lead back",
         R"(<obj name="a" class="ArchiveTestShape" ID="1"><obj name="ref" ID="2"/></obj>)"
         R"(<obj name="b" class="ArchiveTestShape" ID="2"/>)",
         "a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FAttributes list;
        ASSERT_TRUE(readXml("<Doc>" + c.body + "</Doc>", list));
        const std::string holder = c.holder;
        const size_t slash = holder.find('/');
        const FAttributes* attributes = list.getPlaceholderAttributes(holder.substr(0, slash).c_str());
        if (slash != std::string::npos && attributes)
            attributes = attributes->getPlaceholderAttributes(holder.substr(slash + 1).c_str());
        ASSERT_NE(attributes, nullptr);
        EXPECT_EQ(targetOf(attributes, "ref") != nullptr, c.resolved);
    }
}

// Two objects that refer to each other, written by either archive, read back
// as a chain whose last link points nowhere.
class AttributeArchiveCycleRoundTrip : public testing::TestWithParam<bool> {
protected:
    bool write(FAttributes& list) {
        if (GetParam()) return FBinArchive(&stream, true).write(&list);
        return FXmlArchive(&stream, true).write("Doc", &list);
    }
    bool read(FAttributes& list) {
        stream.rewind();
        if (GetParam()) return FBinArchive(&stream, false).read(&list);
        return FXmlArchive(&stream, false).read("Doc", &list);
    }

    FMemoryStream stream;
};

TEST_P(AttributeArchiveCycleRoundTrip, ALiveCycleComesBackAsAChain) {
    {
        auto* first = new ArchiveTestLink(1, nullptr);
        CmOwned<ArchiveTestLink> second(new ArchiveTestLink(2, first));
        first->next = second.get();
        FAttributes list;
        list.setObject("first", first, true);
        ASSERT_TRUE(write(list));
    }
    FAttributes back;
    // The binary archive reports the reference it left out.
    EXPECT_EQ(read(back), !GetParam());
    CmOwned<CmObject> first(back.getObject("first"));
    ASSERT_TRUE(first && first->isTypeOf(ArchiveTestLink::kClassName));
    auto* second = static_cast<ArchiveTestLink*>(static_cast<ArchiveTestLink*>(first.get())->next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size, 2);
    EXPECT_EQ(second->next, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothArchives, AttributeArchiveCycleRoundTrip, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Xml"; });

}  // namespace
