// UPlugViewObsolete, the view that hosts an older-style plug-in editor. It
// holds the plug-in's view interface (one counted reference, taken over from
// its creator) and offers itself to the plug-in as its frame. Its reference
// entries, whether reached as a view or as the frame, count the one object.
// Attaching the plug-in's own platform view needs an OS view type this
// platform does not have, so the view only holds the editor. Main thread only.
#pragma once

#include "plugins/iplugframeobsolete.h"
#include "values/uview.h"

class UPlugViewObsolete : public UView, public Orvanta::IPlugFrameObsolete {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UPlugViewObsolete, UView)

public:
    // Takes over the caller's reference to plugView (null allowed); the view
    // accepts the keyboard focus.
    UPlugViewObsolete(const URect& size, const char* title, Orvanta::FUnknown* plugView);
    UPlugViewObsolete(const UPlugViewObsolete&) = delete;
    UPlugViewObsolete& operator=(const UPlugViewObsolete&) = delete;
    // Releases the plug-in view.
    ~UPlugViewObsolete() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override { return UView::queryInterface(id, obj); }
    CM_DELEGATE_REFCOUNT(CmObject)

    Orvanta::FUnknown* getPlugView() const { return plugView; }

private:
    Orvanta::FUnknown* plugView;
};
