// Element trees: adding, finding, walking, sections, bounds and the binary node record.
#include "description/fviewnode.h"
#include "description/logicnodes.h"
#include "description/structurenodes.h"
#include "description/viewelements.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

FTagNode* named(FTagNode* node, const char* name) {
    node->setName(name);
    return node;
}

std::string childNames(const FTagNode& node) {
    std::string names;
    for (const FTagNode* child : node.getChildren()) names += child->getName().text() + std::string(" ");
    return names;
}

FViewNode* viewAt(const URect& rect) {
    auto* view = new FViewNode;
    view->setRect(rect);
    return view;
}

class SortedSections : public testing::Test {
protected:
    void SetUp() override { setDescriptionFlags(0x1D); }
    void TearDown() override { setDescriptionFlags(0x1D); }
};

TEST_F(SortedSections, InsertAndSortedAddPlaceChildren) {
    FTagNode parent;
    parent.addChild(named(new FTagNode, "b"));
    parent.insertChild(named(new FTagNode, "a"), -5);
    parent.insertChild(named(new FTagNode, "z"), 99);
    EXPECT_EQ(childNames(parent), "a b z ");
    EXPECT_EQ(parent.childAt(0)->getParent(), &parent);

    FTagNode section;
    auto* first = named(new FTagNode, "m");
    auto* second = named(new FTagNode, "m");
    for (FTagNode* child : {named(new FTagNode, "x"), first, named(new FTagNode, "c"), second})
        section.addChildSorted(child);
    EXPECT_EQ(childNames(section), "c m m x ");
    EXPECT_EQ(section.childAt(1), first);
    EXPECT_EQ(section.childAt(2), second);

    setDescriptionFlags(0x1D & ~kSortedSectionsFlag);
    section.addChildSorted(named(new FTagNode, "a"));
    EXPECT_EQ(childNames(section), "c m m x a ");
}

TEST_F(SortedSections, FindChildByKindAmongEqualNames) {
    FTagNode section;
    section.addChildSorted(named(new FTagNode, "a"));
    section.addChildSorted(named(new FViewNode, "k"));
    auto* knob = static_cast<FTagNode*>(named(new FKnobNode, "k"));
    section.addChildSorted(knob);
    section.addChildSorted(named(new FTagNode, "z"));
    EXPECT_EQ(section.findChild("k", FKnobNode::kKind), knob);
    EXPECT_EQ(section.findChild("k", 46), section.childAt(1));
    EXPECT_EQ(section.findChild("k", FColumnNode::kKind), nullptr);
    EXPECT_EQ(section.findChild("q", 0), nullptr);
    EXPECT_EQ(findInSection(&section, "z", 0), section.childAt(3));
    EXPECT_EQ(findInSection(nullptr, "z", 0), nullptr);
}

// Children added out of name order are still found: the search by halves is
// kept for children known to be in order.
TEST_F(SortedSections, FindChildOnUnsortedChildren) {
    for (const int count : {2, 3, 5}) {
        FTagNode section;
        const char* names[] = {"z", "y", "x", "w", "v"};
        for (int index = 0; index < count; ++index) section.addChild(named(new FTagNode, names[index]));
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(section.findChild(names[index], 0), section.childAt(index)) << count << names[index];
    }
}

TEST(NodeTree, FindNodeFindViewAndForEachView) {
    FTemplateNode root;
    auto* box = new FTagNode("group");
    auto* inner = named(new FViewNode, "inner");
    auto* deep = named(new FKnobNode, "deep");
    inner->addChild(deep);
    box->addChild(inner);
    root.addChild(box);
    auto* hidden = new FVariantNode;
    hidden->setName("0");
    hidden->addChild(named(new FViewNode, "hidden"));
    root.addChild(hidden);
    auto* shown = new FVariantNode;
    shown->setName("1");
    shown->addChild(named(new FViewNode, "shown"));
    root.addChild(shown);

    EXPECT_EQ(root.findNode("deep", 0, false), nullptr);
    EXPECT_EQ(root.findNode("deep", 0, true), deep);
    EXPECT_EQ(root.findNode("deep", FColumnNode::kKind, true), nullptr);
    EXPECT_EQ(findViewNode(&root, "hidden", false), hidden->childAt(0));
    EXPECT_EQ(findViewNode(&root, "hidden", true), nullptr);
    EXPECT_EQ(root.findView("shown"), shown->childAt(0));
    EXPECT_EQ(root.findView("deep"), deep);

    struct Collect {
        std::vector<FTagNode*> nodes;
        bool add(FTagNode* node) {
            nodes.push_back(node);
            return true;
        }
    } collected;
    EXPECT_TRUE(root.forEachView(collected));
    EXPECT_EQ(collected.nodes, (std::vector<FTagNode*>{inner, hidden->childAt(0), shown->childAt(0)}));

    EXPECT_EQ(deep->getRoot(), &root);
    EXPECT_TRUE(root.isAncestorOf(deep));
    EXPECT_FALSE(deep->isAncestorOf(&root));
    EXPECT_EQ(deep->findAncestorOfKind(46), inner);
    EXPECT_EQ(static_cast<FViewNode*>(deep)->getTemplate(), &root);
    EXPECT_EQ(root.getTemplate(), &root);
    EXPECT_EQ(shown->getPreviousViewSibling(), nullptr);

    EXPECT_TRUE(root.removeChild(box));
    EXPECT_FALSE(root.removeChild(box));
    delete box;
    std::unique_ptr<FPropertyNode> properties[] = {std::make_unique<FPropertyNode>(), std::make_unique<FPropertyNode>()};
    for (auto& property : properties) root.addChild(property.get());
    EXPECT_EQ(root.removeChildrenOfKind(FPropertyNode::kKind), 2);  // removed, not destroyed
    EXPECT_EQ(root.countChildren(), 2);
}

