// UMultiController: the member list and the first-wins walks.
#include "values/umulticontroller.h"

#include <algorithm>

UMultiController::UMultiController(IController* first, bool retainsMembers) : retainsMembers(retainsMembers) {
    addController(first);
}

UMultiController::~UMultiController() {
    if (!retainsMembers) return;
    for (IController* member : members) member->release();
}

void UMultiController::addController(IController* controller) {
    if (!controller) return;
    members.push_back(controller);
    if (retainsMembers) controller->retain();
}

void UMultiController::removeController(IController* controller) {
    const auto found = std::find(members.begin(), members.end(), controller);
    if (found == members.end()) return;
    members.erase(found);
    if (retainsMembers) controller->release();
}

void UMultiController::release() {
    if (--refCount <= 0) delete this;
}

template <typename Answer, typename Ask>
Answer UMultiController::firstAnswer(Answer none, Ask ask) {
    // By index, so that members appended during the walk are asked too.
    for (size_t i = 0; i < members.size(); ++i) {
        const Answer answer = ask(members[i]);
        if (answer != none) return answer;
    }
    return none;
}

CmObject* UMultiController::getObject() { return members.empty() ? nullptr : members.front()->getObject(); }

int32 UMultiController::receiveMessage(FMessage* message) {
    return firstAnswer(0, [message](IController* member) { return member->receiveMessage(message); });
}

UValue* UMultiController::getValue(const char* name) {
    return firstAnswer<UValue*>(nullptr, [name](IController* member) { return member->getValue(name); });
}

bool UMultiController::checkCondition(const char* name) {
    return firstAnswer(false, [name](IController* member) { return member->checkCondition(name); });
}

IController* UMultiController::getController(const char* name) {
    return firstAnswer<IController*>(nullptr, [name](IController* member) { return member->getController(name); });
}

UView* UMultiController::createView(FViewNode* element, UIDescription* description) {
    return firstAnswer<UView*>(nullptr,
                               [&](IController* member) { return member->createView(element, description); });
}

UView* UMultiController::viewCreated(UView* view, FViewNode* element) {
    return firstAnswer(view, [&](IController* member) { return member->viewCreated(view, element); });
}

void UMultiController::onTemplateCreated(UView* view, FViewNode* templateElement) {
    for (size_t i = 0; i < members.size(); ++i) members[i]->onTemplateCreated(view, templateElement);
}
