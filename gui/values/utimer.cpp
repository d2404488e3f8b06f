// Event-loop timers that send "Timer" messages.
#include "values/utimer.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "platform/ui/ui.h"

UTimer::UTimer(CmObject* receiver, int32 userValue, int32 periodMs)
    : receiver(receiver), userValue(userValue), periodMs(periodMs) {
    const double seconds = periodMs / 1000.0;
    timerId = plat::ui::addTimer(seconds, seconds, [this] { fire(); });
}

UTimer::~UTimer() { plat::ui::removeTimer(timerId); }

void UTimer::fire() {
    if (!receiver) return;
    const CmOwned<FMessage> message(new FMessage("Timer"));
    message->putObject("Timer", this, FMessage::kReferTo);
    receiver->receiveMessage(message.get());
}
