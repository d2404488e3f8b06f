// Resource and drawing-value elements: attributes written back, validity,
// look defaults and binary records, including the embedded bitmap.
#include "elementtesting.h"
#include "description/resourcenodes.h"
#include "drawing/udibitmap.h"
#include "drawing/ufont.h"
#include "drawing/ufontdesc.h"
#include "drawing/ufonttable.h"
#include "drawing/uscheme.h"
#include "layout/ucursor.h"
#include "platform/testkit/fontlibrarysuppressions.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A look of its own, current while the test runs.
class WithLook : public testing::Test {
protected:
    void SetUp() override {
        look.setMetric(0, 7);  // margin
        look.setMetric(6, 15);  // scroll-bar width
        UScheme::defaultScheme = &look;
    }
    void TearDown() override { UScheme::defaultScheme = nullptr; }
    UScheme look;
};

TEST_F(WithLook, AttributesWrittenBack) {
    const std::pair<std::unique_ptr<FTagNode>, const char*> cases[] = {
        {readFrom<FResNode>({{"name", "r"}, {"path", "img\\a.png"}}), "name=r;data=;path=img\\a.png"},
        {readFrom<FBitmapNode>({{"path", "a/b.png"}, {"alpha", "#80"}, {"mask", "#FF10FF"}}),
         "name=;data=;path=a\\b.png;mask=#FF10FF;alpha=#80"},
        {readFrom<FBitmapNode>({{"path", "b.png"}, {"mask", "nosuchcolour"}}), "name=;data=;path=b.png;mask=;alpha="},
        {readFrom<FFilmStripNode>({{"path", "f"}, {"framecount", "4"}, {"framealign", "horizontal"}}),
         "name=;data=;path=f;mask=;alpha=;framecount=4;defaultframe=0;framealign=horizontal;interval=100"},
        {readFrom<FFilmStripNode>({{"path", "f"}, {"framealign", "vertical horizontal"}, {"interval", "-5"}}),
         "name=;data=;path=f;mask=;alpha=;framecount=0;defaultframe=0;framealign=vertical;interval=100"},
        {readFrom<FDynamicBitmapNode>({{"path", "d"}, {"style", "vrepeat hrepeat"}, {"center", "1,2,3,4"}}),
         "name=;data=;path=d;mask=;alpha=;style=hrepeat|vrepeat;center=1,2,3,4"},
        {readFrom<FThemeBitmapNode>({{"path", "t"}, {"group", "g"}}), "name=;data=;path=t;mask=;alpha=;group=g"},
        {readFrom<FSectionNode>({{"path", "s"}, {"size", "10,20,30,40"}}), "name=;data=;path=s;mask=;alpha=;rect=10,20,40,60"},
        {readFrom<FSectionNode>({{"path", "s"}, {"size", "10,20,30,40"}, {"rect", "1,2,3,4"}}),
         "name=;data=;path=s;mask=;alpha=;rect=1,2,3,4"},
        {readFrom<FPresetNode>({{"path", "p"}, {"flags", "temporary"}}), "name=;data=;path=p;flags=temporary"},
        {readFrom<FFontNode>({{"name", "f"}, {"style", "outline bold"}, {"size", "big"}}),
         "name=f;data=;face=;size=0;style=bold|outline;mode=;color=black"},
        {readFrom<FBitmapFontNode>({{"bitmap", "b"}, {"chars", "0123"}}),
         "name=;data=;bitmap=b;chars=0123;charwidth=;columns=1;givenwidth=0;fallback="},
        {readFrom<FColorNode>({{"name", "c"}, {"value", "#102030"}}), "name=c;data=;value=#102030"},
        {readFrom<FAreaNode>({{"bitmap", "b"}, {"offset", "3,4"}, {"attach", "left top right bottom"}}),
         "name=;data=;bitmap=b;offset=3,4;attach=all"},
        {readFrom<FAreaNode>({{"bitmap", "b"}, {"attach", "left top"}}), "name=;data=;bitmap=b;offset=0,0;attach=left|top"},
        {readFrom<FFrameNode>({{"style", "horizontal clip"}}),
         "name=;data=;width=0;height=0;margin=7;spacing=7;attach=;style=clip;title="},
        {readFrom<FFrameRowNode>({{"margin", "2"}, {"spacing", "x"}, {"attach", "all"}, {"title", "T"}}),
         "name=;data=;width=0;height=0;margin=2;spacing=0;attach=all;style=;title=T"},
        {readFrom<FAnimationNode>({{"name", "spin"}, {"bitmap", "b"}, {"class", "c"}}),
         "name=spin;data=;bitmap=b;class=c;mode="},
        {std::make_unique<FAnimationNode>(), "name=;data=;bitmap=;mode="},
    };
    for (const auto& [node, expected] : cases) EXPECT_EQ(written(*node), expected) << getElementName(node->getKind());
}

