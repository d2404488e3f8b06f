// The event handler collection.
#include "storage/uieventcollection.h"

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
