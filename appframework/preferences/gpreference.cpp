#include "preferences/gpreference.h"

#include "services/finitializer.h"
#include "services/languagesettings.h"

CM_DEFINE_CLASS(GPreference)

namespace {

constexpr int32 kLabelWidth = 80;
constexpr int32 kDoubleByteLabelWidth = 120;

int32 labelWidth = kLabelWidth;
GPrefLink::LinkViewFactory linkViewFactory = nullptr;

const FInitializer labelWidthSetup(
    [] {
        const int32 language = LanguageSettings::instance().language();
        GPreference::setLabelWidth(LanguageSettings::isDoubleByte(language) ? kDoubleByteLabelWidth : kLabelWidth);
        return true;
    },
    "GPreferenceValue", nullptr);

}  // namespace

UView* GPreference::createView(const URect&) { return nullptr; }

void GPreference::setDefaultsKey(const char* group, const char* newKey) {
    defaultsGroup.assign(group);
    key.assign(newKey);
}

bool GPreference::getStorageKey(Orvanta::String& out) const {
    if (key.isEmpty()) return false;
    out.assign(defaultsGroup);
    out.append(key);
    return true;
}

int32 GPreference::getLabelWidth() { return labelWidth; }

void GPreference::setLabelWidth(int32 width) { labelWidth = width; }

void GPrefLink::setViewFactory(LinkViewFactory factory) { linkViewFactory = factory; }

UView* GPrefLink::createView(const URect& rect) {
    if (getName().isEmpty() || !url || !linkViewFactory) return nullptr;
    return linkViewFactory(rect, getName().text(), url);
}