TEST_F(WithLook, Validity) {
    const std::pair<std::unique_ptr<FTagNode>, bool> cases[] = {
        {readFrom<FBitmapNode>({{"name", "b"}}), false},
        {readFrom<FBitmapNode>({{"path", "b.png"}}), true},
        {readFrom<FCursorNode>({{"path", ""}}), false},
        {readFrom<FFilmStripNode>({{"path", "f"}, {"framecount", "0"}}), false},
        {readFrom<FFilmStripNode>({{"path", "f"}, {"framecount", "#2"}}), true},
        {readFrom<FSectionNode>({{"path", "s"}, {"rect", "5,5,5,9"}}), false},
        {readFrom<FSectionNode>({{"path", "s"}, {"rect", "5,5,6,9"}}), true},
        {readFrom<FAreaNode>({}), false},
        {readFrom<FFontNode>({}), false},
        {readFrom<FFontNode>({{"face", "Sans"}}), true},
        {readFrom<FFontNode>({{"name", "small"}}), true},
    };
    for (const auto& [node, valid] : cases) EXPECT_EQ(node->isValid(), valid) << getElementName(node->getKind());
}

TEST_F(WithLook, BitmapAttributesDropTheLoadedBitmap) {
    const auto node = readFrom<FBitmapNode>({{"path", "a.png"}, {"alpha", "#80"}});
    EXPECT_EQ(node->getAlpha(), 128);
    EXPECT_EQ(readFrom<FBitmapNode>({{"path", "a.png"}})->getAlpha(), -1);
    auto* bitmap = new UDIBitmap(UPoint(1, 1), 32);
    node->setBitmap(bitmap);
    bitmap->release();
    EXPECT_EQ(node->getBitmap(), bitmap);
    node->readAttributes(*listOf({{"path", "a.png"}}));
    EXPECT_EQ(node->getBitmap(), nullptr);
}

TEST_F(WithLook, SizeTakesTheLookMetricWithoutValue) {
    EXPECT_EQ(readFrom<FSizeNode>({{"name", "scrollbarwidth"}})->getValue(), 15);
    EXPECT_EQ(readFrom<FSizeNode>({{"name", "nosuchmetric"}})->getValue(), 0);
    EXPECT_EQ(readFrom<FSizeNode>({{"name", "scrollbarwidth"}, {"value", "3"}})->getValue(), 3);
    EXPECT_EQ(readFrom<FSizeNode>({{"name", "margin"}, {"value", "x"}})->getValue(), 0);
}

TEST_F(WithLook, FontModeAndSizeKeepEarlierValues) {
    auto font = readFrom<FFontNode>({{"name", "f"}, {"mode", "opaque"}});
    EXPECT_EQ(font->getSize(), 12);
    font->readAttributes(*listOf({{"name", "f"}, {"mode", "transparent"}, {"color", "nocolour"}}));
    EXPECT_EQ(font->getMode(), FFontNode::kOpaque);
    EXPECT_NE(written(*font).find("mode=opaque"), std::string::npos);
}

TEST_F(WithLook, FontNodeMakesTheLookFontOfItsName) {
    const char* fontName = "smallsongpos";
    look.getFont(UScheme::getFontIndex(fontName)).setSize(11);
    auto node = readFrom<FFontNode>({{"name", fontName}, {"style", "italic"}, {"mode", "opaque"}, {"color", "#102030"}});
    UFont font;
    ASSERT_TRUE(node->getFont(font));
    EXPECT_EQ(font.getSize(), 11);
    EXPECT_EQ(font.getStyle(), 0x2);
    EXPECT_EQ(font.getTextMode(), FFontNode::kOpaque);
    EXPECT_EQ(font.getColor(), UColor(uint32(0x102030)));
    EXPECT_FALSE(readFrom<FFontNode>({{"name", "nosuchfont"}})->getFont(font));
    EXPECT_FALSE(readFrom<FFontNode>({{"face", "Sans"}})->getFont(font));

    FFontNode copy;
    copy.setFromFont(font);
    EXPECT_STREQ(copy.getFace().text(), font.getName());
    EXPECT_EQ(copy.getSize(), 11);
    EXPECT_EQ(copy.getStyle(), 0x2);
    EXPECT_EQ(copy.getColor(), font.getColor());
}

