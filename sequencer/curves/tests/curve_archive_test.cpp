// The two stored forms of a curve: the archive record (count, points,
// ranges) and the attribute form ("Points" with "X" and "Y", the range keys).
// Stored curves are outside data: a damaged record is refused and leaves the
// curve as it was.
#include "base/classregistry.h"
#include "base/fattributes.h"
#include "curves/mlinearinterpolator.h"
#include "curves/mpowerinterpolator.h"
#include "curves/mspline.h"
#include "curves/mstepinterpolator.h"
#include "curvetestsupport.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The curve's own record, written straight onto a fresh stream.
std::vector<unsigned char> recordOf(const MInterpolator& curve) {
    FMemoryStream stream;
    FNewArchive archive(&stream, true);
    EXPECT_TRUE(curve.write(&archive));
    return {stream.getData(), stream.getData() + stream.getSize()};
}

bool readRecord(MInterpolator& curve, FMemoryStream& stream) {
    stream.rewind();
    FNewArchive archive(&stream, false);
    return curve.read(&archive);
}

TEST(CurveArchive, RecordBytes) {
    MLinearInterpolator curve;
    curve.setRange(-1, 2, 0, 4);
    addPoints(curve, {{0.5, 3}, {-0.25, 1}});

    FMemoryStream expected;
    expected.writeInt32(2);
    for (double value : {-0.25, 1.0, 0.5, 3.0, -1.0, 2.0, 0.0, 4.0}) expected.writeDouble(value);
    ASSERT_EQ(expected.getSize(), 4 + 8 * 8);
    const std::vector<unsigned char> bytes = recordOf(curve);
    ASSERT_EQ(int64(bytes.size()), expected.getSize());
    EXPECT_EQ(std::memcmp(bytes.data(), expected.getData(), bytes.size()), 0);
    // Little-endian on this host: the count's low byte comes first.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[3], 0);
}

