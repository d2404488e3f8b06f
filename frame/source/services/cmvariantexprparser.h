// The expression language over CmVariant: the generic operators and two of
// its own, "=~" (the left text matches the wildcard pattern given by the right
// text, regardless of case) and "." (the two values' texts joined). As "." is
// an ordinary character, it forms a token of its own only between blanks or
// brackets: "a.b" is one literal, "a . b" a concatenation.
#pragma once

#include "services/cmvariant.h"
#include "services/fexpressionparser.h"

class CmVariantOperation : public FOperationNode<CmVariant> {
public:
    enum VariantCode : int32 { kMatches = 11, kConcatenate = 12 };

    explicit CmVariantOperation(int32 code) : FOperationNode<CmVariant>(code) {}

    std::unique_ptr<FExpressionNode<CmVariant>> clone() const override;

protected:
    int32 highestCode() const override { return kConcatenate; }
    void apply(const CmVariant& leftValue, const CmVariant& rightValue, CmVariant& result) const override;
};

class CmVariantExprParser : public FExpressionParser<CmVariant> {
public:
    int32 operatorCode(const char* token) const override;
    // A CmVariantOperation without children.
    std::unique_ptr<FOperationNode<CmVariant>> createOperationNode(int32 code) const override {
        return std::make_unique<CmVariantOperation>(code);
    }
};
