// CmString and its variants as container elements: equality, ordering and
// hashing under the case flag, class identity, the binary form, the wrapping
// CmTmpString, and StringResult.
#include "base/classregistry.h"
#include "base/cmlinkedlist.h"
#include "base/cmstring.h"
#include "storage/fmemorystream.h"
#include "recordarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Clears the calling thread's case flag for one test.
class IgnoringCase {
public:
    IgnoringCase() : saved(Orvanta::String::isCaseSensitive()) { Orvanta::String::setCaseSensitive(false); }
    ~IgnoringCase() { Orvanta::String::setCaseSensitive(saved); }

private:
    bool saved;
};

struct Released {
    void operator()(CmObject* object) const { object->release(); }
};
template <class T>
using Ref = std::unique_ptr<T, Released>;

}  // namespace

TEST(StringObject, HashIsAModuloSumOfFoldedBytes) {
    EXPECT_EQ(CmString("ab").hash(1000), 306u);
    EXPECT_EQ(CmString("AB").hash(1000), 306u);
    EXPECT_EQ(CmString("").hash(1000), 0u);
    EXPECT_EQ(CmString().hash(1000), 0u);
    EXPECT_EQ(CmString("ab").hash(0), 0u);
    EXPECT_LT(CmString("a much longer text than a bucket count").hash(7), 7u);
}

TEST(StringObject, CaseFlagDecidesEqualityHashKeepsEqualKeysTogether) {
    CmString upper("Abc");
    CmString lower("abc");
    EXPECT_FALSE(upper.isEqual(&lower));
    EXPECT_NE(upper.compare(&lower), 0);
    {
        IgnoringCase ignoring;
        EXPECT_TRUE(upper.isEqual(&lower));
        EXPECT_EQ(upper.compare(&lower), 0);
    }
    EXPECT_EQ(upper.hash(97), lower.hash(97));
}

TEST(StringObject, OtherObjectsCompareByIdentity) {
    CmString text("abc");
    Ref<CmObject> object(new CmObject);
    EXPECT_FALSE(text.isEqual(object.get()));
    EXPECT_FALSE(text.isEqual(nullptr));
    EXPECT_TRUE(text.isEqual(&text));
    EXPECT_EQ(text.compare(object.get()), static_cast<const CmObject&>(text).CmObject::compare(object.get()));
    CmStringWithId withId("abc", 7);
    EXPECT_TRUE(text.isEqual(&withId));
    EXPECT_EQ(CmString("abc").compare(&withId), 0);
}

TEST(StringObject, Constructors) {
    EXPECT_STREQ(CmString("abcdef", 3).text(), "abc");
    EXPECT_FALSE(CmString(static_cast<const char*>(nullptr)).hasBuffer());
    EXPECT_STREQ(CmString(3, 'x').text(), "xxx");
    Orvanta::String source("hello");
    EXPECT_STREQ(CmString(source, 4).text(), "hell");
    EXPECT_STREQ(CmString(source.span(1, 3)).text(), "ell");
    EXPECT_EQ(CmString("x").getRefCount(), 1);
}

TEST(StringObject, ClassIdentity) {
    Ref<CmObject> made(FClassRegistry::instance().createObject("CmString"));
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->getClassName(), "CmString");
    EXPECT_FALSE(static_cast<CmString*>(made.get())->hasBuffer());

    CmStringWithId withId("text", 42);
    EXPECT_TRUE(withId.isTypeOf("CmStringWithId"));
    EXPECT_TRUE(withId.isTypeOf("CmString"));
    EXPECT_TRUE(withId.isTypeOf("CmObject"));
    EXPECT_EQ(withId.getClassRecord(), &CmString::classRecord);
    Ref<CmStringWithId> copy(withId.clone());
    EXPECT_STREQ(copy->text(), "text");
    EXPECT_EQ(copy->id, 42);
    EXPECT_EQ(copy->getRefCount(), 1);

    CmTmpString key("k");
    EXPECT_TRUE(key.isTypeOf("CmTmpString"));
    EXPECT_TRUE(key.isTypeOf("CmString"));
    EXPECT_FALSE(key.isTypeOf("CmStringWithId"));
}

