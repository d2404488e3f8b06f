// Curves as project files hold them. The first byte chooses the reader: a
// curve record read by a curve of the kind the second byte chooses, a whole
// object record that names its own class, or a binary attribute block
// restored into a curve. Whatever a reader accepts must be a valid curve
// (finite points, x strictly increasing) that evaluates, stores and reads
// back to the same points; whatever it refuses must leave the curve as it was.
#include "base/classregistry.h"
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "base/fattributes.h"
#include "curves/minterpolator.h"
#include "storage/fbinarchive.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

const char* const kKinds[] = {
    "MConstantInterpolator", "MLinearInterpolator", "MStepInterpolator",    "MPowerInterpolator",
    "MEqualPowerInterpolator", "MSpline",           "MFramedSpline",        "MConstrainedSpline",
    "MSineInterpolator",     "MTriangleInterpolator", "MSquareInterpolator", "MParabolaInterpolator",
};
constexpr size_t kKindCount = std::size(kKinds);

enum Reader { kCurveRecord, kObjectRecord, kAttributeBlock, kReaderCount };

struct Snapshot {
    std::vector<double> values;

    explicit Snapshot(const MInterpolator& curve) {
        for (int32 i = 0; i < curve.getPointCount(); ++i) {
            values.push_back(curve.getPointAt(i)->x);
            values.push_back(curve.getPointAt(i)->y);
        }
        for (double value : {curve.getXMin(), curve.getXMax(), curve.getYMin(), curve.getYMax()})
            values.push_back(value);
    }
    // Bit for bit, so that NaN never hides a change.
    bool operator==(const Snapshot& other) const {
        return values.size() == other.values.size() &&
               std::equal(values.begin(), values.end(), other.values.begin(),
                          [](double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; });
    }
};

void require(bool condition) {
    if (!condition) std::abort();
}

MInterpolator* createCurve(uint8_t selector) {
    CmObject* object = FClassRegistry::instance().createObject(kKinds[selector % kKindCount]);
    require(object && object->isTypeOf(MInterpolator::kClassName));
    return static_cast<MInterpolator*>(object);
}

// A curve a reader accepted: finite points in strictly increasing x, which
// evaluate and survive their own record.
void checkAccepted(MInterpolator& curve) {
    for (int32 i = 0; i < curve.getPointCount(); ++i) {
        const MPoint* point = curve.getPointAt(i);
        require(std::isfinite(point->x) && std::isfinite(point->y));
        require(i == 0 || curve.getPointAt(i - 1)->x < point->x);
    }
    curve.recalculate();
    for (double x : {-1e9, -1.0, 0.0, 0.5, 1.0, 1e9}) {
        int32 hint = 0;
        curve.getValue(x);
        curve.getValue(x, hint);
    }
    FMemoryStream stream;
    {
        FNewArchive archive(&stream, true);
        require(curve.write(&archive));
    }
    stream.rewind();
    MInterpolator* copy = static_cast<MInterpolator*>(curve.clone());
    copy->removeAllPoints();
    FNewArchive archive(&stream, false);
    require(copy->read(&archive));
    require(Snapshot(*copy) == Snapshot(curve));
    copy->release();
}

void readCurveRecord(uint8_t kind, FMemoryStream& stream) {
    MInterpolator* curve = createCurve(kind);
    curve->addPoint(MPoint(0.25, 0.5));
    const Snapshot before(*curve);
    FNewArchive archive(&stream, false);
    if (curve->read(&archive)) {
        checkAccepted(*curve);
    } else {
        require(Snapshot(*curve) == before);
    }
    curve->release();
}

void readObjectRecord(FMemoryStream& stream) {
    FNewArchive archive(&stream, false);
    CmObject* object = archive.readObject(MInterpolator::kClassName, false);
    if (!object) return;
    checkAccepted(*static_cast<MInterpolator*>(object));
    object->release();
}

void readAttributeBlock(uint8_t kind, FMemoryStream& stream) {
    FAttributes* attributes = new FAttributes;
    FBinArchive reader(&stream, false);
    if (reader.read(attributes)) {
        MInterpolator* curve = createCurve(kind);
        const Snapshot before(*curve);
        if (curve->restoreAttributes(attributes)) {
            checkAccepted(*curve);
        } else {
            require(Snapshot(*curve) == before);
        }
        curve->release();
    }
    attributes->release();
}

// A curve of the kind with a few points inside a range of its own.
MInterpolator* sampleCurve(uint8_t kind) {
    MInterpolator* curve = createCurve(kind);
    curve->setXRange(0.0, 4.0);
    curve->setYRange(-1.0, 1.0);
    for (const MPoint& point : {MPoint(0.0, -1.0), MPoint(1.0, 0.25), MPoint(2.5, 0.75), MPoint(4.0, 1.0)})
        curve->addPoint(point);
    return curve;
}

std::string inputOf(Reader reader, uint8_t kind, const FMemoryStream& stream) {
    return std::string{char(reader), char(kind)} + fuzz::bytesOf(stream);
}

}  // namespace

LUMORA_FUZZ_SEEDS(curves) {
    fuzz::Seeds seeds;
    for (uint8_t kind = 0; kind < kKindCount; ++kind) {
        MInterpolator* curve = sampleCurve(kind);
        FMemoryStream record, object, block;
        {
            FNewArchive archive(&record, true);
            curve->write(&archive);
        }
        {
            FNewArchive archive(&object, true);
            archive.writeObject(curve);
        }
        FAttributes* attributes = new FAttributes;
        curve->storeAttributes(attributes);
        {
            FBinArchive archive(&block, true);
            archive.write(attributes);
        }
        attributes->release();
        seeds.push_back(inputOf(kCurveRecord, kind, record));
        seeds.push_back(inputOf(kObjectRecord, kind, object));
        seeds.push_back(inputOf(kAttributeBlock, kind, block));
        curve->release();
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(curves) {
    if (size < 2 || size > (1u << 20)) return 0;
    const uint8_t reader = data[0];
    const uint8_t kind = data[1];
    std::vector<uint8_t> bytes(data + 2, data + size);
    FMemoryStream stream;
    if (!bytes.empty()) stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    switch (reader % kReaderCount) {
        case kCurveRecord: readCurveRecord(kind, stream); break;
        case kObjectRecord: readObjectRecord(stream); break;
        default: readAttributeBlock(kind, stream); break;
    }
    return 0;
}
