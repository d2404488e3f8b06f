// The event handler collection.
#include "storage/uieventcollection.h"

#include "base/cmowned.h"
#include "base/fmessage.h"

#include <array>

UIEventCollection* UIEventCollection::instance() {
    static UIEventCollection collection;
    return &collection;
}

UIEventCollection::~UIEventCollection() {
    for (auto& entry : handlers) entry.second->decRef();
}

void UIEventCollection::setHandler(const CmObject* view, CmObject* handler) {
    if (handler) handler->incRef();
    forget(view);
    if (handler) handlers[view] = handler;
}

CmObject* UIEventCollection::getHandler(const CmObject* view) const {
    auto found = handlers.find(view);
    return found == handlers.end() ? nullptr : found->second;
}

void UIEventCollection::forget(const CmObject* view) {
    if (current == view) current = nullptr;
    auto found = handlers.find(view);
    if (found == handlers.end()) return;
    CmObject* handler = found->second;
    handlers.erase(found);
    handler->decRef();
}

const char* UIEventCollection::eventName(int32 code) {
    static constexpr std::array<const char*, 6> kNames = {"onMouseover", "onMouseout",  "onMousedown",
                                                          "onMouseup",   "onSwitchon", "onSwitchoff"};
    return code >= 0 && code < int32(kNames.size()) ? kNames[size_t(code)] : nullptr;
}

bool UIEventCollection::fireEvent(const CmObject* view, int32 code) {
    CmObject* handler = getHandler(view);
    const char* name = eventName(code);
    if (!handler || !name) return false;
    const CmOwned<FMessage> message(new FMessage(name));
    handler->receiveMessage(message.get());
    return true;
}
