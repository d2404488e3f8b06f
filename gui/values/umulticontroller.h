// UMultiController asks a list of controllers in turn: the first decisive
// answer wins, so earlier members shadow later ones. It counts its own
// references and, when asked to, holds one on each member.
#pragma once

#include "values/icontroller.h"

#include <vector>

class UMultiController : public IController {
public:
    // Count 1; first (when not null) becomes the first member.
    explicit UMultiController(IController* first = nullptr, bool retainsMembers = false);
    UMultiController(const UMultiController&) = delete;
    UMultiController& operator=(const UMultiController&) = delete;
    // Releases the members in order when it retains them.
    ~UMultiController() override;

    // Appends; null is ignored.
    void addController(IController* controller);
    // Removes the first occurrence; nothing when absent.
    void removeController(IController* controller);

    void retain() override { ++refCount; }
    // Deletes the object once the count is no longer positive.
    void release() override;
    // The first member's object; null without members.
    CmObject* getObject() override;
    int32 receiveMessage(FMessage* message) override;
    UValue* getValue(const char* name) override;
    // True as soon as one member answers true.
    bool checkCondition(const char* name) override;
    IController* getController(const char* name) override;
    UView* createView(FViewNode* element, UIDescription* description) override;
    // The first answer that differs from view (null included); view when
    // every member leaves it.
    UView* viewCreated(UView* view, FViewNode* element) override;
    // Every member, in order.
    void onTemplateCreated(UView* view, FViewNode* templateElement) override;

private:
    // Asks the members in order, a member appended meanwhile included, until
    // ask answers something other than none.
    template <typename Answer, typename Ask>
    Answer firstAnswer(Answer none, Ask ask);

    int32 refCount = 1;
    bool retainsMembers;
    std::vector<IController*> members;
};
