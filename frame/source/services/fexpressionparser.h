// A small infix expression language over a value type T: a parser that turns
// a text such as "level * 2 > 10" into a tree of nodes, and the nodes that
// evaluate to a T.
//
// The language is deliberately plain:
//   - every literal is a text; numbers become numbers only when an operator
//     reads them ("9 < 10" compares two texts and is false);
//   - there is no precedence: operators apply from left to right, so
//     "1 + 2 * 3" is (1 + 2) * 3;
//   - tokens alternate operand, operator, operand by position, whatever their
//     characters;
//   - a token ends where the character class changes: white space, brackets,
//     operator characters (+ - * / & | = < > ! ~) and everything else; a
//     double quote not preceded by a backslash switches quoting on or off;
//   - both operands are always evaluated, right first ("&&" and "||" do not
//     short-circuit).
//
// T must offer clear, assign, setInt, setFloat, getInt, getFloat, getText,
// setString (text, copy), isEqual and compare, as CmVariant does.
//
// Trees belong to whoever parsed them; an operation node owns its children.
// Parsers hold no state between calls. Parsing and evaluating allocate and
// belong to the thread that uses the tree.
#pragma once

#include "base/orvantastring.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

template <class T>
class FDataNode;
template <class T>
class FOperationNode;

template <class T>
class FExpressionVisitor {
public:
    virtual ~FExpressionVisitor() = default;
    virtual void visitOperation(FOperationNode<T>& node) = 0;
    virtual void visitData(FDataNode<T>& node) = 0;
};

template <class T>
class FExpressionNode {
public:
    FExpressionNode() = default;
    FExpressionNode(const FExpressionNode&) = delete;
    FExpressionNode& operator=(const FExpressionNode&) = delete;
    virtual ~FExpressionNode() = default;

    // context is handed unchanged to every node of the tree; subclasses use
    // it to resolve names.
    virtual void evaluate(T& result, void* context) const = 0;
    // The node's own token: a data node's text, an operation's operator.
    virtual void toString(Orvanta::String& out) const = 0;
    // A deep copy of the subtree.
    virtual std::unique_ptr<FExpressionNode> clone() const = 0;
    virtual void accept(FExpressionVisitor<T>& visitor) = 0;
    virtual FExpressionNode* getLeft() const { return nullptr; }
    virtual FExpressionNode* getRight() const { return nullptr; }
};

template <class T>
class FDataNode : public FExpressionNode<T> {
public:
    FDataNode() = default;

    void evaluate(T& result, void*) const override { result.assign(data); }
    // The value's text; empty when the value is no text.
    void toString(Orvanta::String& out) const override { out.assign(data.getText()); }
    std::unique_ptr<FExpressionNode<T>> clone() const override {
        auto copy = std::make_unique<FDataNode>();
        copy->data.assign(data);
        return copy;
    }
    void accept(FExpressionVisitor<T>& visitor) override { visitor.visitData(*this); }

    T data;
};

template <class T>
class FOperationNode : public FExpressionNode<T> {
public:
    // Codes of the operators every parser knows.
    enum Code : int32 {
        kNone = 0,
        kAdd = 1,
        kSubtract = 2,
        kMultiply = 3,
        kDivide = 4,
        kGreater = 5,
        kLess = 6,
        kEqual = 7,
        kNotEqual = 8,
        kAnd = 9,
        kOr = 10,
    };
    static constexpr const char* kTokens[] = {"", "+", "-", "*", "/", ">", "<", "==", "!=", "&&", "||"};

    explicit FOperationNode(int32 code) : code(code) {}

