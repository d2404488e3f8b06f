// CmVariantExprParser: the pattern match and text concatenation operators.
#include "services/cmvariantexprparser.h"

#include "services/cmregularexpression.h"

#include <cstring>

std::unique_ptr<FExpressionNode<CmVariant>> CmVariantOperation::clone() const {
    auto copy = std::make_unique<CmVariantOperation>(code);
    copy->copyChildrenFrom(*this);
    return copy;
}

void CmVariantOperation::apply(const CmVariant& leftValue, const CmVariant& rightValue, CmVariant& result) const {
    if (code == kMatches) {
        const char* pattern = rightValue.getText();
        const char* text = leftValue.getText();
        const CmRegularExpression expression(pattern, false);
        result.setInt(expression.matches(text ? text : "") ? 1 : 0);
    } else if (code == kConcatenate) {
        Orvanta::String joined;
        Orvanta::String part;
        if (leftValue.toString(part)) joined.append(part);
        if (rightValue.toString(part)) joined.append(part);
        result.setString(joined.text(), true);
    } else {
        FOperationNode<CmVariant>::apply(leftValue, rightValue, result);
    }
}

int32 CmVariantExprParser::operatorCode(const char* token) const {
    if (token && std::strcmp(token, "=~") == 0) return CmVariantOperation::kMatches;
    if (token && std::strcmp(token, ".") == 0) return CmVariantOperation::kConcatenate;
    return FExpressionParser<CmVariant>::operatorCode(token);
}