TEST(StringObject, TmpStringFindsWithoutTakingTheCallersText) {
    char callerText[] = "beta";
    CmLinkedList list;
    list.setOwnership(CmContainer::kOwned);
    for (const char* text : {"alpha", "beta", "gamma"})
        list.add(new CmString(text));
    {
        CmTmpString key(callerText);
        EXPECT_EQ(key.text(), callerText);
        CmContainer& container = list;
        CmObject* found = container.find(&key);
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(static_cast<CmString*>(found)->text(), "beta");
        EXPECT_TRUE(container.containsEqual(&key));
        EXPECT_EQ(container.indexOf(&key), 1);

        Ref<CmTmpString> copy(key.clone());
        EXPECT_NE(copy->text(), callerText);
        EXPECT_STREQ(copy->text(), "beta");
    }
    EXPECT_STREQ(callerText, "beta");
}

TEST(StringObject, BinaryFormIsCountThenTextWithZero) {
    FMemoryStream stream;
    {
        RecordArchive archive(&stream, true);
        ASSERT_TRUE(CmString("abc").write(&archive));
    }
    ASSERT_EQ(stream.getSize(), 8);
    stream.rewind();
    int32 count = 0;
    ASSERT_TRUE(stream.readInt32(count));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::memcmp(stream.getData() + 4, "abc", 4), 0);

    stream.rewind();
    RecordArchive reader(&stream, false);
    CmString back;
    ASSERT_TRUE(back.read(&reader));
    EXPECT_STREQ(back.text(), "abc");
    EXPECT_FALSE(back.read(nullptr));
}

TEST(SplitString, PiecesTable) {
    struct Case {
        const char* text;
        char separator;
        bool trim;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a, b,,c", ',', true, {"a", "b", "c"}},
        {"a, b,,c", ',', false, {"a", " b", "c"}},
        {",a,", ',', false, {"a"}},
        {" , ,", ',', true, {}},
        {"", ',', true, {}},
        {"no separator", ',', false, {"no separator"}},
        {"x;y", ';', false, {"x", "y"}},
    };
    for (const Case& c : cases) {
        CmLinkedList list;
        EXPECT_EQ(splitString(c.text, &list, c.separator, c.trim), int32(c.pieces.size())) << c.text;
        EXPECT_EQ(list.getOwnership(), CmContainer::kOwned);
        std::vector<std::string> pieces;
        for (int32 i = 0; i < list.size(); ++i)
            pieces.push_back(static_cast<CmString*>(list.at(i))->text());
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(SplitString, AddsBehindWhatTheContainerHolds) {
    CmLinkedList list;
    list.setOwnership(CmContainer::kOwned);
    list.add(new CmString("first"));
    EXPECT_EQ(splitString("", &list, ',', true), 1);
    EXPECT_EQ(splitString(nullptr, &list, ',', true), 1);
    EXPECT_EQ(splitString("a,b", &list, ',', true), 3);
    EXPECT_STREQ(static_cast<CmString*>(list.at(0))->text(), "first");
    EXPECT_STREQ(static_cast<CmString*>(list.at(2))->text(), "b");
    EXPECT_EQ(splitString("a,b", nullptr, ',', true), 0);
}

TEST(StringResult, CarriesATextBackToTheCaller) {
    auto* result = new Orvanta::StringResult;
    void* found = nullptr;
    EXPECT_EQ(result->queryInterface(Orvanta::IStringResult::iid.toTUID(), &found), kResultOk);
    EXPECT_EQ(found, static_cast<Orvanta::IStringResult*>(result));
    EXPECT_EQ(result->queryInterface(Orvanta::kFUnknownIID.toTUID(), &found), kResultOk);
    EXPECT_EQ(result->queryInterface(Orvanta::FUID(1, 2, 3, 4).toTUID(), &found), kNoInterface);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(result->release(), 2);
    EXPECT_EQ(result->release(), 1);

    static_cast<Orvanta::IStringResult*>(result)->setText("reply");
    result->setText(result->getText().text());
    Orvanta::String taken;
    taken.take(result->getText());
    EXPECT_STREQ(taken.text(), "reply");
    EXPECT_EQ(result->release(), 0);
}