    // Empty for an unknown code or a missing operand; otherwise both operands
    // are evaluated, right first, and the operator applied.
    void evaluate(T& result, void* context) const override;
    // The operator token for the codes above; empty otherwise.
    void toString(Orvanta::String& out) const override { out.assign(code > kNone && code <= kOr ? kTokens[code] : ""); }
    std::unique_ptr<FExpressionNode<T>> clone() const override {
        auto copy = std::make_unique<FOperationNode>(code);
        copy->copyChildrenFrom(*this);
        return copy;
    }
    void accept(FExpressionVisitor<T>& visitor) override { visitor.visitOperation(*this); }
    FExpressionNode<T>* getLeft() const override { return left.get(); }
    FExpressionNode<T>* getRight() const override { return right.get(); }

    void setLeft(std::unique_ptr<FExpressionNode<T>> node) { left = std::move(node); }
    void setRight(std::unique_ptr<FExpressionNode<T>> node) { right = std::move(node); }
    int32 getCode() const { return code; }

protected:
    // The highest code apply understands.
    virtual int32 highestCode() const { return kOr; }
    // Applies the operator of code (1 to highestCode) to the two values.
    virtual void apply(const T& leftValue, const T& rightValue, T& result) const;
    void copyChildrenFrom(const FOperationNode& other) {
        if (other.left) left = other.left->clone();
        if (other.right) right = other.right->clone();
    }

    int32 code;
    std::unique_ptr<FExpressionNode<T>> left;
    std::unique_ptr<FExpressionNode<T>> right;
};

template <class T>
class FExpressionParser {
public:
    // Bound on the operators and brackets of one parse, so that a hostile text
    // cannot build a tree deep enough to exhaust the stack when it is parsed,
    // evaluated or deleted. The parse ends there as at the end of the text.
    static constexpr int32 kMaxNodes = 1024;

    virtual ~FExpressionParser() = default;

    // Parses from cursor and moves it past what was read, never beyond the
    // terminating zero. Null for an empty text.
    virtual std::unique_ptr<FExpressionNode<T>> parse(const char*& cursor) const;
    // 0 for a token that is no operator of this parser.
    virtual int32 operatorCode(const char* token) const;
    // A data node holding an owned copy of the token text.
    virtual std::unique_ptr<FExpressionNode<T>> createDataNode(const char* token) const;
    // An operation node without children.
    virtual std::unique_ptr<FOperationNode<T>> createOperationNode(int32 code) const {
        return std::make_unique<FOperationNode<T>>(code);
    }

private:
    enum CharClass { kOther = 0, kOperator = 1, kOpen = 2, kClose = 3, kSpace = 4 };

    // What one parse shares across its bracket levels.
    struct Budget {
        int32 nodesLeft = kMaxNodes;
        bool exhausted = false;
        bool take() {
            exhausted = exhausted || nodesLeft == 0;
            if (!exhausted) --nodesLeft;
            return !exhausted;
        }
    };

    // The tree of one bracket level as it grows.
    struct Level {
        std::unique_ptr<FExpressionNode<T>> root;
        std::unique_ptr<FOperationNode<T>> pending;

        std::unique_ptr<FExpressionNode<T>> result() { return pending ? std::move(pending) : std::move(root); }
        void attachOperand(std::unique_ptr<FExpressionNode<T>> operand);
    };

    static CharClass classOf(char c);
    std::unique_ptr<FExpressionNode<T>> parseLevel(const char*& cursor, Budget& budget) const;
    void placeToken(Level& level, std::string& token, Budget& budget) const;
};

// ---- implementation ----------------------------------------------------------------

template <class T>
void FOperationNode<T>::evaluate(T& result, void* context) const {
    result.clear();
    if (code <= kNone || code > highestCode() || !left || !right) return;
    T rightValue;
    T leftValue;
    right->evaluate(rightValue, context);
    left->evaluate(leftValue, context);
    apply(leftValue, rightValue, result);
}

