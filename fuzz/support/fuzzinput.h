// What the targets share: an input held in a memory stream, the reading of
// every object an object archive holds, and sample objects that the writers
// turn into seeds.
#pragma once

#include "base/cmobject.h"
#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fmemorystream.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// Seeds of the binary readers start with an options byte, whose bit 2 asks
// for big-endian streams, as the targets read it.
constexpr uint8_t kBigEndianOption = 0x04;

// A copy of the input in a memory stream of its own, at the start, in the
// byte order an options byte asks for.
class InputStream {
public:
    InputStream(const uint8_t* data, size_t size, uint8_t options = 0);
    FMemoryStream& get() { return stream; }

private:
    std::vector<uint8_t> bytes;
    FMemoryStream stream;
};

// The bytes a memory stream holds.
std::string bytesOf(const FMemoryStream& stream);

// Reads objects until the archive fails or the stream ends, and lets each go.
void readEveryObject(FArchive& archive, FStream& stream);

// Objects of the base library worth storing: containers of texts, nested and
// shared objects, attribute lists. Each comes with one reference.
std::vector<CmObject*> sampleObjects();

// An attribute list with a value of every kind the attribute archives store,
// objects defined deep down and an object met twice. One reference.
FAttributes* sampleAttributes();

// The sample attributes as the XML attribute archive writes them.
std::string sampleXmlDocument();

// Writes the sample objects with a writing archive made by makeArchive, for
// both byte orders, each behind its options byte.
std::vector<std::string> writeSamples(const std::function<void(FStream&, const std::vector<CmObject*>&)>& write);

// The seeds of an object archive: the sample objects written with it.
template <class Archive>
std::vector<std::string> objectArchiveSeeds() {
    return writeSamples([](FStream& stream, const std::vector<CmObject*>& objects) {
        Archive archive(&stream, true);
        for (CmObject* object : objects) archive.writeObject(object);
    });
}

// Reads an input of an object archive: an options byte, then objects.
template <class Archive>
void readObjectArchive(const uint8_t* data, size_t size) {
    if (size == 0) return;
    InputStream input(data + 1, size - 1, data[0]);
    Archive archive(&input.get(), false);
    readEveryObject(archive, input.get());
}

}  // namespace fuzz
