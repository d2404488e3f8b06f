// GAction, one request of the user or of an editor: a category and a name
// ("Edit" / "Undo"), a title for menus and history lists, keyed parameters,
// an optional handler that performs it and a tree of sub-actions. perform
// offers it to the receiver chain (front windows, the command manager's
// processors, the application object); action processors record the ones
// that can be undone. GActionIdentifier is the filter that history searches
// and filtered processors test actions with.
//
// Every operation is [main-thread].
#pragma once

#include "base/cmlinkedlist.h"
#include "base/fmessage.h"
#include "base/orvantastring.h"

#include <memory>

class CmContainer;
class CmString;
class GAction;

// Picks actions out of a history. Owned by whoever holds it; deleted through
// this base.
class GActionIdentifier {
public:
    GActionIdentifier() = default;
    GActionIdentifier(const GActionIdentifier&) = delete;
    GActionIdentifier& operator=(const GActionIdentifier&) = delete;
    virtual ~GActionIdentifier() = default;

    virtual bool accepts(GAction* action) = 0;
};

class GAction : public CmObject {
    CM_DECLARE_CLASS(GAction, CmObject)

public:
    // Message identifiers and attribute keys of the action protocol.
    static constexpr const char* kInterpret = "Interpret";
    static constexpr const char* kCanInterpret = "CanInterpret";
    static constexpr const char* kExecute = "Execute";
    static constexpr const char* kUndo = "Undo";
    static constexpr const char* kRedo = "Redo";
    static constexpr const char* kUniteActions = "UniteActions";
    static constexpr const char* kGetDescription = "Get Action Description";
    static constexpr const char* kActionKey = "Action";
    static constexpr const char* kPrevActionKey = "PrevAction";
    static constexpr const char* kStringKey = "String";
    static constexpr const char* kExecutorKey = "Executor";
    static constexpr const char* kKeyCommandKey = "KeyCommand";
    static constexpr const char* kCommandMenuItemKey = "CommandMenuItem";

    GAction() { subActions.setOwnership(CmContainer::kOwned); }
    GAction(const char* category, const char* name) : category(category), name(name) {
        subActions.setOwnership(CmContainer::kOwned);
    }
    // Every field: the flag, the handler pointer, the texts, a copy of the
    // attributes and of the sub-action list (clones of the sub-actions).
    GAction(const GAction& other);
    GAction& operator=(const GAction&) = delete;
    ~GAction() override;

    // A new action with the category, name, title and a copy of the
    // attributes; no handler, no sub-actions.
    GAction* copy() const;

    const Orvanta::String& getName() const { return name; }
    const Orvanta::String& getCategory() const { return category; }
    const Orvanta::String& getTitle() const { return title; }
    void setName(const char* text) { name.assign(text); }
    void setCategory(const char* text) { category.assign(text); }
    void setTitle(const char* text) { title.assign(text); }

    // Not owned: it must outlive the action's use.
    CmObject* getHandler() const { return handler; }
    GAction* setHandler(CmObject* newHandler) {
        handler = newHandler;
        return this;
    }
    bool isUndoable() const { return undoable != 0; }
    void setUndoable(uint8 value) { undoable = value; }

    // ---- attributes ------------------------------------------------------------
    void setAttribute(const char* key, int64 value);
    // 0 when missing.
    int64 getIntAttribute(const char* key) const;
    void setFloatAttribute(const char* key, double value);
    // 0.0 when missing.
    double getFloatAttribute(const char* key) const;
    // Keeps a copy of the text.
    void setStringAttribute(const char* key, const char* text);
    // Keeps the pointer: the text must outlive the entry.
    void setStringReference(const char* key, const char* text);
    // The empty text when missing.
    const char* getStringAttribute(const char* key) const;
    // The raw pointer, object or interface an entry holds; null otherwise.
    void* getPointerAttribute(const char* key) const;
    // handOver: the list keeps the caller's reference; otherwise a plain
    // pointer (the object must outlive the entry). Null removes the entry.
    void setObject(const char* key, CmObject* object, bool handOver);
    // The object, or the CmObject behind an interface entry; no reference added.
    CmObject* getObject(const char* key) const;
    // False when missing.
    bool removeAttribute(const char* key);
    void clearAttributes();

    // ---- sub-actions -----------------------------------------------------------
    // Takes over the caller's reference.
    void addSubAction(GAction* action);
    // Searches the whole tree; a sub-action left without any handler in its
    // tree by the removal goes too. Answers whether action was found.
    bool removeSubAction(GAction* action);
    // Direct sub-actions, or all of the tree with deep.
    int32 countSubActions(bool deep) const;
    // Depth-first, pre-order; null when none is accepted.
    GAction* findSubAction(GActionIdentifier& filter) const;
    // Adds every sub-action, depth-first pre-order.
    void collectSubActions(CmContainer& container) const;
    // This action or any sub-action at any depth.
    bool hasHandler(const CmObject* candidate) const;
    bool hasAnyHandler() const;
    const CmLinkedList& getSubActions() const { return subActions; }

    // ---- doing ---------------------------------------------------------------
    // Sub-actions first (dropping those left not undoable), then the handler.
    void execute();
    void undo();
    void redo();
    // True when some handler in the tree described the action into out.
    bool getDescription(CmString& out);

    // Offers the action to the receiver chain with "Interpret": 1 handled,
    // -1 refused, 0 nobody took it; -1 without asking anyone while the
    // messenger's delivery is suspended.
    int32 perform();
    // Asks the chain with "CanInterpret"; true for a positive answer.
    bool canPerform();

    // The chain's answer to a message holding this action.
    int32 sendToReceiverChain(const char* messageId);

private:
    FMessage::List& ensureAttributes();
    const FStringIDAttribute* findAttribute(const char* key) const;
    // Sends a message with this action to the handler; 0 without handler.
    int32 sendToHandler(const char* messageId, const char* key = nullptr, CmObject* value = nullptr);

    uint8 undoable = 0;
    CmObject* handler = nullptr;
    Orvanta::String title;
    Orvanta::String category;
    Orvanta::String name;
    std::unique_ptr<FMessage::List> attributes;
    CmLinkedList subActions;  // owning
};
