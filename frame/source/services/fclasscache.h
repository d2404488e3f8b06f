// The class cache of a plug-in module: the module's cache entry (a group of
// the defaults pool) keeps the factory's description and that of each class,
// so that the module's components can be registered without loading it.
//
// Keys: "Vendor", "Url", "Email", "Flags", "NumClasses" (-1 when the classes
// are discardable and not kept), and per class i "Class %02i - <field>" with
// the fields "CID" (32 hexadecimal digits), "Cardinality", "Category", "Name",
// "ClassFlags", "SubCategories", "Vendor", "Version" and "SdkVersion".
//
// The entry lives in a file users can edit, and module records come from code
// of other makers: every text is cut to fit its field and always terminated.
#pragma once

#include "base/orvantastring.h"
#include "services/ipluginfactory.h"

#include <cstring>

class FDefaults;

class FClassCache {
public:
    static constexpr const char* kNumClassesKey = "NumClasses";

    // The text of a record field, which need not be terminated.
    template <size_t N>
    static Orvanta::String fieldText(const char (&field)[N]) {
        return Orvanta::String(field, int32(strnlen(field, N)));
    }
    // Copies text into the field, cut to N - 1 bytes and terminated; null gives the empty text.
    template <size_t N>
    static void setField(char (&field)[N], const char* text) {
        const size_t length = text ? strnlen(text, N - 1) : 0;
        std::memcpy(field, text ? text : "", length);
        field[length] = 0;
    }

    // [main-thread] The factory's description and the class count.
    static void writeFactory(FDefaults& entry, const Orvanta::PluginFactoryInfo& info, int32 numClasses);
    // [main-thread] The keys present, into a cleared record.
    static void readFactory(const FDefaults& entry, Orvanta::PluginFactoryInfo& info);
    // [main-thread]
    static void writeClass(FDefaults& entry, int32 index, const Orvanta::PluginClassInfo2& info);
    // [main-thread] Fills a cleared record; false when "CID" (a valid
    // identifier text), "Cardinality", "Category" or "Name" is missing.
    static bool readClass(const FDefaults& entry, int32 index, Orvanta::PluginClassInfo2& info);

private:
    static Orvanta::String classKey(int32 index, const char* field);
};