TEST(NodeTree, PreviousViewSibling) {
    FTagNode parent;
    auto* view = new FLabelNode;
    parent.addChild(view);
    parent.addChild(new FPropertyNode);
    auto* last = new FPropertyNode;
    parent.addChild(last);
    EXPECT_EQ(last->getPreviousViewSibling(), view);
}

TEST(NodeTree, PropertyChildren) {
    FTagNode node;
    const std::pair<const char*, const char*> properties[] = {
        {"count", " -12xyz"}, {"flag", "YES"}, {"ten", "10"}, {"off", "no"}, {"empty", ""}};
    node.addChild(new FTagNode("not a property"));
    for (const auto& [name, value] : properties) {
        auto* property = new FPropertyNode;
        property->setName(name);
        property->setData(value);
        node.addChild(property);
    }
    EXPECT_EQ(node.countProperties(), 5);
    EXPECT_STREQ(node.propertyNameAt(1), "flag");
    EXPECT_STREQ(node.propertyValueAt(1), "YES");
    EXPECT_EQ(node.propertyNameAt(5), nullptr);
    EXPECT_EQ(node.getIntProperty("count", 7), -12);
    EXPECT_EQ(node.getIntProperty("absent", 7), 7);
    EXPECT_TRUE(node.getBoolProperty("flag", false));
    EXPECT_TRUE(node.getBoolProperty("ten", false));
    EXPECT_FALSE(node.getBoolProperty("off", true));
    EXPECT_TRUE(node.getBoolProperty("absent", true));
    EXPECT_STREQ(node.getProperty("empty"), "");
    EXPECT_EQ(node.getProperty("absent"), nullptr);
}

TEST(NodeTree, SectionsAreMadeOnDemandAndReplaced) {
    FSkinNode root;
    auto* firstResources = new FResourcesNode;
    root.addChild(firstResources);
    root.addChild(new FResourcesNode);
    EXPECT_EQ(root.getResourcesNode(), firstResources);
    FTemplatesNode* templates = root.getTemplatesNode();
    EXPECT_EQ(root.childAt(2), templates);
    EXPECT_EQ(root.getTemplatesNode(), templates);
    EXPECT_EQ(templates->getParent(), &root);
    root.getHeaderNode();
    auto* header = new FHeaderNode;
    root.setHeaderNode(header);
    EXPECT_EQ(root.getHeaderNode(), header);
    EXPECT_EQ(root.countChildren(), 4);
    EXPECT_EQ(root.getDescription(), nullptr);
    EXPECT_EQ(header->getDescription(), nullptr);
}

TEST(NodeTree, BoundsJoinViewsBelowAnEmptyView) {
    FTemplateNode templ;
    templ.addChild(viewAt(URect(10, 10, 50, 30)));
    auto* group = new FTagNode;
    group->addChild(viewAt(URect(40, 0, 100, 20)));
    templ.addChild(group);
    EXPECT_EQ(templ.getBounds(), URect(10, 0, 100, 30));

    FViewNode line;
    line.setRect(URect(0, 0, 100, 0));
    line.addChild(viewAt(URect(5, 5, 6, 6)));
    EXPECT_EQ(line.getBounds(), URect(5, 5, 6, 6));
    EXPECT_EQ(FViewNode().getBounds(), URect());

    FViewNode wide;
    wide.setRect(URect(10, 20, 40, 60));
    const std::pair<const char*, int32> edges[] = {{"left", 10}, {"top", 20}, {"right", 40}, {"bottom", 60},
                                                   {"width", 30}, {"height", 40}, {"Left", 0}, {"x", 0}};
    for (const auto& [word, value] : edges) EXPECT_EQ(wide.edgeValue(word), value) << word;
}

