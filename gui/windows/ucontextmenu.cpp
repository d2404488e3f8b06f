#include "windows/ucontextmenu.h"

#include "base/fmessage.h"

int32 UContextMenu::select(int32 index) {
    if (index < 0 || index >= int32(items.size()) || !items[size_t(index)].target) return 0;
    auto* message = new FMessage("MenuSelect");
    message->putInt("Tag", items[size_t(index)].tag);
    const int32 answer = items[size_t(index)].target->receiveMessage(message);
    message->release();
    return answer;
}
