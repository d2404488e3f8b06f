// FServicesTableModel: the rows, cell texts, links and switches of the
// services table.
#include "services/fservicestablemodel.h"

#include "files/fpath.h"
#include "services/fcomponentdescription.h"
#include "services/fcomponentregistry.h"
#include "services/fservicemanager.h"

#include <strings.h>

#include <cstring>

namespace {

TranslatedText gColumnTitles[FServicesTableModel::kColumnCount] = {
    {"Active"}, {"Name"}, {"Vendor"}, {"File"}, {"Path"}, {"Website"}, {"Contact"}, {"Version"},
};
TranslatedText gFailedToInitialize{"The Component failed to initialize!"};

constexpr const char* kHttp = "http://";
constexpr const char* kHttps = "https://";
constexpr const char* kWww = "www.";
constexpr const char* kMailto = "mailto:";

bool startsWith(const char* text, const char* prefix) {
    return text && strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

const char* withoutPrefix(const char* text, const char* prefix) {
    return startsWith(text, prefix) ? text + std::strlen(prefix) : text;
}

bool isPlainByte(unsigned char c) { return c > 0x20 && c != 0x7F; }

bool allPlain(const char* text) {
    for (; *text; ++text) {
        if (!isPlainByte(static_cast<unsigned char>(*text))) return false;
    }
    return true;
}

bool isUnreserved(unsigned char c) {
    const unsigned char lower = c | 0x20;
    return (c >= '0' && c <= '9') || (lower >= 'a' && lower <= 'z') || std::strchr("-._~", c);
}

// Everything but unreserved characters as %XX.
Orvanta::String percentEncoded(const char* text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Orvanta::String encoded;
    for (; *text; ++text) {
        const auto c = static_cast<unsigned char>(*text);
        if (isUnreserved(c)) {
            encoded.append(text, 1);
        } else {
            const char escape[3] = {'%', kDigits[c >> 4], kDigits[c & 15]};
            encoded.append(escape, 3);
        }
    }
    return encoded;
}

}  // namespace

FServicesTableModel::FServicesTableModel(FServiceManager& manager) : manager(manager) {
    collectComponents(manager, components);
}

void FServicesTableModel::collectComponents(FServiceManager& manager, CmArray& components) {
    FComponentRegistry& registry = manager.getRegistry();
    for (int32 index = 0; index < manager.countCategories(); ++index) {
        const char* category = manager.categoryAt(index)->name.text();
        const int32 count = registry.countComponents(category);
        for (int32 row = 0; row < count; ++row) {
            if (FComponentDescription* description = registry.getComponent(category, row)) components.add(description);
        }
    }
}

FComponentDescription* FServicesTableModel::componentAt(int32 row) const {
    return static_cast<FComponentDescription*>(components.at(row));
}

const char* FServicesTableModel::columnTitle(int32 column) {
    if (column < 0 || column >= kColumnCount) return "";
    return TranslatedText::get(gColumnTitles[column]);
}

const char* FServicesTableModel::failedToInitialize() { return TranslatedText::get(gFailedToInitialize); }

bool FServicesTableModel::getCellText(int32 column, int32 row, Orvanta::String& out) const {
    const FComponentDescription* description = componentAt(row);
    if (!description) return false;
    switch (column) {
    case kNameColumn: out.assign(description->getName()); return true;
    case kVendorColumn: out.assign(description->getVendor()); return true;
    case kFileColumn: out.assign(description->getFileName()); return true;
    case kPathColumn:
        out.assign("");
        if (const FPath* path = description->getPath()) path->getFolder(out);
        if (out.length() > 0 && out.text()[out.length() - 1] == '/') out.remove(out.length() - 1);
        return true;
    case kWebsiteColumn: out.assign(withoutPrefix(description->getUrl(), kHttp)); return true;
    case kContactColumn: out.assign(withoutPrefix(description->getEmail(), kMailto)); return true;
    case kVersionColumn: out.assign(description->getVersion()); return true;
    default: return false;
    }
}

bool FServicesTableModel::isChecked(int32 row) const {
    const FComponentDescription* description = componentAt(row);
    return description && description->isAvailable();
}

bool FServicesTableModel::getLink(int32 column, int32 row, Orvanta::String& out) const {
    const FComponentDescription* description = componentAt(row);
    if (!description) return false;
    if (column == kWebsiteColumn && isWebAddress(description->getUrl())) {
        out.assign(startsWith(description->getUrl(), kWww) ? kHttp : "").append(description->getUrl());
        return true;
    }
    if (column == kContactColumn && isMailAddress(description->getEmail())) {
        out.assign(kMailto).append(withoutPrefix(description->getEmail(), kMailto));
        out.append("?subject=").append(percentEncoded(description->getName()));
        return true;
    }
    return false;
}

FServicesTableModel::Toggle FServicesTableModel::toggle(int32 row) {
    FComponentDescription* description = componentAt(row);
    if (!description) return Toggle::kNoRow;
    const Orvanta::FUID& classID = description->getClassID();
    Toggle result;
    if (!description->isAvailable()) {
        description->setAvailable(true);
        result = manager.startServiceByClassID(classID) ? Toggle::kStarted : Toggle::kStartFailed;
        if (result == Toggle::kStartFailed) description->setAvailable(false);
    } else {
        // A service that does not run (it came after the start) just goes off.
        description->setAvailable(false);
        const bool running = manager.getService(classID) != nullptr;
        result = !running || manager.stopService(classID) ? Toggle::kStopped : Toggle::kStopRefused;
        if (result == Toggle::kStopRefused) description->setAvailable(true);
    }
    manager.saveAvailability();
    return result;
}

bool FServicesTableModel::isWebAddress(const char* text) {
    if (!text || !allPlain(text)) return false;
    for (const char* prefix : {kHttp, kHttps, kWww}) {
        if (startsWith(text, prefix) && text[std::strlen(prefix)] != 0) return true;
    }
    return false;
}

bool FServicesTableModel::isMailAddress(const char* text) {
    if (!text) return false;
    const char* address = withoutPrefix(text, kMailto);
    const char* at = std::strchr(address, '@');
    if (!at || at == address || at[1] == 0 || std::strchr(at + 1, '@') || !allPlain(address)) return false;
    return std::strpbrk(address, "?&#%<>\"(),;:[]\\") == nullptr;
}
