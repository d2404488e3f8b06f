// The application's preferences: the change handler that carries their
// values into the program and back, and the value of "Maximum Undo".
#include "commands/gactionprocessorbase.h"
#include "commands/gapplication.h"
#include "values/ufloatvalue.h"

#include <cstdlib>
#include <string>

namespace {

GApplication::SendHook usageProfileSender = nullptr;

constexpr float kMillisecondsPerMinute = 60000.0f;

}  // namespace

void GApplication::setUsageProfileSender(SendHook hook) { usageProfileSender = hook; }

void GApplication::onPreferenceChanged(UValue* value, bool apply) {
    if (!value) return;
    int32 number = value->getIntValue();
    switch (value->getTag()) {
        case kShowTips:
            apply ? void(tipsShown = number != 0) : value->setIntValue(tipsShown ? 1 : 0);
            break;
        case kMaximumUndo: {
            int32 limit = GActionProcessorBase::getMaxUndoSteps();
            if (apply)
                GActionProcessorBase::setMaxUndoSteps(number >= value->getMax() ? -1 : number);
            else
                value->setIntValue(limit == -1 ? value->getMax() : limit);
            break;
        }
        case kAutoSave:
            apply ? setAutoSaveOn(number != 0) : value->setIntValue(autoSaveOn ? 1 : 0);
            break;
        case kAutoSaveInterval:
            if (!value->isTypeOf(UFloatValue::kClassName)) break;
            if (apply)
                autoSaveInterval = int32(value->getFloatValue() * kMillisecondsPerMinute);
            else
                static_cast<UFloatValue*>(value)->setFloat(float(autoSaveInterval) / kMillisecondsPerMinute);
            break;
        case kBackupFiles:
            apply ? void(autoSaveFiles = number) : value->setIntValue(autoSaveFiles);
            break;
        case kOnStartup:
            apply ? void(startupAction = number) : value->setIntValue(startupAction);
            break;
        case kKnobMode:
            if (!apply) {
                value->setIntValue(knobMode);
                break;
            }
            knobMode = int16(number);
            knobModeChanged(number);
            break;
        case kDragDelay:
            apply ? void(dragDelay = number) : value->setIntValue(dragDelay);
            break;
        case kSliderMode:
            apply ? void(sliderMode = int16(number)) : value->setIntValue(sliderMode);
            break;
        case kUsageProfile:
            apply ? setUsageProfileEnabled(number != 0) : value->setIntValue(isUsageProfileEnabled() ? 1 : 0);
            break;
        case kLiveResize:
            apply ? void(liveResize = number != 0) : value->setIntValue(liveResize ? 1 : 0);
            break;
        case kSendUsageProfile:
            // Only a press sends: the reset to 0 below comes back as a release.
            if (apply && number != 0 && usageProfileSender) usageProfileSender();
            if (number != 0) value->setIntValue(0);
            break;
        default:
            break;
    }
}

// ---- GMaxUndoValue -----------------------------------------------------------------------

void GMaxUndoValue::getString(Orvanta::String& out) const {
    if (getIntValue() == getMax()) {
        out.assign("\xE2\x88\x9E");  // the infinity sign
        return;
    }
    out.assign(std::to_string(getIntValue()).c_str());
}

void GMaxUndoValue::setFromString(const char* text) {
    if (!text || *text < '0' || *text > '9') {
        setIntValue(getMax());
        return;
    }
    long number = std::strtol(text, nullptr, 10);
    setIntValue(number > getMax() ? getMax() : int32(number));
}
