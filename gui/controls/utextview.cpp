// Multi-line text views and their editor.
#include "controls/utextview.h"

#include "base/cmstring.h"
#include "base/fmessage.h"
#include "controls/support/uformatstring.h"
#include "dialogs/utexteditordialog.h"
#include "drawing/udrawport.h"
#include "drawing/uscheme.h"
#include "services/translatedtext.h"
#include "services/uvalue.h"
#include "windows/uclipboard.h"
#include "values/ucontextmenu.h"

#include <cstring>

namespace {

TranslatedText kEditTitle{"Edit"};
TranslatedText kCopy{"Copy"};
constexpr int32 kCopyTag = 1;
constexpr int32 kLabelFont = 1;

}  // namespace

UTextView::UTextView(const URect& size, const char* text, int32 style, UValue* value)
    : UView(size, text), style(style), value(value) {
    if (UScheme* look = UScheme::getCurrent()) font = look->getFont(kLabelFont);
    if (!value) return;
    update(value, UValue::kChanged);
    value->incRef();
    value->addDependent(this);
}

UTextView::UTextView(const UTextView& other)
    : UView(other),
      editRect(other.editRect),
      font(other.font),
      style(other.style),
      editTarget(other.editTarget),
      value(other.value) {
    if (!value) return;
    value->incRef();
    value->addDependent(this);
}

UTextView::~UTextView() {
    if (!value) return;
    value->removeDependent(this);
    value->release();
}

void UTextView::update(CmObject* sender, int32 code) {
    if (!value || sender != value) return;
    if (code == UValue::kChanged) {
        Orvanta::String text;
        value->getString(text);
        setTitle(text.text());
    } else if (code == UValue::kDestroyed) {
        // The value is going: forgotten, never released.
        value->removeDependent(this);
        value = nullptr;
    }
}

void UTextView::setTitle(const char* text) {
    if (std::strcmp(getTitle(), text ? text : "") == 0) return;
    UView::setTitle(text);
    redraw();
}

bool UTextView::draw(const URect&) {
    UDrawPort port(this);
    port.setFont(font);
    const URect area(0, 0, getWidth(), getHeight());
    Orvanta::String text(getTitle());
    if (style & kTextViewEllipsis) UFormatString::fitStringToWidth(&port, text, area, 1);
    UFormatString::drawText(&port, text.text(), area, font, int16(style & ~kTextViewEditable));
    return true;
}

bool UTextView::redrawRect(const URect&) {
    invalidate();
    return true;
}

bool UTextView::resizeChildren(const URect& oldClient) {
    UView::resizeChildren(oldClient);
    if (*getTitle() && getClientRect().getWidth() != oldClient.getWidth()) redraw();
    return true;
}

bool UTextView::onMouseDown(const UPoint& where) {
    if (!isEditable()) return UView::onMouseDown(where);
    URect area = editRect.isEmpty() ? URect(0, 0, getWidth(), getHeight()) : editRect;
    UPoint topLeft(area.left, area.top);
    clientToScreen(topLeft);
    UTextEditorDialog editor(URect(topLeft, area.getWidth(), area.getHeight()), TranslatedText::get(kEditTitle));
    editor.setFont(font);
    editor.setText(getTitle());
    editor.runModal();
    if (editor.isCancelled()) return true;
    setTitle(editor.getText());
    if (editTarget) {
        auto* message = new FMessage("Text Edit");
        message->putObject("TextView", this, false);
        editTarget->receiveMessage(message);
        message->release();
    }
    return true;
}

int32 UTextView::receiveMessage(FMessage* message) {
    if (!isEditable() || !message) return 0;
    if (message->hasId("ContextMenu")) {
        CmObject* menu = message->getCmObject("ContextMenu");
        if (!menu || !menu->isTypeOf("UContextMenu")) return 0;
        static_cast<UContextMenu*>(menu)->addItem(TranslatedText::get(kCopy), kCopyTag, this, 0);
        return 2;
    }
    if (message->hasId("MenuSelect") && message->intValue("Tag") == kCopyTag) {
        UClipboard::instance().addObject(new CmString(getTitle()));
        return 1;
    }
    return 0;
}