TEST(FontNodeFaces, AStandardFamilyOfTheFaceListGivesTheFont) {
    auto node = readFrom<FFontNode>(
        {{"face", "Nosuch, ,  courier ,Times"}, {"size", "14"}, {"style", "bold"}, {"mode", "opaque"}, {"color", "#102030"}});
    UFont font(0, 9, 0, 0, 2.0f);
    ASSERT_TRUE(node->getStandardFont(font));
    EXPECT_EQ(font.getFontID(), UFont(3, 12, 0, 0, 1.0f).getFontID());
    EXPECT_EQ(font.getSize(), 14);
    EXPECT_EQ(font.getStyle(), 0x1);
    EXPECT_EQ(font.getTextMode(), FFontNode::kOpaque);
    EXPECT_EQ(font.getScale(), 1.0f);
    EXPECT_EQ(font.getColor(), UColor(uint32(0x102030)));

    for (const char* faces : {"", " , ", "Nosuch,Other", "Courie"}) {
        UFont untouched(0, 9, 0, 0, 2.0f);
        EXPECT_FALSE(readFrom<FFontNode>({{"face", faces}})->getStandardFont(untouched)) << faces;
        EXPECT_EQ(untouched.getSize(), 9) << faces;
    }
}

TEST(FontNodeFaces, AFaceTheFontTableKnowsGivesItsFont) {
    UFontTable* table = UFontTable::instance();
    ASSERT_GT(table->countFonts(), 0);
    const UFontDesc* known = table->fontAt(0);
    const std::string faces = std::string("Nosuch face, ") + known->getName();
    auto node = readFrom<FFontNode>({{"face", faces.c_str()}, {"size", "21"}, {"style", "italic"}});
    UFont font;
    ASSERT_TRUE(node->getFontFromTable(font));
    EXPECT_EQ(font.getFontID(), known->getFontID());
    EXPECT_EQ(font.getSize(), 21);
    EXPECT_EQ(font.getStyle(), 0x2);

    UFont untouched(0, 9, 0, 0, 1.0f);
    EXPECT_FALSE(readFrom<FFontNode>({{"face", "Nosuch face"}})->getFontFromTable(untouched));
    EXPECT_EQ(untouched.getSize(), 9);
}

TEST(CursorNodePicture, ThePictureOfTheLoadedCursor) {
    FCursorNode node("c", "c.cur");
    EXPECT_EQ(node.getPicture(), nullptr);
    int picture = 0;
    node.setCursor(new UCursor(UCursor::kNoThemeCursor, &picture));
    EXPECT_EQ(node.getPicture(), &picture);
    node.setCursor(new CmObject);  // not a cursor
    EXPECT_EQ(node.getPicture(), nullptr);
}

TEST_F(WithLook, KeptValuesWhenAttributesAreAbsent) {
    auto dynamic = readFrom<FDynamicBitmapNode>({{"path", "d"}, {"style", "hrepeat"}, {"center", "1,2,3,4"}});
    dynamic->readAttributes(*listOf({{"path", "d"}}));
    EXPECT_EQ(dynamic->getStyle(), FDynamicBitmapNode::kHorizontalRepeat);
    EXPECT_EQ(dynamic->getCenter(), URect(1, 2, 4, 6));

    auto area = readFrom<FAreaNode>({{"bitmap", "b"}, {"offset", "3,4"}, {"attach", "left"}});
    area->readAttributes(*listOf({{"bitmap", "b"}, {"offset", "9"}}));
    EXPECT_EQ(area->getOffset(), UPoint(3, 4));
    EXPECT_EQ(area->getAttach(), 0x100);

    auto cursor = readFrom<FCursorNode>({{"path", "c.cur"}});
    auto* object = new CmObject;
    cursor->setCursor(object);
    cursor->readAttributes(*listOf({{"path", "c.cur"}}));
    EXPECT_EQ(cursor->getCursor(), object);
    cursor->readAttributes(*listOf({{"path", "d.cur"}}));
    EXPECT_EQ(cursor->getCursor(), nullptr);
}

