// The expression language over variants: every literal is a text, operators
// apply left to right without precedence, both operands are always
// evaluated, and brackets and quotes shape the tokens.
#include "services/cmvariantexprparser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Evaluated {
    uint16 kind;
    std::string text;  // the value's text form; "" for empty
};

Evaluated evaluate(const char* expression) {
    const CmVariantExprParser parser;
    const char* cursor = expression;
    const auto tree = parser.parse(cursor);
    CmVariant result;
    if (tree) tree->evaluate(result, nullptr);
    Orvanta::String text;
    result.toString(text);
    return {result.kind(), text.text()};
}

struct Case {
    const char* expression;
    uint16 kind;
    const char* text;
};

class ExpressionTable : public testing::TestWithParam<Case> {};

TEST_P(ExpressionTable, EvaluatesAsWritten) {
    const Case& c = GetParam();
    const Evaluated result = evaluate(c.expression);
    EXPECT_EQ(result.kind, c.kind) << c.expression;
    EXPECT_EQ(result.text, c.text) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ExpressionTable,
    testing::Values(
        // Literals are texts: "9" orders after "10".
        Case{"9 < 10", CmVariant::kInteger, "0"}, Case{"b > a", CmVariant::kInteger, "1"},
        Case{"c > a", CmVariant::kInteger, "1"}, Case{"9 < 10 + 0", CmVariant::kFloat, "0.00"},
        // No precedence.
        Case{"1 + 2 * 3", CmVariant::kFloat, "9.00"}, Case{"5 / 0", CmVariant::kFloat, "0.00"},
        // "3" and "3.0" are two different texts.
        Case{"7 - 2", CmVariant::kFloat, "5.00"}, Case{"3 == 3.0", CmVariant::kInteger, "0"},
        Case{"3 != 4", CmVariant::kInteger, "1"}, Case{"1 && 0", CmVariant::kInteger, "0"},
        Case{"1 || 0", CmVariant::kInteger, "1"},
        // Concatenation keeps literals as texts; computed floats show two decimals.
        Case{"a . 1", CmVariant::kText, "a1"}, Case{"1.5 . x", CmVariant::kText, "1.5x"},
        Case{"(1 + 0.5) . x", CmVariant::kText, "1.50x"}, Case{"a.b", CmVariant::kText, "a.b"},
        Case{"\"a b\" . c", CmVariant::kText, "a bc"},
        // Unbalanced brackets end the parse.
        Case{"(1 + 2", CmVariant::kFloat, "3.00"}, Case{"1 + 2) * 4", CmVariant::kFloat, "3.00"},
        Case{"[1 + 2} * {4)", CmVariant::kFloat, "12.00"},
        // A misplaced operator makes an operand, and the next operand an operator.
        Case{"a + - b", CmVariant::kEmpty, ""},
        // The end of the text is an operator character: no token boundary falls there.
        Case{"x ==", CmVariant::kText, "x"},
        // An empty quoted text makes no token: the operation lacks its right operand.
        Case{"abc == \"\"", CmVariant::kEmpty, ""}, Case{"", CmVariant::kEmpty, ""},
        Case{"a ?? b", CmVariant::kEmpty, ""},
        // Wildcard matching ignores case; an unquoted star is an operator character
        // and ends the pattern's token.
        Case{"Output =~ \"out*\"", CmVariant::kInteger, "1"}, Case{"Input =~ \"out*\"", CmVariant::kInteger, "0"},
        Case{"Output =~ out*", CmVariant::kInteger, "0"}, Case{"Out =~ o?t", CmVariant::kInteger, "1"},
        Case{"level * 2 > 10 && name =~ na?e", CmVariant::kInteger, "0"}));

TEST(ExpressionParser, StopsBehindTheClosingBracketAtTheOutermostLevel) {
    const CmVariantExprParser parser;
    const char* text = "1 + 2) * 4";
    const char* cursor = text;
    parser.parse(cursor);
    EXPECT_STREQ(cursor, " * 4");
}

TEST(ExpressionParser, NeverReadsBeyondTheEndOfTheText) {
    const CmVariantExprParser parser;
    for (const char* text : {"((1 + \"open", "\"unterminated", "(((", "a + (b"}) {
        const char* cursor = text;
        parser.parse(cursor);
        EXPECT_EQ(*cursor, 0) << text;
        EXPECT_EQ(cursor, text + std::char_traits<char>::length(text)) << text;
    }
}

TEST(ExpressionParser, EmptyTextGivesNoTree) {
    const CmVariantExprParser parser;
    const char* cursor = "   ";
    EXPECT_EQ(parser.parse(cursor), nullptr);
}

