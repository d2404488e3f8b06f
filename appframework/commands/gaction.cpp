// Actions: attributes, the sub-action tree, executing and undoing through
// the handlers, and the receiver chain.
#include "commands/gaction.h"

#include "base/cmcontainer.h"
#include "base/cmowned.h"
#include "base/cmstring.h"
#include "base/fmessenger.h"
#include "commands/gapplication.h"
#include "commands/gcommandmanager.h"
#include "values/ucontroller.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <vector>

CM_DEFINE_CLASS(GAction)

namespace {

// Without a modal window, the front panel and the front document window are asked.
constexpr int32 kFurtherPlanes[] = {UDesktop::kPanelPlane, UDesktop::kDocumentPlane};

// Over a copy, so that visits may change the list.
template <class Visit>
void forEachSubAction(const CmLinkedList& list, Visit visit) {
    for (GAction* sub : cmElementsOf<GAction>(list)) visit(sub);
}

UDesktop* currentDesktop() { return UController::instance ? UController::instance->getDesktop() : nullptr; }

int32 askWindow(UWindow* window, FMessage* message) { return window ? window->receiveMessage(message) : 0; }

int32 askChain(FMessage* message) {
    if (UDesktop* desktop = currentDesktop()) {
        if (UWindow* modal = desktop->getFrontWindow(UDesktop::kModalPlane)) return modal->receiveMessage(message);
        for (int32 plane : kFurtherPlanes)
            if (const int32 answer = askWindow(desktop->getFrontWindow(plane), message)) return answer;
    }
    // A receiver may unregister while it is asked.
    const std::vector<CmObject*> processors = GCommandManager::instance().getProcessors();
    for (CmObject* processor : processors)
        if (const int32 answer = processor->receiveMessage(message)) return answer;
    GApplication* application = GApplication::getInstance();
    return application ? application->receiveMessage(message) : 0;
}

}  // namespace

GAction::GAction(const GAction& other)
    : CmObject(other),
      undoable(other.undoable),
      handler(other.handler),
      title(other.title),
      category(other.category),
      name(other.name),
      attributes(other.attributes ? std::make_unique<FMessage::List>(*other.attributes) : nullptr),
      subActions(other.subActions) {}

GAction::~GAction() = default;

GAction* GAction::copy() const {
    auto* made = new GAction(category.text(), name.text());
    made->title = title;
    if (attributes) made->attributes = std::make_unique<FMessage::List>(*attributes);
    return made;
}

// ---- attributes ---------------------------------------------------------------------

FMessage::List& GAction::ensureAttributes() {
    if (!attributes) attributes = std::make_unique<FMessage::List>();
    return *attributes;
}

const FStringIDAttribute* GAction::findAttribute(const char* key) const {
    return attributes ? attributes->find(key) : nullptr;
}

void GAction::setAttribute(const char* key, int64 value) { ensureAttributes().setInt(key, value); }

int64 GAction::getIntAttribute(const char* key) const {
    const FStringIDAttribute* entry = findAttribute(key);
    return entry ? entry->getInt() : 0;
}

void GAction::setFloatAttribute(const char* key, double value) { ensureAttributes().setFloat(key, value); }

double GAction::getFloatAttribute(const char* key) const {
    const FStringIDAttribute* entry = findAttribute(key);
    return entry ? entry->getFloat() : 0.0;
}

void GAction::setStringAttribute(const char* key, const char* text) { ensureAttributes().setString(key, text, false); }

void GAction::setStringReference(const char* key, const char* text) { ensureAttributes().setString(key, text, true); }

const char* GAction::getStringAttribute(const char* key) const {
    const FStringIDAttribute* entry = findAttribute(key);
    const char* text = entry ? entry->getString() : nullptr;
    return text ? text : "";
}

void* GAction::getPointerAttribute(const char* key) const {
    const FStringIDAttribute* entry = findAttribute(key);
    if (!entry) return nullptr;
    if (void* pointer = entry->getPointer()) return pointer;
    if (CmObject* object = entry->getObject()) return object;
    return entry->getInterface();
}

