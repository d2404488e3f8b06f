// iXML documents and attribute sets: the translation table, converters,
// the private section, pass-through of unknown elements, text encoding, and
// hostile documents (deep nesting, huge numbers).
#include "audiofiles/aixmlhandler.h"
#include "audiofiles/audioattributekeys.h"
#include "base/cmrational.h"
#include "base/ilist.h"
#include "media/attributes/pattributes.h"
#include "media/attributes/pattributeslist.h"
#include "platform/testkit/scratchfolder.h"
#include "storage/fmemorystream.h"
#include "wavetestbytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Key = AudioAttributeKey;
using OvMedia::PAttributes;

struct Released {
    void operator()(CmObject* object) const { object->release(); }
};

std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BWFXML>" + body + "</BWFXML>";
}

// Reads text into set; the handler's answer.
bool readInto(PAttributes& set, const std::string& text) {
    AIXmlHandler handler(&set);
    FMemoryStream stream(const_cast<char*>(text.data()), int32(text.size()));
    return handler.read(stream);
}

// The document written from set over existing (none when empty).
std::string writeFrom(PAttributes& set, const std::string& existing = {}) {
    AIXmlHandler handler(&set);
    FMemoryStream old(const_cast<char*>(existing.data()), int32(existing.size()));
    std::unique_ptr<FMemoryStream, Released> made(handler.write(existing.empty() ? nullptr : &old));
    return made ? std::string(made->getData(), size_t(made->getSize())) : std::string();
}

// The list of attribute sets held under key; null for none.
OvMedia::PAttributesList* listOf(PAttributes& set, const char* key) {
    FVariantValue value;
    if (set.get(key, value) != kResultOk || value.kind() != FVariantValue::kObject) return nullptr;
    return dynamic_cast<OvMedia::PAttributesList*>(static_cast<Orvanta::IList*>(value.object));
}

int32 liveCount(PAttributes& set) {
    int32 live = 0;
    for (int32 i = 0; i < set.count(); ++i) {
        int32 flags = 0;
        FVariantValue value;
        set.getEntry(i, nullptr, 0, flags, value);
        live += (flags & OvMedia::AttributeFlag::kDeleted) ? 0 : 1;
    }
    return live;
}

TEST(IXmlHandlerTest, OnlyTheNoteFillsOnlyItsKey) {
    PAttributes set;
    ASSERT_TRUE(readInto(set, document("<NOTE>hello</NOTE>")));
    EXPECT_STREQ(set.getString(Key::kNotes), "hello");
    EXPECT_EQ(liveCount(set), 1);
    PAttributes other;
    EXPECT_FALSE(readInto(other, "<?xml version=\"1.0\"?><OTHER><NOTE>x</NOTE></OTHER>"));
    EXPECT_EQ(other.count(), 0);
}

TEST(IXmlHandlerTest, TimeReferenceTravelsAsTwoHalves) {
    PAttributes set;
    set.setFloat(Key::kSampleRate, 48000.0, 0);
    set.setFloat(Key::kOriginTime, 62500.0, 0);
    const std::string text = writeFrom(set);
    EXPECT_NE(text.find("<BWF_TIME_REFERENCE_LOW>3000000000</BWF_TIME_REFERENCE_LOW>"), std::string::npos) << text;
    EXPECT_NE(text.find("<BWF_TIME_REFERENCE_HIGH>0</BWF_TIME_REFERENCE_HIGH>"), std::string::npos);
    EXPECT_FALSE(set.has(Key::kOriginTimeSamples));
    PAttributes back;
    back.setFloat(Key::kSampleRate, 48000.0, 0);
    ASSERT_TRUE(readInto(back, text));
    double origin = 0;
    ASSERT_TRUE(back.getFloat(Key::kOriginTime, origin));
    EXPECT_DOUBLE_EQ(origin, 62500.0);
    EXPECT_FALSE(back.has(Key::kOriginTimeSamples));
}

TEST(IXmlHandlerTest, FrameRatesAsFractions) {
    const std::pair<double, const char*> written[] = {
        {29.970029, "30000/1001"}, {12.5, "125000/10000"}, {25.0, "25/1"}, {23.976, "24000/1001"}};
    for (const auto& [rate, text] : written) {
        PAttributes set;
        set.setFloat("MediaFrameRate", rate, 0);
        EXPECT_NE(writeFrom(set).find(std::string("<MASTER_SPEED>") + text + "</MASTER_SPEED>"), std::string::npos)
            << rate;
    }
    PAttributes set;
    ASSERT_TRUE(readInto(set, document("<SPEED><MASTER_SPEED>30000/1001</MASTER_SPEED></SPEED>")));
    double rate = 0;
    ASSERT_TRUE(set.getFloat("MediaFrameRate", rate));
    EXPECT_NEAR(rate, 29.97002997, 1e-8);
    PAttributes zero;
    ASSERT_TRUE(readInto(zero, document("<SPEED><MASTER_SPEED>25/0</MASTER_SPEED></SPEED><NOTE>kept</NOTE>")));
    EXPECT_FALSE(zero.has("MediaFrameRate"));
    EXPECT_STREQ(zero.getString(Key::kNotes), "kept");
}