TEST(ExpressionParser, KeepsEscapedQuotesAndTheirBackslash) {
    EXPECT_EQ(evaluate("\"say \\\"hi\\\"\" . x").text, "say \\\"hi\\\"x");
}

TEST(ExpressionParser, BuildsTheTreeByPosition) {
    const CmVariantExprParser parser;
    const char* cursor = "a . b";
    const auto tree = parser.parse(cursor);
    ASSERT_NE(tree, nullptr);
    Orvanta::String token;
    tree->toString(token);
    EXPECT_STREQ(token.text(), "");  // codes beyond the generic ten have no token text
    tree->getLeft()->toString(token);
    EXPECT_STREQ(token.text(), "a");
    tree->getRight()->toString(token);
    EXPECT_STREQ(token.text(), "b");
    EXPECT_EQ(static_cast<FOperationNode<CmVariant>*>(tree.get())->getCode(), CmVariantOperation::kConcatenate);
}

// Walks a tree through accept and the child links, as a name resolver would.
class NodeCounter : public FExpressionVisitor<CmVariant> {
public:
    void walk(FExpressionNode<CmVariant>* node) {
        if (!node) return;
        node->accept(*this);
        walk(node->getLeft());
        walk(node->getRight());
    }
    void visitOperation(FOperationNode<CmVariant>&) override { ++operations; }
    void visitData(FDataNode<CmVariant>& node) override { names += node.data.getText(); }

    int32 operations = 0;
    std::string names;
};

TEST(ExpressionParser, VisitorsSeeOperationsAndData) {
    const CmVariantExprParser parser;
    const char* cursor = "(level * 2) > limit";
    const auto tree = parser.parse(cursor);
    NodeCounter counter;
    counter.walk(tree.get());
    EXPECT_EQ(counter.operations, 2);
    EXPECT_EQ(counter.names, "level2limit");
}

TEST(ExpressionParser, ClonesTheWholeTree) {
    const CmVariantExprParser parser;
    const char* cursor = "(2 + 3) . x";
    auto tree = parser.parse(cursor);
    const auto copy = tree->clone();
    tree.reset();
    CmVariant result;
    copy->evaluate(result, nullptr);
    EXPECT_STREQ(result.getText(), "5.00x");
}

// A node that counts its evaluations, to show that no operand is skipped.
class CountingNode : public FDataNode<CmVariant> {
public:
    explicit CountingNode(int32& evaluations) : evaluations(evaluations) {}
    void evaluate(CmVariant& result, void* context) const override {
        ++evaluations;
        FDataNode<CmVariant>::evaluate(result, context);
    }

private:
    int32& evaluations;
};

TEST(ExpressionEvaluation, EvaluatesBothOperandsOfLogicalOperators) {
    for (const int32 code : {FOperationNode<CmVariant>::kAnd, FOperationNode<CmVariant>::kOr}) {
        int32 evaluations = 0;
        CmVariantOperation operation(code);
        auto left = std::make_unique<CountingNode>(evaluations);
        left->data.setInt(code == FOperationNode<CmVariant>::kAnd ? 0 : 1);
        operation.setLeft(std::move(left));
        operation.setRight(std::make_unique<CountingNode>(evaluations));
        CmVariant result;
        operation.evaluate(result, nullptr);
        EXPECT_EQ(evaluations, 2);
    }
}

TEST(ExpressionEvaluation, ContextReachesEveryNode) {
    struct ContextNode : FDataNode<CmVariant> {
        void evaluate(CmVariant& result, void* context) const override {
            result.setInt(*static_cast<int64*>(context));
        }
    };
    CmVariantOperation sum(FOperationNode<CmVariant>::kAdd);
    sum.setLeft(std::make_unique<ContextNode>());
    sum.setRight(std::make_unique<ContextNode>());
    int64 value = 21;
    CmVariant result;
    sum.evaluate(result, &value);
    EXPECT_EQ(result.getFloat(), 42.0);
}

TEST(ExpressionParser, BoundsTheTreeOfAHostileText) {
    const CmVariantExprParser parser;
    for (const std::string& text : {std::string(200000, '('), [] {
             std::string chain = "1";
             for (int i = 0; i < 100000; ++i) chain += " + 1";
             return chain;
         }()}) {
        const char* cursor = text.c_str();
        const auto tree = parser.parse(cursor);
        CmVariant result;
        if (tree) tree->evaluate(result, nullptr);
        EXPECT_LE(cursor, text.c_str() + text.size());
    }
}

TEST(ExpressionParser, ChainsWithinTheBoundEvaluateFully) {
    std::string chain = "0";
    for (int i = 0; i < 1000; ++i) chain += " + 1";
    EXPECT_EQ(evaluate(chain.c_str()).text, "1000.00");
}

}  // namespace
