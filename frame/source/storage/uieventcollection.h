// UIEventCollection, the one collection of the event handlers that GUI
// descriptions attach to views. So far it holds what the views need: one
// handler object per view and the view being served, both dropped when the
// view goes. Main thread only.
#pragma once

#include <unordered_map>

#include "base/cmobject.h"

class UIEventCollection {
public:
    static UIEventCollection* instance();
    ~UIEventCollection();

    // Keeps handler (retained) for the view, releasing the one it replaces.
    void setHandler(const CmObject* view, CmObject* handler);
    CmObject* getHandler(const CmObject* view) const;
    void setCurrentView(const CmObject* view) { current = view; }
    const CmObject* getCurrentView() const { return current; }
    // Events of views: 0 "onMouseover", 1 "onMouseout", 2 "onMousedown",
    // 3 "onMouseup", 4 "onSwitchon", 5 "onSwitchoff".
    static const char* eventName(int32 code);
    // Hands the event to the view's handler as a message named after it;
    // false when the view has no handler (or the code is unknown).
    bool fireEvent(const CmObject* view, int32 code);
    // Releases the view's handler and stops serving the view.
    void forget(const CmObject* view);

private:
    UIEventCollection() = default;

    std::unordered_map<const CmObject*, CmObject*> handlers;
    const CmObject* current = nullptr;
};
