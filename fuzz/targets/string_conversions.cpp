// Text conversions: between the byte encodings the program meets (the first
// byte picks the pair), numbers from text, and character-wise work on
// multi-byte texts of the languages that have them.
#include "base/orvantastring.h"
#include "fuzztarget.h"
#include "platform/text/textcodec.h"
#include "services/cmvariant.h"
#include "services/languagesettings.h"
#include "services/multibytetext.h"

namespace {

using plat::text::Charset;

constexpr Charset kCharsets[] = {Charset::Ascii, Charset::MacRoman, Charset::ShiftJisX0213, Charset::Utf8};
constexpr int32 kLanguages[] = {LanguageSettings::kEnglish, LanguageSettings::kJapanese, LanguageSettings::kKorean};

void convertBothWays(Charset from, Charset to, const std::string& bytes) {
    std::string converted;
    plat::text::convert(from, bytes, to, converted);
    std::u16string units;
    if (plat::text::decode(from, bytes, units)) plat::text::encode(to, units, converted);
    plat::text::isUtf8(bytes);
}

void readNumbers(const std::string& text) {
    const Orvanta::String string(text.c_str());
    int32 number = 0;
    string.scanNumber(number);
    string.toInt64();
    CmVariant variant;
    variant.setString(text.c_str(), true);
    variant.getInt();
    variant.getFloat();
}

void walkCharacters(int32 language, const std::string& text) {
    const int32 count = MultiByteText::characterCount(language, text.c_str());
    FString part;
    MultiByteText::substring(language, text.c_str(), count / 2, -1, part);
    char character[MultiByteText::kCharSize];
    MultiByteText::getCharAt(language, text.c_str(), count - 1, character);
    MultiByteText::findChar(language, text.c_str(), '/');
    std::string copy = text;
    MultiByteText::replaceChar(language, copy.data(), '/', ':');
}

}  // namespace

LUMORA_FUZZ_SEEDS(string_conversions) {
    return {
        std::string("\x03") + "caf\xC3\xA9 \xE2\x82\xAC",  // UTF-8 to ASCII
        std::string("\x0D") + "Mac \x8E\xDB",                // Mac Roman to UTF-8
        std::string("\x0E") + "\x41\x82\xA0\x42/\x88\x9F",  // Shift-JIS to UTF-8
        std::string("\x00", 1) + "-12345 3.25e2",
    };
}

LUMORA_FUZZ_TARGET(string_conversions) {
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    convertBothWays(kCharsets[selector % 4], kCharsets[(selector / 4) % 4], bytes);
    const std::string text = fuzz::text(data + 1, size - 1);
    readNumbers(text);
    walkCharacters(kLanguages[(selector / 16) % 3], text);
    return 0;
}