template <class T>
void FOperationNode<T>::apply(const T& a, const T& b, T& result) const {
    switch (code) {
        case kAdd:
            return result.setFloat(a.getFloat() + b.getFloat());
        case kSubtract:
            return result.setFloat(a.getFloat() - b.getFloat());
        case kMultiply:
            return result.setFloat(a.getFloat() * b.getFloat());
        case kDivide:
            return result.setFloat(b.getFloat() == 0.0 ? 0.0 : a.getFloat() / b.getFloat());
        case kGreater:
            return result.setInt(a.compare(&b) > 0 ? 1 : 0);
        case kLess:
            return result.setInt(a.compare(&b) < 0 ? 1 : 0);
        case kEqual:
            return result.setInt(a.isEqual(&b) ? 1 : 0);
        case kNotEqual:
            return result.setInt(a.isEqual(&b) ? 0 : 1);
        case kAnd:
            return result.setInt(a.getInt() != 0 && b.getInt() != 0 ? 1 : 0);
        case kOr:
            return result.setInt(a.getInt() != 0 || b.getInt() != 0 ? 1 : 0);
        default:
            return;
    }
}

template <class T>
int32 FExpressionParser<T>::operatorCode(const char* token) const {
    const std::string_view text(token ? token : "");
    for (int32 code = FOperationNode<T>::kAdd; code <= FOperationNode<T>::kOr; ++code)
        if (text == FOperationNode<T>::kTokens[code]) return code;
    return FOperationNode<T>::kNone;
}

template <class T>
std::unique_ptr<FExpressionNode<T>> FExpressionParser<T>::createDataNode(const char* token) const {
    auto node = std::make_unique<FDataNode<T>>();
    node->data.setString(token, true);
    return node;
}

template <class T>
typename FExpressionParser<T>::CharClass FExpressionParser<T>::classOf(char c) {
    switch (c) {
        case ' ': case '\t': case '\n': case '\r': case '\v': case '\f':
            return kSpace;
        case '(': case '[': case '{':
            return kOpen;
        case ')': case ']': case '}':
            return kClose;
        case '+': case '-': case '*': case '/': case '&': case '|':
        case '=': case '<': case '>': case '!': case '~': case '\0':
            return kOperator;
        default:
            return kOther;
    }
}

template <class T>
void FExpressionParser<T>::Level::attachOperand(std::unique_ptr<FExpressionNode<T>> operand) {
    if (!root && !pending) {
        root = std::move(operand);
    } else if (pending) {
        pending->setRight(std::move(operand));
        root = std::move(pending);
    }
    // With a root and no operator between, the operand is dropped.
}

template <class T>
void FExpressionParser<T>::placeToken(Level& level, std::string& token, Budget& budget) const {
    if (!level.root || level.pending) {
        level.attachOperand(createDataNode(token.c_str()));
    } else if (budget.take()) {
        level.pending = createOperationNode(operatorCode(token.c_str()));
        level.pending->setLeft(std::move(level.root));
    }
    token.clear();
}

template <class T>
std::unique_ptr<FExpressionNode<T>> FExpressionParser<T>::parse(const char*& cursor) const {
    Budget budget;
    return parseLevel(cursor, budget);
}

template <class T>
std::unique_ptr<FExpressionNode<T>> FExpressionParser<T>::parseLevel(const char*& cursor, Budget& budget) const {
    Level level;
    std::string token;
    int32 previousClass = -1;
    char previous = 0;
    bool quoted = false;
    for (;;) {
        const char c = *cursor;
        const CharClass charClass = quoted && c != 0 ? kOther : classOf(c);
        if (charClass == kOpen) {
            ++cursor;
            if (!budget.take()) return level.result();
            level.attachOperand(parseLevel(cursor, budget));
            if (budget.exhausted) return level.result();
            continue;
        }
        if (charClass != previousClass && !token.empty()) placeToken(level, token, budget);
        if (budget.exhausted || c == 0) return level.result();
        ++cursor;
        if (charClass == kClose) return level.result();
        if (charClass != kSpace) {
            if (c == '"' && previous != '\\')
                quoted = !quoted;
            else
                token += c;
        }
        previous = c;
        previousClass = charClass;
    }
}
