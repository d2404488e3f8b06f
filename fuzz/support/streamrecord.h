// Records that store only numbers and texts on the archive's stream (audio
// formats, speaker arrangements): their seeds in both byte orders, and an
// input read as such a record in both byte orders.
#pragma once

#include "fuzzinput.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

// The record as its own write stores it, once per byte order.
template <class Record>
void addStreamRecordSeeds(std::vector<std::string>& seeds, const Record& record) {
    for (int16 byteOrder : {Orvanta::FStreamer::kBigEndian, Orvanta::FStreamer::kLittleEndian}) {
        FMemoryStream stream;
        stream.byteOrder = byteOrder;
        StreamOnlyArchive archive(&stream, true);
        record.write(&archive);
        seeds.push_back(bytesOf(stream));
    }
}

// Hands read an archive over a copy of the input, once per byte order.
void readStreamRecord(const uint8_t* data, size_t size, const std::function<void(FArchive&)>& read);

}  // namespace fuzz
