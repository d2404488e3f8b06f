// Outline and logic elements: what they read, write and keep in the binary record.
#include "base/cmarray.h"
#include "elementtesting.h"
#include "description/attributevalues.h"
#include "description/logicnodes.h"
#include "description/structurenodes.h"
#include "storage/fmemorystream.h"
#include "storage/fxmlattribute.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(StructureElements, AttributesWrittenBack) {
    const std::pair<std::unique_ptr<FTagNode>, const char*> cases[] = {
        {readFrom<FHeaderNode>({{"data", "d"}, {"name", "n"}}), "name=n;data=d"},
        {readFrom<FInfoNode>({{"name", "Author"}}), "name=Author;data=;value="},
        {readFrom<FInfoNode>({{"name", "V"}, {"value", "2"}}), "name=V;data=;value=2"},
        {readFrom<FIncludeNode>({{"file", "skins\\dark\\a.xml"}, {"condition", "x"}}),
         "file=skins\\dark\\a.xml;condition=x"},
        {readFrom<FTranslationsNode>({{"file", "lang/de.xml"}}), "file=lang\\de.xml;condition="},
        {readFrom<FDefinitionNode>({{"name", "W"}, {"value", "#10"}}), "name=W;data=;value=16"},
        {readFrom<FDefinitionNode>({{"name", "W"}, {"value", "wide"}}), "name=W;data=;value=0"},
        {readFrom<FDefinitionNode>({{"name", "W"}}), "name=W;data=;value=0"},
        {readFrom<FPropertyNode>({{"name", "p"}, {"value", "v"}, {"data", "ignored"}}), "name=p;value=v"},
        {readFrom<FVariantNode>({{"condition", "a == 1"}}), "condition=a == 1"},
        {readFrom<FConditionNode>({{"condition", "b"}}), "condition=b"},
        {readFrom<FMutableNode>({{"variable", "v"}, {"setting", "s"}}), "variable=v;setting=s;condition="},
        {readFrom<FForLoopNode>({{"variable", "i"}, {"range", "1,4"}, {"style", "failspace"}}),
         "variable=i;range=1,4;offset=0,0;step=1;condition=;style=failspace"},
    };
    for (const auto& [node, expected] : cases) EXPECT_EQ(written(*node), expected) << getElementName(node->getKind());
}

TEST(StructureElements, IncludePathsUseSlashesInMemory) {
    const auto include = readFrom<FIncludeNode>({{"file", "a\\b\\c.xml"}, {"condition", "big"}});
    EXPECT_STREQ(include->getName().text(), "a/b/c.xml");
    EXPECT_STREQ(include->getCondition().text(), "big");
    const auto copy = binaryCopy(*include);
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->getName().text(), "a/b/c.xml");
    EXPECT_STREQ(copy->getCondition().text(), "");
}

TEST(StructureElements, CommentKeepsItsDataAndWritesOnlyTheText) {
    FCommentNode comment("old");
    comment.setData("kept");
    comment.readAttributes(*listOf({{"comment", "new"}, {"data", "other"}}));
    EXPECT_STREQ(comment.getName().text(), "new");
    EXPECT_STREQ(comment.getData().text(), "kept");
    EXPECT_EQ(written(comment), "comment=new");
}

class CountedObject : public CmObject {
public:
    explicit CountedObject(int& alive) : alive(alive) { ++alive; }
    ~CountedObject() override { --alive; }

private:
    int& alive;
};

TEST(StructureElements, ScriptDropsItsCompiledFormOnEveryChange) {
    int alive = 0;
    FScriptNode script;
    EXPECT_STREQ(script.getText(), "");
    script.setCompiledScript(new CountedObject(alive));
    script.setText("a();");
    EXPECT_EQ(script.getCompiledScript(), nullptr);
    EXPECT_EQ(alive, 0);
    script.setCompiledScript(new CountedObject(alive));
    script.readAttributes(*listOf({{"name", "s"}}));
    EXPECT_EQ(alive, 0);
    EXPECT_STREQ(script.getText(), "a();");
    script.setCompiledScript(new CountedObject(alive));
    {
        FScriptNode other;
        other.setCompiledScript(new CountedObject(alive));
    }
    EXPECT_EQ(alive, 1);
    const auto copy = binaryCopy(script);
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->getText(), "a();");
    EXPECT_STREQ(copy->getName().text(), "s");
}

TEST(StructureElements, ScriptReadsItsTextAfterACorruptName) {
    // The oversized name and its bytes are skipped; the data is not read; the text follows.
    FMemoryStream stream;
    stream.writeInt32(50001);
    stream.writeRaw(std::string(50001, 'n').data(), 50001);
    Orvanta::String("text").writeToStream(stream);
    stream.rewind();
    FScriptNode script;
    EXPECT_TRUE(script.read(stream));
    EXPECT_STREQ(script.getText(), "text");
}

TEST(LogicElements, ForLoopDefaults) {
    const auto plain = readFrom<FForLoopNode>({{"variable", "i"}, {"range", "2,9"}, {"offset", "3,4"}});
    EXPECT_EQ(plain->getStep(), 1);
    EXPECT_EQ(plain->getRange(), UPoint(2, 9));
    EXPECT_EQ(plain->getOffset(), UPoint(3, 4));
    EXPECT_EQ(readFrom<FForLoopNode>({{"step", "x"}})->getStep(), 1);
    EXPECT_EQ(readFrom<FForLoopNode>({{"step", "#A"}})->getStep(), 10);
    EXPECT_EQ(readFrom<FForLoopNode>({{"style", "failspace"}})->getStyle(), FForLoopNode::kFailSpace);

    plain->readAttributes(*listOf({{"variable", "i"}, {"range", "5"}, {"condition", "c"}}));
    EXPECT_EQ(plain->getRange(), UPoint(2, 9));
    EXPECT_STREQ(plain->getCondition().text(), "c");

    // Written and read again, the style survives.
    const auto styled = readFrom<FForLoopNode>({{"style", "failskip failspace"}});
    AttributeListPtr list(initAttributeList());
    styled->writeAttributes(*list);
    FForLoopNode again;
    again.readAttributes(*list);
    EXPECT_EQ(again.getStyle(), FForLoopNode::kFailSkip | FForLoopNode::kFailSpace);

    const auto copy = binaryCopy(*plain);
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->getName().text(), "i");
    EXPECT_EQ(copy->getRange(), UPoint());
    EXPECT_EQ(copy->getStep(), 0);
}

TEST(LogicElements, MutableAndDefinitionInTheBinaryRecord) {
    const auto mutableNode = readFrom<FMutableNode>({{"variable", "v"}, {"setting", "s"}, {"condition", "c"}});
    const auto copy = binaryCopy(*mutableNode);
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->getVariable().text(), "");
    EXPECT_STREQ(copy->getSetting().text(), "");

    const auto definition = readFrom<FDefinitionNode>({{"name", "W"}, {"value", "-3"}});
    const auto definitionCopy = binaryCopy(*definition);
    ASSERT_TRUE(definitionCopy);
    EXPECT_EQ(definitionCopy->getValue(), -3);

    // A definition reports success even when its stream ends early.
    FMemoryStream cut;
    Orvanta::String("W").writeToStream(cut);
    cut.rewind();
    FDefinitionNode partial;
    EXPECT_TRUE(partial.read(cut));
    EXPECT_STREQ(partial.getName().text(), "W");
}

}  // namespace
