// The expression language over variants: parsed, printed and evaluated.
#include "fuzztarget.h"
#include "services/cmvariantexprparser.h"

LUMORA_FUZZ_SEEDS(variant_expression) {
    return {"1 + 2 * 3", "(a =~ \"*.wav\") && !(b == c)", "x . y . z", "((1 < 2) || (3 >= 4)) != 0",
            "-5 / 0", "\"quoted text\" + 'single'"};
}

LUMORA_FUZZ_TARGET(variant_expression) {
    const std::string text = fuzz::text(data, size);
    const char* cursor = text.c_str();
    CmVariantExprParser parser;
    std::unique_ptr<FExpressionNode<CmVariant>> expression = parser.parse(cursor);
    if (!expression) return 0;
    Orvanta::String printed;
    expression->toString(printed);
    CmVariant result;
    expression->evaluate(result, nullptr);
    std::unique_ptr<FExpressionNode<CmVariant>> copy = expression->clone();
    return 0;
}