void GAction::setObject(const char* key, CmObject* object, bool handOver) {
    if (!object) {
        removeAttribute(key);
        return;
    }
    // The caller's reference keeps the object alive until the entry holds its own.
    const CmOwned<CmObject> handedOver(handOver ? object : nullptr);
    // Storing the object an entry already has would change neither its holding nor the count.
    if (getObject(key) == object) removeAttribute(key);
    ensureAttributes().setObject(key, object, handOver ? FMessage::List::kRetain : FMessage::List::kPointedAt);
}

CmObject* GAction::getObject(const char* key) const {
    return attributes ? attributes->getObject(key, nullptr) : nullptr;
}

bool GAction::removeAttribute(const char* key) { return attributes && attributes->remove(key); }

void GAction::clearAttributes() {
    if (attributes) attributes->removeAll();
}

// ---- sub-actions ----------------------------------------------------------------------

void GAction::addSubAction(GAction* action) {
    if (!action) return;
    subActions.add(action);
}

bool GAction::removeSubAction(GAction* action) {
    if (!action) return false;
    if (subActions.remove(action)) return true;
    GAction* holder = nullptr;
    forEachSubAction(subActions, [&](GAction* sub) {
        if (!holder && sub->removeSubAction(action)) holder = sub;
    });
    if (!holder) return false;
    if (!holder->hasAnyHandler()) subActions.remove(holder);
    return true;
}

int32 GAction::countSubActions(bool deep) const {
    int32 total = subActions.size();
    if (deep) forEachSubAction(subActions, [&](GAction* sub) { total += sub->countSubActions(true); });
    return total;
}

GAction* GAction::findSubAction(GActionIdentifier& filter) const {
    GAction* found = nullptr;
    forEachSubAction(subActions, [&](GAction* sub) {
        if (found) return;
        found = filter.accepts(sub) ? sub : sub->findSubAction(filter);
    });
    return found;
}

void GAction::collectSubActions(CmContainer& container) const {
    forEachSubAction(subActions, [&](GAction* sub) {
        container.add(sub);
        sub->collectSubActions(container);
    });
}

bool GAction::hasHandler(const CmObject* candidate) const {
    if (!candidate) return false;
    if (handler == candidate) return true;
    bool found = false;
    forEachSubAction(subActions, [&](GAction* sub) { found = found || sub->hasHandler(candidate); });
    return found;
}

bool GAction::hasAnyHandler() const {
    if (handler) return true;
    bool found = false;
    forEachSubAction(subActions, [&](GAction* sub) { found = found || sub->hasAnyHandler(); });
    return found;
}

// ---- doing --------------------------------------------------------------------------

int32 GAction::sendToHandler(const char* messageId, const char* key, CmObject* value) {
    if (!handler) return 0;
    CmOwned<FMessage> message(new FMessage(messageId));
    message->putObject(kActionKey, this, FMessage::kReferTo);
    if (key) message->putObject(key, value, FMessage::kReferTo);
    return handler->receiveMessage(message.get());
}

void GAction::execute() {
    std::vector<GAction*> leftOver;
    forEachSubAction(subActions, [&](GAction* sub) {
        sub->execute();
        if (!sub->isUndoable()) leftOver.push_back(sub);
    });
    for (GAction* sub : leftOver) subActions.remove(sub);
    sendToHandler(kExecute);
    if (!subActions.isEmpty()) undoable = 1;
}

void GAction::undo() {
    const std::vector<GAction*> subs = cmElementsOf<GAction>(subActions);
    for (auto sub = subs.rbegin(); sub != subs.rend(); ++sub) (*sub)->undo();
    sendToHandler(kUndo);
}

void GAction::redo() {
    forEachSubAction(subActions, [](GAction* sub) { sub->redo(); });
    sendToHandler(kRedo);
}

bool GAction::getDescription(CmString& out) {
    bool described = sendToHandler(kGetDescription, kStringKey, &out) == 1;
    forEachSubAction(subActions, [&](GAction* sub) { described = sub->getDescription(out) || described; });
    return described;
}

int32 GAction::sendToReceiverChain(const char* messageId) {
    CmOwned<FMessage> message(new FMessage(messageId));
    message->putObject(kActionKey, this, FMessage::kReferTo);
    return askChain(message.get());
}

int32 GAction::perform() {
    if (FMessenger* messenger = FMessenger::instance(); messenger && messenger->isSuspended()) return -1;
    return sendToReceiverChain(kInterpret);
}

bool GAction::canPerform() { return sendToReceiverChain(kCanInterpret) > 0; }
