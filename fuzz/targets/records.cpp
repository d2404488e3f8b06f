// The binary records of the base library's persistent classes, read by the
// objects themselves: a class byte, an options byte (byte order), then the
// record, whose inner objects come through the compact object archive.
#include "base/classregistry.h"
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fsimplearchive.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kClasses[] = {
    "CmArray",          "CmAssociation",  "CmBTree",           "CmBTreeDictionary", "CmBitSet",
    "CmBuffer",         "CmDLinkedList",  "CmDate",            "CmDictionary",      "CmHashDictionary",
    "CmHashTable",      "CmIDLink",       "CmIDLinkedList",    "CmILink",           "CmILinkedList",
    "CmLinkedList",     "CmLinkedTree",   "CmOrderedArray",    "CmQueue",           "CmRational",
    "CmRegularExpression", "CmStack",     "CmString",          "CmTime",            "CmTokens",
    "CmUID",            "CmVariant",      "FAttributeValue",   "FAttributes",       "FIntIDAttribute",
    "FStringIDAttribute", "FMessage",     "FNode",             "FNodeID",           "FTree",
    "FReceiver",        "FUrl",           "FNPath",            "FPath",             "FFileType",
    "FResourceEntry",   "FMemoryStream",
};
constexpr size_t kClassCount = std::size(kClasses);

CmObject* instanceOf(uint8_t selector) {
    return FClassRegistry::instance().createObject(kClasses[selector % kClassCount]);
}

}  // namespace

LUMORA_FUZZ_SEEDS(records) {
    fuzz::Seeds seeds;
    for (size_t index = 0; index < kClassCount; ++index) {
        CmObject* object = instanceOf(uint8_t(index));
        if (!object) continue;
        FMemoryStream stream;
        stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
        FSimpleArchive archive(&stream, true);
        object->write(&archive);
        seeds.push_back(std::string{char(index), 0} + fuzz::bytesOf(stream));
        object->release();
    }
    // Filled containers, as the archives' samples hold them.
    for (CmObject* sample : fuzz::sampleObjects()) {
        const auto found = std::find_if(std::begin(kClasses), std::end(kClasses),
                                        [&](const char* name) { return sample->isExactType(name); });
        if (found != std::end(kClasses)) {
            FMemoryStream stream;
            stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
            FSimpleArchive archive(&stream, true);
            sample->write(&archive);
            seeds.push_back(std::string{char(found - std::begin(kClasses)), 0} + fuzz::bytesOf(stream));
        }
        sample->release();
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(records) {
    if (size < 2) return 0;
    CmObject* object = instanceOf(data[0]);
    if (!object) return 0;
    fuzz::InputStream input(data + 2, size - 2, data[1]);
    FSimpleArchive archive(&input.get(), false);
    object->read(&archive);
    object->release();
    return 0;
}