OvMedia::PAttributesList* channelList(const std::vector<int64>& types) {
    auto* list = new OvMedia::PAttributesList;
    for (const int64 type : types) {
        auto* channel = new PAttributes;
        channel->setInt(Key::kChannelType, type, 0);
        list->add(static_cast<OvMedia::IAttributes*>(channel));
        channel->release();
    }
    return list;
}

void setChannels(PAttributes& set, int64 count, const std::vector<int64>& types) {
    set.setInt(Key::kChannels, count, 2);
    FVariantValue value;
    value.setObject(static_cast<Orvanta::IList*>(channelList(types)), true);
    set.set(Key::kChannelList, value, 2);
}

TEST(IXmlHandlerTest, TrackListOnlyWhenTheCountAgrees) {
    const std::string existing = document("<TRACK_LIST><TRACK_COUNT>9</TRACK_COUNT><TRACK><NAME>old</NAME></TRACK>"
                                          "</TRACK_LIST>");
    PAttributes mismatch;
    setChannels(mismatch, 2, {1, 2, 3});
    const std::string dropped = writeFrom(mismatch, existing);
    EXPECT_EQ(dropped.find("TRACK"), std::string::npos) << dropped;

    PAttributes stereo;
    setChannels(stereo, 2, {1, 2});
    const std::string text = writeFrom(stereo, existing);
    EXPECT_NE(text.find("<TRACK_COUNT>2</TRACK_COUNT>"), std::string::npos) << text;
    EXPECT_NE(text.find("<FUNCTION>L-MIX</FUNCTION>"), std::string::npos);
    EXPECT_NE(text.find("<INTERLEAVE_INDEX>2</INTERLEAVE_INDEX>"), std::string::npos);
    PAttributes back;
    ASSERT_TRUE(readInto(back, text));
    auto* list = listOf(back, Key::kChannelList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    auto* right = dynamic_cast<PAttributes*>(list->at(1));
    int64 type = 0, number = 0;
    ASSERT_TRUE(right->getInt(Key::kChannelType, type));
    EXPECT_EQ(type, 2);
    ASSERT_TRUE(right->getInt("ChannelTrackNumber", number));
    EXPECT_EQ(number, 2);
}

TEST(IXmlHandlerTest, UnknownElementsPassThroughAndFlagsDecide) {
    const std::string existing = document(
        "<SYNC_POINT_LIST><SYNC_POINT><SYNC_POINT_TYPE>RELATIVE</SYNC_POINT_TYPE></SYNC_POINT></SYNC_POINT_LIST>"
        "<SCENE>12</SCENE><TAKE>3</TAKE><ORVANTA><ATTR_LIST><ATTR><TYPE>string</TYPE><NAME>Stale</NAME>"
        "<VALUE>x</VALUE></ATTR></ATTR_LIST></ORVANTA>");
    PAttributes set;
    set.setString("AudioScene", "gone", 0);
    set.remove("AudioScene");                       // deleted: the element goes
    set.setString("AudioTake", "hidden", 1);         // flag 1: not written
    set.setString(Key::kProjectName, "transient", 8);  // flag 8: not written
    const std::string text = writeFrom(set, existing);
    EXPECT_NE(text.find("<SYNC_POINT_TYPE>RELATIVE</SYNC_POINT_TYPE>"), std::string::npos) << text;
    EXPECT_EQ(text.find("SCENE"), std::string::npos);
    EXPECT_NE(text.find("<TAKE>3</TAKE>"), std::string::npos);
    EXPECT_EQ(text.find("transient"), std::string::npos);
    EXPECT_EQ(text.find("Stale"), std::string::npos);  // the private section is made anew
    EXPECT_EQ(text.size() % 2, 0u);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BWFXML>\r\n", 0), 0u);
}

TEST(IXmlHandlerTest, OddDocumentsGetOneSpace) {
    // Notes one byte apart: one of the two documents comes out odd and is padded.
    std::vector<bool> padded;
    for (const char* note : {"a", "ab"}) {
        PAttributes set;
        set.setString(Key::kNotes, note, 0);
        const std::string text = writeFrom(set);
        EXPECT_EQ(text.size() % 2, 0u);
        padded.push_back(text.ends_with("\r\n "));
    }
    EXPECT_NE(padded[0], padded[1]);
}

TEST(IXmlHandlerTest, PrivateSectionRoundTripsValues) {
    PAttributes set;
    set.setInt("BigCount", 5000000000LL, 2);
    set.setInt("Negative", -7, 0);
    set.setFloat("Gain", 0.25, 0);
    set.setString("Label", "a < b", 0);
    FVariantValue rational;
    rational.setObject(new CmRational(6, 8), true);
    set.set(Key::kMusicalSignature, rational, 0);
    FVariantValue slices;
    auto* list = new OvMedia::PAttributesList;
    auto* slice = new PAttributes;
    slice->setFloat(Key::kMarkerStart, 12025.0, 0);
    list->add(static_cast<OvMedia::IAttributes*>(slice));
    slice->release();
    slices.setObject(static_cast<Orvanta::IList*>(list), true);
    set.set(Key::kREXSliceList, slices, 0);
    set.setInt(Key::kSampleSize, 24, 0);  // describes the file: never private

    const std::string text = writeFrom(set);
    EXPECT_EQ(text.find("AudioSampleSize"), std::string::npos);
    PAttributes back;
    ASSERT_TRUE(readInto(back, text)) << text;
    int64 big = 0, negative = 0;
    ASSERT_TRUE(back.getInt("BigCount", big));
    EXPECT_EQ(big, 5000000000LL);
    int32 flags = 0;
    back.getFlags("BigCount", flags);
    EXPECT_EQ(flags, 2);
    ASSERT_TRUE(back.getInt("Negative", negative));
    EXPECT_EQ(negative, -7);
    double gain = 0;
    ASSERT_TRUE(back.getFloat("Gain", gain));
    EXPECT_DOUBLE_EQ(gain, 0.25);
    EXPECT_STREQ(back.getString("Label"), "a < b");
    FVariantValue value;
    ASSERT_EQ(back.get(Key::kMusicalSignature, value), kResultOk);
    auto* signature = static_cast<CmRational*>(cmObjectCast(value.object, "CmRational"));
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(signature->getNumerator(), 6);
    EXPECT_EQ(signature->getDenominator(), 8);
    auto* readList = listOf(back, Key::kREXSliceList);
    ASSERT_NE(readList, nullptr);
    ASSERT_EQ(readList->count(), 1);
    double start = 0;
    EXPECT_TRUE(dynamic_cast<PAttributes*>(readList->at(0))->getFloat(Key::kMarkerStart, start));
    EXPECT_DOUBLE_EQ(start, 12025.0);
}

TEST(IXmlHandlerTest, TextStaysUtf8AndByteReferencesJoin) {
    PAttributes set;
    set.setString(Key::kNotes, "Café ü & <x>", 0);
    const std::string text = writeFrom(set);
    EXPECT_NE(text.find("<NOTE>Café ü &amp; &lt;x&gt;</NOTE>"), std::string::npos) << text;
    ScratchFolder folder;
    const std::string file = folder.write("doc.xml", text);
    EXPECT_NE(WaveBytes::run("xmllint --encode UTF-8 --xpath 'string(/BWFXML/NOTE)' " + file).find("Café ü & <x>"),
              std::string::npos);
    PAttributes back;
    ASSERT_TRUE(readInto(back, text));
    EXPECT_STREQ(back.getString(Key::kNotes), "Café ü & <x>");

    const std::pair<const char*, const char*> references[] = {
        {"Caf&#xc3;&#xa9;", "Café"},     // written byte by byte by older programs
        {"Caf&#xe9;", "Café"},           // a code point
        {"&#x20AC; 5", "€ 5"},           // beyond one byte
        {"&#xc3;&#x28;", "\xc3\x83("},   // bytes that are no UTF-8 stay characters
    };
    for (const auto& [escaped, expected] : references) {
        PAttributes read;
        ASSERT_TRUE(readInto(read, document(std::string("<NOTE>") + escaped + "</NOTE>")));
        EXPECT_STREQ(read.getString(Key::kNotes), expected) << escaped;
    }
}

TEST(IXmlHandlerTest, DeepDocumentsAreRefused) {
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<A>";
    for (int i = 0; i < 10000; ++i) deep += "</A>";
    PAttributes set;
    EXPECT_FALSE(readInto(set, document(deep)));
    EXPECT_EQ(set.count(), 0);

    std::string nested = "<ORVANTA><ATTR_LIST><ATTR>";
    for (int i = 0; i < 10000; ++i) nested += "<TYPE>list</TYPE><NAME>n</NAME><ITEM_LIST><ITEM><ATTR_LIST><ATTR>";
    nested += "<TYPE>int</TYPE><NAME>leaf</NAME><VALUE>1</VALUE>";
    for (int i = 0; i < 10000; ++i) nested += "</ATTR></ATTR_LIST></ITEM></ITEM_LIST>";
    nested = document(nested + "</ATTR></ATTR_LIST></ORVANTA>");
    PAttributes hostile;
    EXPECT_FALSE(readInto(hostile, nested));
    EXPECT_EQ(hostile.count(), 0);
}

TEST(IXmlHandlerTest, ChunkInterfaceAllocatesTheResult) {
    PAttributes set;
    set.setString(Key::kNotes, "n", 0);
    AIXmlHandler* handler = new AIXmlHandler(nullptr);
    void* data = nullptr;
    int64 length = 0;
    EXPECT_EQ(handler->writeChunk(nullptr, &length, &set), 2);
    ASSERT_EQ(handler->writeChunk(&data, &length, &set), 0);
    ASSERT_NE(data, nullptr);
    PAttributes back;
    EXPECT_EQ(handler->readChunk(data, length, &back), 0);
    EXPECT_STREQ(back.getString(Key::kNotes), "n");
    std::free(data);
    EXPECT_EQ(handler->readChunk("junk", 4, &back), 1);
    handler->release();
}

}  // namespace