TEST(CurveArchive, RoundTripByClassNameRecalculates) {
    MSpline spline;
    spline.setRange(0, 2, 0, 1);
    addPoints(spline, {{0, 0}, {1, 1}, {2, 0}});

    FMemoryStream stream;
    {
        FNewArchive archive(&stream, true);
        ASSERT_TRUE(archive.writeObject(&spline, false));
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    Held<CmObject> object(archive.readObject(MInterpolator::kClassName, false));
    ASSERT_TRUE(object);
    ASSERT_TRUE(object->isExactType("MSpline"));
    auto& restored = static_cast<MSpline&>(*object);
    EXPECT_EQ(pointsOf(restored), pointsOf(spline));
    EXPECT_EQ(rangeOf(restored), (std::vector<double>{0, 2, 0, 1}));
    EXPECT_EQ(restored.getSegmentCount(), 2);
    EXPECT_DOUBLE_EQ(restored.getValue(0.5), 0.6875);
}

TEST(CurveArchive, ReadingReplacesThePointsAndReportsTheChange) {
    Counting<MPowerInterpolator> source;
    addPoints(source, {{0, 0}, {0.5, 0.25}, {1, 1}});
    FMemoryStream stream;
    {
        FNewArchive archive(&stream, true);
        ASSERT_TRUE(source.write(&archive));
    }
    Counting<MPowerInterpolator> target;
    addPoints(target, {{0.1, 0.1}, {0.2, 0.2}});
    ASSERT_TRUE(readRecord(target, stream));
    EXPECT_EQ(pointsOf(target), pointsOf(source));
    EXPECT_EQ(target.changes, 1);
    EXPECT_DOUBLE_EQ(target.getExponent(), 2);
}

TEST(CurveArchive, DamagedRecordsAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        int32 count;
        std::vector<double> values;
        int64 cutBytes;
    };
    const std::vector<double> ranges = {0, 1, 0, 1};
    auto with = [&](std::vector<double> values) {
        values.insert(values.end(), ranges.begin(), ranges.end());
        return values;
    };
    const Case cases[] = {
        {"negative count", -1, with({}), 0},
        {"huge count, ten bytes left", std::numeric_limits<int32>::max(), {0, 0}, 6},
        {"count beyond the data", 3, with({0, 0, 1, 1}), 0},
        {"NaN x", 2, with({0, 0, kNaN, 1}), 0},
        {"infinite y", 2, with({0, 0, 1, kInfinity}), 0},
        {"unsorted x", 3, with({0, 0, 1, 1, 0.5, 0.5}), 0},
        {"duplicate x", 2, with({0.5, 0, 0.5, 1}), 0},
        {"NaN range", 1, {0, 0, kNaN, 1, 0, 1}, 0},
        {"range wider than a double", 1, {0, 0, 0, 1, -1e308, 1e308}, 0},
        {"truncated last point", 2, {0, 0, 1}, 0},
        {"truncated range", 1, {0, 0, 0, 1, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FMemoryStream stream;
        stream.writeInt32(c.count);
        for (double value : c.values) stream.writeDouble(value);
        if (c.cutBytes) {
            stream.seek(-c.cutBytes, FStream::kSeekEnd);
            ASSERT_TRUE(stream.truncate());
        }

        Counting<MSpline> curve;
        curve.setRange(-5, 5, -2, 2);
        addPoints(curve, {{-1, 1}, {0, 0}, {3, 1}});
        curve.recalculate();
        const PointList pointsBefore = pointsOf(curve);
        const std::vector<double> rangeBefore = rangeOf(curve);
        const double valueBefore = curve.getValue(1);

        EXPECT_FALSE(readRecord(curve, stream));
        EXPECT_EQ(pointsOf(curve), pointsBefore);
        EXPECT_EQ(rangeOf(curve), rangeBefore);
        EXPECT_EQ(curve.changes, 1);
        EXPECT_EQ(curve.getValue(1), valueBefore);
    }
}

TEST(CurveArchive, AttributeForm) {
    MStepInterpolator curve;
    curve.setRange(0, 4, -1, 1);
    addPoints(curve, {{0, -1}, {2, 0.5}});
    FAttributes attributes;
    ASSERT_TRUE(curve.storeAttributes(&attributes));
    ASSERT_EQ(attributes.queueItemCount("Points"), 2);
    EXPECT_EQ(attributes.floatValue("XMax"), 4);
    EXPECT_EQ(attributes.floatValue("YMin"), -1);
    Held<FAttributes> second(attributes.unqueueAttributes("Points"));
    second.reset(attributes.unqueueAttributes("Points"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->floatValue("X"), 2);
    EXPECT_EQ(second->floatValue("Y"), 0.5);
    attributes.rewindQueue("Points");

    MStepInterpolator restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(pointsOf(restored), pointsOf(curve));
    EXPECT_EQ(rangeOf(restored), rangeOf(curve));
    // The queue stays readable for the next reader.
    MStepInterpolator again;
    ASSERT_TRUE(again.restoreAttributes(&attributes));
    EXPECT_EQ(pointsOf(again), pointsOf(curve));
}

TEST(CurveArchive, RestoringAppendsAndKeepsMissingRanges) {
    FAttributes attributes;
    const MPoint point(2, 1);
    attributes.queueObjectAttributes("Points", &point);
    attributes.setFloat("XMax", 8);

    MLinearInterpolator curve;
    curve.setRange(0, 1, 0, 5);
    addPoints(curve, {{1, 1}});
    ASSERT_TRUE(curve.restoreAttributes(&attributes));
    EXPECT_EQ(pointsOf(curve), (PointList{{1, 1}, {2, 1}}));
    EXPECT_EQ(rangeOf(curve), (std::vector<double>{0, 8, 0, 5}));
}

TEST(CurveArchive, DamagedAttributesAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        PointList stored;
        double xMin;
    };
    const Case cases[] = {
        {"unsorted", {{0, 0}, {1, 1}, {0.5, 0}}, 0},
        {"duplicate", {{0, 0}, {0, 1}}, 0},
        {"before the points held", {{-1, 0}}, 0},
        {"NaN coordinate", {{0, kNaN}}, 0},
        {"infinite range", {{0, 0}}, -kInfinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FAttributes attributes;
        for (const auto& [x, y] : c.stored) {
            const MPoint point(x, y);
            attributes.queueObjectAttributes("Points", &point);
        }
        attributes.setFloat("XMin", c.xMin);

        MLinearInterpolator curve;
        curve.setRange(-3, 3, 0, 1);
        const bool holdsPoint = std::string(c.name) == "before the points held";
        if (holdsPoint) addPoints(curve, {{0, 0}});
        const PointList before = pointsOf(curve);
        EXPECT_FALSE(curve.restoreAttributes(&attributes));
        EXPECT_EQ(pointsOf(curve), before);
        EXPECT_EQ(rangeOf(curve), (std::vector<double>{-3, 3, 0, 1}));
    }
}

TEST(CurveArchive, PointsThatAreNotAttributeListsAreRefused) {
    FAttributes attributes;
    attributes.queueInt("Points", 7);
    MLinearInterpolator curve;
    EXPECT_FALSE(curve.restoreAttributes(&attributes));
    EXPECT_EQ(curve.getPointCount(), 0);
}

TEST(CurveArchive, EveryKindIsCreatedByName) {
    for (const char* name : {"MConstantInterpolator", "MLinearInterpolator", "MStepInterpolator",
                             "MPowerInterpolator", "MEqualPowerInterpolator", "MSpline", "MFramedSpline",
                             "MConstrainedSpline", "MSineInterpolator", "MTriangleInterpolator",
                             "MSquareInterpolator", "MParabolaInterpolator", "MPoint"}) {
        SCOPED_TRACE(name);
        Held<CmObject> object(FClassRegistry::instance().createObject(name));
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->isExactType(name));
        EXPECT_TRUE(object->isTypeOf("CmObject"));
        EXPECT_EQ(object->isTypeOf("MInterpolator"), std::string(name) != "MPoint");
        Held<CmObject> copy(object->clone());
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->isExactType(name));
    }
    for (const char* name : {"MInterpolator", "MWaveInterpolator"})
        EXPECT_EQ(FClassRegistry::instance().createObject(name), nullptr) << name;
}

}  // namespace
