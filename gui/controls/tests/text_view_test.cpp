#include "base/cmstring.h"
#include "controls/utextview.h"
#include "dialogs/utexteditordialog.h"
#include "drawing/tests/recordingdevice.h"
#include "testsupport/recordingtarget.h"
#include "values/ustringvalue.h"
#include "windows/uclipboard.h"
#include "values/ucontextmenu.h"
#include "windows/umenu.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Answers the editor with a text, or cancels it; remembers what it was shown.
class ScriptedEditor : public ITextEditorPresenter {
public:
    explicit ScriptedEditor(std::optional<std::string> answer) : answer(std::move(answer)) {
        previous = UTextEditorDialog::setPresenter(this);
    }
    ~ScriptedEditor() override { UTextEditorDialog::setPresenter(previous); }

    bool run(UTextEditorDialog& dialog) override {
        shownText = dialog.getText();
        shownTitle = dialog.getTitle();
        shownRect = dialog.getRect();
        if (!answer) return false;
        dialog.setText(answer->c_str());
        return true;
    }

    std::optional<std::string> answer;
    std::string shownText, shownTitle;
    URect shownRect;
    ITextEditorPresenter* previous;
};

int32 send(UTextView& view, FMessage* message) {
    const int32 answer = view.receiveMessage(message);
    message->release();
    return answer;
}

}  // namespace

TEST(TextView, AnEditableViewEditsItsTextInTheEditor) {
    RecordingTarget target;
    auto* view = new UTextView(URect(10, 20, 110, 60), "old text", UTextView::kTextViewEditable, nullptr);
    view->setEditTarget(&target);
    {
        ScriptedEditor editor("new text");
        EXPECT_TRUE(view->onMouseDown(UPoint(5, 5)));
        EXPECT_EQ(editor.shownText, "old text");
        EXPECT_EQ(editor.shownTitle, "Edit");
        EXPECT_EQ(editor.shownRect.getWidth(), 100);
        EXPECT_EQ(editor.shownRect.getHeight(), 40);
    }
    EXPECT_STREQ(view->getTitle(), "new text");
    EXPECT_EQ(target.log, (std::vector<std::string>{"Text Edit"}));
    {
        ScriptedEditor editor(std::nullopt);  // cancelled
        EXPECT_TRUE(view->onMouseDown(UPoint(5, 5)));
    }
    EXPECT_TRUE(view->onMouseDown(UPoint(5, 5)));  // no editor at all: cancelled
    EXPECT_STREQ(view->getTitle(), "new text");
    EXPECT_EQ(target.log.size(), 1u);
    view->release();

    auto* plain = new UTextView(URect(0, 0, 100, 40), "plain", 0, nullptr);
    ScriptedEditor editor("never");
    EXPECT_FALSE(plain->onMouseDown(UPoint(5, 5)));
    EXPECT_EQ(editor.shownText, "");
    plain->release();
}

TEST(TextView, TheContextMenuCopiesTheText) {
    auto* view = new UTextView(URect(0, 0, 100, 40), "copy me", UTextView::kTextViewEditable, nullptr);
    auto* menu = new UContextMenu("", view);
    auto* ask = new FMessage("ContextMenu");
    ask->putObject("ContextMenu", menu, false);
    EXPECT_EQ(send(*view, ask), 2);
    ASSERT_EQ(menu->getItemCount(), 1);
    EXPECT_STREQ(menu->getMenu()->itemAt(0)->getTitle().text(), "Copy");

    UClipboard::instance().clear();
    auto* other = new FMessage("MenuSelect");
    other->putInt("Tag", 2);
    EXPECT_EQ(send(*view, other), 0);
    EXPECT_EQ(UClipboard::instance().getObject(), nullptr);
    EXPECT_EQ(menu->getMenu()->itemAt(0)->select(), 1);
    CmObject* copied = UClipboard::instance().getObject();
    ASSERT_NE(copied, nullptr);
    EXPECT_STREQ(static_cast<CmString*>(copied)->text(), "copy me");
    UClipboard::instance().clear();
    menu->release();

    auto* plain = new UTextView(URect(0, 0, 100, 40), "plain", 0, nullptr);
    auto* select = new FMessage("MenuSelect");
    select->putInt("Tag", 1);
    EXPECT_EQ(send(*plain, select), 0);
    plain->release();
    view->release();
}

TEST(TextView, AViewOnAValueShowsItsText) {
    auto* value = new UStringValue;
    value->setImmediateNotify(true);
    value->setString("first");
    auto* view = new UTextView(URect(0, 0, 100, 40), nullptr, 0, value);
    EXPECT_STREQ(view->getTitle(), "first");
    value->setString("second");
    EXPECT_STREQ(view->getTitle(), "second");
    auto* copy = static_cast<UTextView*>(view->clone());
    EXPECT_EQ(value->getRefCount(), 3);
    copy->release();
    delete value;  // the owner destroys it while the view still shows it
    EXPECT_STREQ(view->getTitle(), "second");
    view->release();
}

TEST(TextView, TheEllipsisStyleShowsOneShortenedLine) {
    auto* view = new UTextView(URect(0, 0, 150, 40), "a_rather_long_name_of_one_audio_track_in_the_song",
                               UTextView::kTextViewEllipsis | 0x1, nullptr);
    RecordingDevice device;
    view->setDrawDevice(&device);
    view->draw(URect(0, 0, 150, 40));
    view->setDrawDevice(nullptr);
    std::vector<std::string> lines;
    for (const std::string& call : device.calls)
        if (call.rfind("drawStringInRect", 0) == 0) lines.push_back(call);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("..."), std::string::npos);
    EXPECT_NE(lines[0].find("drawStringInRect a_ra"), std::string::npos);
    view->release();
}
