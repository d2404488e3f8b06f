// FClassCache: the keys of a module's cache entry.
#include "services/fclasscache.h"

#include "services/fdefaults.h"

namespace {

constexpr const char* kVendor = "Vendor";
constexpr const char* kUrl = "Url";
constexpr const char* kEmail = "Email";
constexpr const char* kFlags = "Flags";

constexpr const char* kClassId = "CID";
constexpr const char* kCardinality = "Cardinality";
constexpr const char* kCategory = "Category";
constexpr const char* kName = "Name";
constexpr const char* kClassFlags = "ClassFlags";
constexpr const char* kSubCategories = "SubCategories";
constexpr const char* kVersion = "Version";
constexpr const char* kSdkVersion = "SdkVersion";

}  // namespace

Orvanta::String FClassCache::classKey(int32 index, const char* field) {
    Orvanta::String key;
    key.printf("Class %02i - %s", index, field);
    return key;
}

void FClassCache::writeFactory(FDefaults& entry, const Orvanta::PluginFactoryInfo& info, int32 numClasses) {
    entry.setString(kVendor, fieldText(info.vendor).text());
    entry.setString(kUrl, fieldText(info.url).text());
    entry.setString(kEmail, fieldText(info.email).text());
    entry.setInt(kFlags, info.flags);
    entry.setInt(kNumClassesKey, numClasses);
}

void FClassCache::readFactory(const FDefaults& entry, Orvanta::PluginFactoryInfo& info) {
    info = {};
    setField(info.vendor, entry.getString(kVendor));
    setField(info.url, entry.getString(kUrl));
    setField(info.email, entry.getString(kEmail));
    info.flags = entry.intValue(kFlags);
}

void FClassCache::writeClass(FDefaults& entry, int32 index, const Orvanta::PluginClassInfo2& info) {
    entry.setString(classKey(index, kClassId).text(), Orvanta::FUID(info.classId).toString().c_str());
    entry.setInt(classKey(index, kCardinality).text(), info.cardinality);
    entry.setString(classKey(index, kCategory).text(), fieldText(info.category).text());
    entry.setString(classKey(index, kName).text(), fieldText(info.name).text());
    entry.setInt(classKey(index, kClassFlags).text(), int32(info.classFlags));
    entry.setString(classKey(index, kSubCategories).text(), fieldText(info.subCategories).text());
    entry.setString(classKey(index, kVendor).text(), fieldText(info.vendor).text());
    entry.setString(classKey(index, kVersion).text(), fieldText(info.version).text());
    entry.setString(classKey(index, kSdkVersion).text(), fieldText(info.sdkVersion).text());
}

bool FClassCache::readClass(const FDefaults& entry, int32 index, Orvanta::PluginClassInfo2& info) {
    info = {};
    Orvanta::FUID classId;
    const char* idText = entry.getString(classKey(index, kClassId).text());
    const char* category = entry.getString(classKey(index, kCategory).text());
    const char* name = entry.getString(classKey(index, kName).text());
    if (!idText || !classId.fromString(idText) || !category || !name ||
        !entry.getInt(classKey(index, kCardinality).text(), info.cardinality))
        return false;
    classId.copyBytes(info.classId);
    setField(info.category, category);
    setField(info.name, name);
    info.classFlags = uint32(entry.intValue(classKey(index, kClassFlags).text()));
    setField(info.subCategories, entry.getString(classKey(index, kSubCategories).text()));
    setField(info.vendor, entry.getString(classKey(index, kVendor).text()));
    setField(info.version, entry.getString(classKey(index, kVersion).text()));
    setField(info.sdkVersion, entry.getString(classKey(index, kSdkVersion).text()));
    return true;
}
