// CmTokens splits a text into tokens separated by any of a set of delimiter
// characters, one token per call, on a copy of its own. Paths are split at
// "/" this way, attribute lists at commas:
//
//     CmTokens tokens("/a//b/");
//     while (tokens.getLastDelimiter() != 0) {
//         const char* token = tokens.nextToken("/");
//         if (*token) use(token);
//     }
//
// Runs of delimiters count as one; the empty text means "no token here".
#pragma once

#include "base/cmstring.h"

class CmTokens : public CmObject {
    CM_DECLARE_CLASS(CmTokens, CmObject)

public:
    // An exhausted tokenizer over the empty text.
    CmTokens() = default;
    // Copies text (null: the empty text); the last delimiter starts as a line feed.
    explicit CmTokens(const char* text) : text(text ? text : ""), lastDelimiter('\n') {}
    // Copies the text, the last token and delimiter, and starts again at the beginning.
    CmTokens(const CmTokens& other);
    CmTokens& operator=(const CmTokens& other);

    // The next token, valid until the next call; the empty text when none is
    // left. Null delimiters split nothing.
    const char* nextToken(const char* delimiters);
    // The delimiter that ended the last token; 0 once a token reached the end
    // of the text or the text is used up.
    char getLastDelimiter() const { return lastDelimiter; }
    // Offset in the text where the next search starts.
    int32 getPosition() const { return position; }

    // Tokenizers compare and hash by their texts (the calling thread's case rule).
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;

private:
    const CmTokens* asTokens(const CmObject* other) const;

    CmString text;
    int32 position = 0;
    CmString token;
    char lastDelimiter = 0;
};

// The kind of a character of an expression text: 4 white space; 2 an opening
// and 3 a closing bracket of any shape; 1 an operator character
// (+ - * / & | = < > ! ~) or the zero that ends the text; 0 anything else.
int32 classifyExpressionChar(char c);
