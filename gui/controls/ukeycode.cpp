// Key combinations: packing, normalising, comparing and the two text forms.
#include "controls/ukeycode.h"

#include "base/orvantastring.h"
#include "services/finitializer.h"
#include "services/utranslator.h"
#include "platform/text/textcodec.h"

#include <array>
#include <vector>

namespace {

// Code 62 repeats "Next" in the stored tables; it is written as "Next Track"
// so that it reads back as 62, while "Next" keeps reading as 8.
constexpr std::array<const char*, UKeyCode::kNamedKeyCount> kKeyNames = {
    "Backspace", "Tab",        "Clear",  "Return",    "Pause",        "Esc",    "Space",       "Next",
    "End",       "Home",       "Left Arrow", "Up Arrow", "Right Arrow", "Down Arrow", "PgUp",    "PgDown",
    "Select",    "F13",        "Enter",  "Print Screen", "Insert",    "Del",    "Help",        "Pad0",
    "Pad1",      "Pad2",       "Pad3",   "Pad4",      "Pad5",         "Pad6",   "Pad7",        "Pad8",
    "Pad9",      "Pad *",      "Pad +",  "Separator", "Pad -",        "Pad .",  "Pad /",       "F1",
    "F2",        "F3",         "F4",     "F5",        "F6",           "F7",     "F8",          "F9",
    "F10",       "F11",        "F12",    "NumLock",   "Scroll",       "Shift",  "Command",     "Option",
    "Equals",    "AppKey",     "Play",   "Stop",      "Prev",         "Next Track", "VolUp",   "VolDown"};

struct ModifierName {
    uint8 bit;
    const char* name;
};

// The order in which modifiers are written and translated.
constexpr std::array<ModifierName, 4> kModifierNames = {
    {{UKeyCode::kCommand, "Command"}, {UKeyCode::kControl, "Control"}, {UKeyCode::kOption, "Option"},
     {UKeyCode::kShift, "Shift"}}};

// Further English words the platform reads as modifiers.
constexpr std::array<ModifierName, 3> kModifierAliases = {
    {{UKeyCode::kOption, "Alt"}, {UKeyCode::kCommand, "Ctrl"}, {UKeyCode::kControl, "Meta"}}};

struct NameTables {
    std::vector<std::string> keys;
    std::vector<std::string> modifiers;  // in the order of kModifierNames
};

NameTables& translatedNames() {
    static NameTables tables;
    return tables;
}

const FInitializer nameTables([] { return UKeyCode::buildNameTables(); }, "UKeyCode", "UTranslator");

char upper(uint8 c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); }
bool hasCase(uint8 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigitOrCapital(uint8 c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The translation of "<name>[Key]" with the marker cut off; the English name
// when the translation is empty, so that an empty name never matches.
std::string translatedName(const char* name) {
    std::string key = std::string(name) + "[Key]";
    std::string text = UTranslator::instance().translate(key.c_str());
    std::string::size_type marker = text.find("[Key]");
    if (marker != std::string::npos && marker > 0) text.erase(marker);
    if (text.empty()) return name;
    return text;
}

const char* nameOfKey(int32 code, bool translated) {
    const std::vector<std::string>& names = translatedNames().keys;
    if (translated && std::size_t(code) <= names.size()) return names[code - 1].c_str();
    return kKeyNames[code - 1];
}

const char* nameOfModifier(std::size_t index, bool translated) {
    const std::vector<std::string>& names = translatedNames().modifiers;
    if (translated && index < names.size()) return names[index].c_str();
    return kModifierNames[index].name;
}

std::string characterText(uint8 character) {
    std::string text;
    if (character < 0x80) return std::string(1, char(character));
    if (!plat::text::convert(plat::text::Charset::MacRoman, std::string_view(reinterpret_cast<char*>(&character), 1),
                             plat::text::Charset::Utf8, text))
        text.clear();
    return text;
}

// The Mac Roman byte of the first character of text, 0 when it has none.
uint8 firstCharacter(std::string_view text) {
    std::string::size_type length = 1;
    while (length < text.size() && (uint8(text[length]) & 0xC0) == 0x80) ++length;
    std::string byte;
    if (!plat::text::convert(plat::text::Charset::Utf8, text.substr(0, length), plat::text::Charset::MacRoman, byte) ||
        byte.size() != 1)
        return 0;
    return uint8(byte[0]);
}

bool sameName(const char* name, const std::string& text) { return Orvanta::String(name).compare(text.c_str(), 0) == 0; }

// The modifier bit a whole "+"-separated token names, 0 when none.
uint8 modifierOfToken(const std::string& token, bool translated) {
    for (std::size_t i = 0; i < kModifierNames.size(); ++i)
        if (sameName(nameOfModifier(i, translated), token)) return kModifierNames[i].bit;
    if (!translated)
        for (const ModifierName& alias : kModifierAliases)
            if (sameName(alias.name, token)) return alias.bit;
    return 0;
}

}  // namespace

uint32 UKeyCode::toInt() const { return uint32(character) | uint32(virtualKey) << 16 | uint32(modifiers) << 24; }

UKeyCode UKeyCode::fromInt(uint32 packed) {
    return UKeyCode(uint8(packed & 0xFF), uint8(packed >> 16 & 0xFF), uint8(packed >> 24 & 0xFF));
}

void UKeyCode::normalize() {
    character = uint8(upper(character));
    if (virtualKey == 0 && isDigitOrCapital(character)) {
        virtualKey = uint8(character + kCharacterCodeOffset);
        character = 0;
    }
    if (virtualKey != 0) character = 0;
    if (virtualKey == 0 && modifiers == kShift && character != 0 && !hasCase(character)) modifiers = 0;
}

bool UKeyCode::differs(const UKeyCode& other) const {
    if (modifiers != other.modifiers) return true;
    if (virtualKey != 0 && virtualKey == other.virtualKey) return false;
    return upper(character) != upper(other.character);
}

std::string UKeyCode::toText(bool translated, bool modifiersOnly) const {
    uint8 code = virtualKey;
    uint8 shown = character;
    if (code == 0 && isDigitOrCapital(uint8(upper(character)))) {
        code = uint8(upper(character) + kCharacterCodeOffset);
        shown = 0;
    }
    uint8 written = modifiers;
    bool shiftShown = !(code == 0 && shown != 0 && !hasCase(shown));
    if (!shiftShown) written &= uint8(~kShift);

    std::string text;
    for (std::size_t i = 0; i < kModifierNames.size(); ++i) {
        if (!(written & kModifierNames[i].bit)) continue;
        if (!text.empty()) text += '+';
        text += nameOfModifier(i, translated);
    }
    if (modifiersOnly) return text;
    if (!text.empty()) text += '+';

    if (code >= 128) return text + char(code - kCharacterCodeOffset);
    if (code >= 1 && code <= kNamedKeyCount) return text + nameOfKey(code, translated);
    if (code != 0) return text;
    if (shown == 0) return {};
    return text + characterText(shown);
}

void UKeyCode::fromText(std::string_view text, bool translated) {
    *this = UKeyCode();
    std::string keyText(text);
    std::string::size_type lastPlus = text.rfind('+');
    if (lastPlus != std::string_view::npos) {
        std::string::size_type keyStart = lastPlus + 1;
        if (lastPlus + 1 == text.size()) {
            std::string::size_type before = lastPlus == 0 ? std::string_view::npos : text.rfind('+', lastPlus - 1);
            keyStart = before == std::string_view::npos ? lastPlus : before + 1;
        }
        uint8 found = 0;
        std::string_view modifierPart = text.substr(0, keyStart == 0 ? 0 : keyStart - 1);
        for (std::string::size_type start = 0; start < modifierPart.size();) {
            std::string::size_type end = modifierPart.find('+', start);
            if (end == std::string_view::npos) end = modifierPart.size();
            found |= modifierOfToken(std::string(modifierPart.substr(start, end - start)), translated);
            start = end + 1;
        }
        if (found != 0) {
            modifiers = found;
            keyText = text.substr(keyStart);
        }
    }
    for (int32 code = 1; code <= kNamedKeyCount; ++code)
        if (sameName(nameOfKey(code, translated), keyText)) {
            virtualKey = uint8(code);
            return;
        }
    if (keyText.empty()) return;
    character = firstCharacter(keyText);
    if (isDigitOrCapital(uint8(upper(character)))) virtualKey = uint8(upper(character) + kCharacterCodeOffset);
}

const char* UKeyCode::keyName(int32 code) {
    return code >= 1 && code <= kNamedKeyCount ? kKeyNames[code - 1] : nullptr;
}

bool UKeyCode::buildNameTables() {
    NameTables& tables = translatedNames();
    tables.keys.clear();
    tables.modifiers.clear();
    for (const char* name : kKeyNames) tables.keys.push_back(translatedName(name));
    for (const ModifierName& modifier : kModifierNames) tables.modifiers.push_back(translatedName(modifier.name));
    return true;
}