// ---- binary node record --------------------------------------------------------------

std::string recordOf(const FTagNode& node) {
    FMemoryStream stream;
    writeNodeRecord(node, stream);
    std::string bytes(size_t(stream.tell()), '\0');
    stream.rewind();
    stream.readRaw(bytes.data(), int64(bytes.size()));
    return bytes;
}

FTagNode* readRecord(const std::string& bytes) {
    FMemoryStream stream;
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    return readNodeRecord(stream);
}

std::unique_ptr<FTagNode> mixedTree() {
    auto root = std::make_unique<FSkinNode>();
    auto* info = new FInfoNode("Version", "3");
    root->getHeaderNode()->addChild(info);
    auto* script = new FScriptNode;
    script->setName("init");
    script->setText("var a = 1;");
    root->getScriptsNode()->addChild(script);
    auto* templ = named(new FTemplateNode, "Main");
    templ->addChild(named(new FKnobNode, "Gain"));
    root->getTemplatesNode()->addChild(templ);
    return root;
}

TEST(NodeRecord, RoundTripKeepsKindsFieldsAndShape) {
    const auto tree = mixedTree();
    const std::string bytes = recordOf(*tree);
    ASSERT_EQ(bytes.substr(0, 4), "NODE");
    std::unique_ptr<FTagNode> read(readRecord(bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getKind(), FSkinNode::kKind);
    EXPECT_EQ(recordOf(*read), bytes);
    const FTagNode* script = read->findNode("init", FScriptNode::kKind, true);
    ASSERT_TRUE(script);
    EXPECT_STREQ(script->getText(), "var a = 1;");
    const auto* info = static_cast<const FInfoNode*>(read->findNode("Version", FInfoNode::kKind, true));
    ASSERT_TRUE(info);
    EXPECT_STREQ(info->getValue().text(), "3");
    EXPECT_TRUE(read->findNode("Gain", FKnobNode::kKind, true));
}

std::string int32Bytes(int32 value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

TEST(NodeRecord, CorruptRecordsGiveNothing) {
    const std::string good = recordOf(*mixedTree());
    std::string wrongTag = good;
    wrongTag[0] = 'X';
    std::string unknownKind = good;
    unknownKind.replace(4, 4, int32Bytes(24));
    // A bare node whose child count promises one child more than follows.
    const std::string shortChildren = int32Bytes(0x45444F4E) + int32Bytes(46) + int32Bytes(0) + int32Bytes(0) +
                                      int32Bytes(1);
    const std::string longString = int32Bytes(0x45444F4E) + int32Bytes(0) + int32Bytes(50001) + std::string(64, 'a');
    const std::string hugeCount = int32Bytes(0x45444F4E) + int32Bytes(0) + int32Bytes(0) + int32Bytes(0) +
                                  int32Bytes(0x7FFFFFFF);
    const std::string negativeCount = int32Bytes(0x45444F4E) + int32Bytes(0) + int32Bytes(0) + int32Bytes(0) +
                                      int32Bytes(-1);
    const std::pair<const char*, std::string> cases[] = {
        {"wrong tag", wrongTag},          {"kind without class", unknownKind},
        {"short child list", shortChildren}, {"string of 50001", longString},
        {"truncated", good.substr(0, good.size() - 3)}, {"empty", ""},
        {"huge count", hugeCount},        {"negative count", negativeCount},
        {"kind 93", int32Bytes(0x45444F4E) + int32Bytes(93)}};
    for (const auto& [what, bytes] : cases) EXPECT_EQ(readRecord(bytes), nullptr) << what;
}

TEST(NodeRecord, NestingPastTheLimitIsRefused) {
    auto chain = [](int32 depth) {
        auto root = std::make_unique<FTagNode>();
        FTagNode* tip = root.get();
        for (int32 level = 0; level < depth; ++level) {
            auto* child = new FTagNode;
            tip->addChild(child);
            tip = child;
        }
        return root;
    };
    std::unique_ptr<FTagNode> atLimit(readRecord(recordOf(*chain(kMaxNodeDepth))));
    EXPECT_TRUE(atLimit);
    EXPECT_EQ(readRecord(recordOf(*chain(kMaxNodeDepth + 1))), nullptr);
}

}  // namespace