TEST_F(WithLook, BinaryRecordsKeepTheirListedFields) {
    const auto font = readFrom<FFontNode>({{"name", "f"}, {"face", "Sans"}, {"size", "9"}, {"style", "bold"},
                                           {"mode", "opaque"}, {"color", "#102030"}});
    const auto fontCopy = binaryCopy(*font);
    ASSERT_TRUE(fontCopy);
    EXPECT_EQ(written(*fontCopy), written(*font));

    const auto strip = readFrom<FFilmStripNode>({{"path", "f"}, {"framecount", "3"}, {"interval", "40"}});
    const auto stripCopy = binaryCopy(*strip);
    ASSERT_TRUE(stripCopy);
    EXPECT_EQ(written(*stripCopy), written(*strip));

    const auto frame = readFrom<FFrameColNode>({{"width", "5"}, {"attach", "left"}, {"title", "T"}, {"style", "clip"}});
    const auto frameCopy = binaryCopy(*frame);
    ASSERT_TRUE(frameCopy);
    EXPECT_EQ(frameCopy->getWidth(), 5);
    EXPECT_EQ(frameCopy->getStyle(), 0x20u);
    EXPECT_EQ(frameCopy->getAttach(), 0);
    EXPECT_STREQ(frameCopy->getTitle().text(), "");

    for (const auto& node : {readFrom<FAnimationNode>({{"name", "a"}, {"bitmap", "b"}, {"mode", "repeat"}}),
                             std::make_unique<FAnimationNode>()}) {
        const auto copy = binaryCopy(*node);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getMode(), node->getMode());
        EXPECT_EQ(written(*copy), written(*node));
    }

    const auto section = readFrom<FSectionNode>({{"path", "s"}, {"rect", "1,2,3,4"}});
    const auto sectionCopy = binaryCopy(*section);
    ASSERT_TRUE(sectionCopy);
    EXPECT_EQ(sectionCopy->getRect(), URect(1, 2, 3, 4));
}

TEST_F(WithLook, BitmapRecordEmbedsThePixels) {
    auto node = readFrom<FBitmapNode>({{"path", "a.png"}, {"alpha", "#80"}, {"mask", "#00FF00"}});
    auto* bitmap = new UDIBitmap(UPoint(4, 3), 32);
    for (int32 y = 0; y < 3; ++y)
        for (int32 x = 0; x < 4; ++x) bitmap->getRow(y)[x] = 0xFF000000u | uint32(y * 4 + x) * 0x010203u;
    node->setBitmap(bitmap);
    bitmap->release();

    FMemoryStream stream;
    ASSERT_TRUE(node->write(stream));
    stream.rewind();
    FBitmapNode read;
    ASSERT_TRUE(read.read(stream));
    auto* copy = static_cast<UDIBitmap*>(read.getBitmap());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getWidth(), 4);
    ASSERT_EQ(copy->getHeight(), 3);
    for (int32 y = 0; y < 3; ++y)
        for (int32 x = 0; x < 4; ++x) EXPECT_EQ(copy->getRow(y)[x], bitmap->getRow(y)[x]) << x << "," << y;
    EXPECT_EQ(copy->getOpacity(), 128);
    EXPECT_TRUE(copy->isTransparent());
    ASSERT_NE(read.getMask(), nullptr);
    EXPECT_EQ(*read.getMask(), UColor(uint32(0x00FF00)));
}

TEST_F(WithLook, BitmapRecordWithAnotherMarkerReadsNothingMore) {
    FMemoryStream stream;
    FBitmapNode plain("b", "b.png");
    plain.write(stream);
    const int64 end = stream.tell();
    stream.writeInt32(0x11111111);  // what follows is not the node's
    stream.seek(end - 4, FMemoryStream::kSeekSet);
    stream.writeInt32(0x12345678);
    stream.rewind();
    FBitmapNode read;
    EXPECT_TRUE(read.read(stream));
    EXPECT_EQ(read.getBitmap(), nullptr);
    EXPECT_EQ(stream.tell(), end);
}

TEST_F(WithLook, OversizedEmbeddedBitmapIsRefused) {
    FMemoryStream stream;
    FBitmapNode("b", "b.png").write(stream);
    stream.seek(-4, FMemoryStream::kSeekEnd);
    stream.writeInt32(FBitmapNode::kBitmapMarker);
    stream.writeInt32(100000);
    stream.writeInt32(100000);
    stream.writeInt32(0);
    stream.rewind();
    FBitmapNode read;
    EXPECT_FALSE(read.read(stream));
    EXPECT_EQ(read.getBitmap(), nullptr);
}

TEST_F(WithLook, ThemeBitmapReadsItsGroupAfterAFailedBitmapPart) {
    FMemoryStream stream;
    stream.writeInt32(50001);
    stream.writeRaw(std::string(50001, 'x').data(), 50001);
    Orvanta::String("group").writeToStream(stream);
    stream.rewind();
    FThemeBitmapNode read;
    EXPECT_TRUE(read.read(stream));
    EXPECT_STREQ(read.getGroup().text(), "group");
}

}  // namespace
