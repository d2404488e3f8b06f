// Inputs in memory streams, reading whole object archives, and the sample
// objects behind the seeds of the archive targets.
#include "fuzzinput.h"

#include "base/cmarray.h"
#include "base/cmowned.h"
#include "base/cmdictionary.h"
#include "base/cmlinkedlist.h"
#include "base/cmorderedarray.h"
#include "base/cmstring.h"
#include "base/fattributes.h"
#include "base/fattrlist.h"
#include "storage/fstreamer.h"
#include "storage/fxmlarchive.h"

namespace fuzz {

namespace {

// More objects than any seed holds; a bound against inputs of empty records.
constexpr int kMaxObjectsRead = 256;

CmArray* arrayOfTexts() {
    auto* array = new CmArray(4, 4);
    array->setOwnership(CmContainer::kOwned);
    for (const char* text : {"one", "two", "three"}) array->add(new CmString(text));
    return array;
}

CmLinkedList* nestedList() {
    auto* list = new CmLinkedList;
    list->setOwnership(CmContainer::kOwned);
    list->add(new CmString("first"));
    list->add(arrayOfTexts());
    return list;
}

// One text held twice: the second is written as a reference to the first.
CmArray* sharedText() {
    auto* array = new CmArray(2, 0);
    array->setOwnership(CmContainer::kRetained);
    auto* text = new CmString("shared");
    array->add(text);
    array->add(text);
    text->release();
    return array;
}

CmDictionary* dictionary() {
    auto* dictionary = new CmDictionary;
    dictionary->setOwnership(CmContainer::kOwned);
    dictionary->add(new CmString("key"), new CmString("value"));
    return dictionary;
}

CmOrderedArray* orderedTexts() {
    auto* array = new CmOrderedArray(0, 8);
    array->setOwnership(CmContainer::kOwned);
    for (const char* text : {"b", "a", "c"}) array->add(new CmString(text));
    return array;
}

FAttributes* attributes() {
    auto* attributes = new FAttributes;
    attributes->setInt("count", 3);
    attributes->setFloat("gain", 0.5);
    attributes->setString("name", "Lumora");
    attributes->setObject("texts", arrayOfTexts(), true);
    return attributes;
}

}  // namespace

InputStream::InputStream(const uint8_t* data, size_t size, uint8_t options)
    : bytes(data, data + size), stream(bytes.data(), int32(bytes.size())) {
    stream.byteOrder = (options & kBigEndianOption) ? Orvanta::FStreamer::kBigEndian : Orvanta::FStreamer::kLittleEndian;
}

std::string bytesOf(const FMemoryStream& stream) {
    return std::string(stream.getData() ? stream.getData() : "", size_t(stream.getSize()));
}

void readEveryObject(FArchive& archive, FStream& stream) {
    const int64 end = stream.bytesLeft() + stream.tell();
    for (int i = 0; i < kMaxObjectsRead && stream.tell() < end; ++i) {
        CmObject* object = archive.readObject(nullptr);
        if (object) {
            object->release();
        } else if (archive.getResult() != FArchive::kResultGood) {
            return;
        }
    }
}

std::vector<CmObject*> sampleObjects() {
    return {arrayOfTexts(), nestedList(), sharedText(), dictionary(), orderedTexts(), attributes(),
            new CmString("alone")};
}

FAttributes* sampleAttributes() {
    FAttributes* list = attributes();
    const uint8_t bytes[] = {0x00, 0x7F, 0x80, 0xFF};
    list->setBinary("bytes", bytes, sizeof bytes, true);
    auto* ints = new FIntList;
    for (int64 value : {1, -2, 300000}) ints->add(value);
    list->setObject("ints", ints, true);
    auto* texts = new FStringList(true);
    for (const char* text : {"x", "", "\xC3\xA9t\xC3\xA9 <&>"}) texts->add(text);
    list->setObject("strings", texts, true);
    // One object under two keys and in a list: defined once, then referred to.
    auto* shared = new CmString("shared");
    auto* objects = new FObjectList(true);
    shared->incRef();
    objects->add(shared);
    objects->add(new CmString("listed"));
    list->setObject("objects", objects, true);
    list->setObject("first", shared, true);
    auto* sub = new FSubList;
    auto* item = new FAttributes;
    item->setInt("depth", 1);
    sub->add(item);
    list->setObject("sub", sub, true);
    // Nested beyond the depth at which definitions are put off to the end.
    FAttributes* inner = list;
    for (int level = 0; level < 9; ++level) {
        auto* member = new FAttributes;
        inner->setObject("member", member, true);
        inner = member;
    }
    inner->setObject("deep", nestedList(), true);
    return list;
}

std::string sampleXmlDocument() {
    CmOwned<FAttributes> list(sampleAttributes());
    FMemoryStream stream;
    FXmlArchive(&stream, true).write("Doc", list.get());
    return bytesOf(stream);
}

std::vector<std::string> writeSamples(const std::function<void(FStream&, const std::vector<CmObject*>&)>& write) {
    std::vector<std::string> seeds;
    const std::vector<CmObject*> objects = sampleObjects();
    for (const uint8_t options : {uint8_t(0), kBigEndianOption}) {
        // Each object alone, then all of them in one archive.
        std::vector<std::vector<CmObject*>> groups;
        for (CmObject* object : objects) groups.push_back({object});
        groups.push_back(objects);
        for (const auto& group : groups) {
            FMemoryStream stream;
            stream.byteOrder =
                options ? Orvanta::FStreamer::kBigEndian : Orvanta::FStreamer::kLittleEndian;
            write(stream, group);
            seeds.push_back(std::string(1, char(options)) + bytesOf(stream));
        }
    }
    for (CmObject* object : objects) object->release();
    return seeds;
}

}  // namespace fuzz
