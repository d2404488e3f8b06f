// Orvanta::ITranslator, the translator as plug-ins reach it: they add their
// own translation texts and have their texts translated into the language the
// user chose. The host answers it under two class identifiers (iid and
// kSecondIID); both give the same object, which lives as long as the process.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class ITranslator : public FUnknown {
public:
    static constexpr FUID iid{0xBAA3B8AD, 0x4C64430A, 0x96965596, 0xF49206ED};
    static constexpr FUID kSecondIID{0x739A30DB, 0x22644812, 0x8FE9297A, 0x89EEF4FC};

    // [main-thread] Parses a translation text of size bytes; the languages it
    // declares are not taken. 0 when it parsed without error, 1 otherwise;
    // *result (when given) is set to 0.
    virtual tresult addTranslations(const char* data, int32 size, int32* result) = 0;
    // [any-thread] The version of this interface: 3.
    virtual int32 getVersion() = 0;
    // [any-thread] The two-letter code of the chosen language, cut to fit and
    // zero-terminated, into buffer, which holds size bytes. Always 0.
    virtual tresult getLanguage(char* buffer, int32 size) = 0;
    // [any-thread] The translation of text, cut to fit and zero-terminated,
    // into buffer, which holds size bytes. 0; 2 for a null argument or a
    // size below 1.
    virtual tresult translateInto(const char* text, char* buffer, int32 size) = 0;
    // [any-thread] The translation, or text itself when there is none; valid
    // as long as the process. Null for null.
    virtual const char* translate(const char* text) = 0;
    // [main-thread] Parses the text resource resourceName of the bundle folder
    // (the program's own resources for null) without taking its languages.
    // A resource added before under the same identifier is not read again
    // (answer 1). 0 on success, 1 otherwise.
    virtual tresult addTranslationResource(const char* bundle, const char* resourceName,
                                           const char* identifier) = 0;

protected:
    ~ITranslator() = default;
};

}  // namespace Orvanta
