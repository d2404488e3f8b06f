// A recording stand-in for the dialogs layer: dialogs, lists and buttons keep
// what they were given; the list's selection and the answer to questions are
// set by the test.
#pragma once

#include "guihelpers/idialogkit.h"

#include <set>
#include <string>
#include <vector>

class FakeStringList : public IStringList {
public:
    void addString(const char* text) override { rows.emplace_back(text ? text : ""); }
    void setString(int32 row, const char* text) override { rows.at(size_t(row)) = text; }
    void removeString(int32 row) override {
        rows.erase(rows.begin() + row);
        selected.erase(row);
    }
    int32 countRows() const override { return int32(rows.size()); }
    bool isRowSelected(int32 row) const override { return selected.count(row) != 0; }

    LayoutRect rect;
    int32 style = 0;
    std::string title;
    std::vector<std::string> rows;
    std::set<int32> selected;
};

struct FakeButton {
    LayoutRect rect;
    std::string title;
    int32 tag;
};

class FakeModalDialog : public IModalDialog {
public:
    FakeModalDialog(const LayoutRect& rect, int32 style, const char* title)
        : rect(rect), style(style), title(title ? title : "") {}

    int32 getWidth() const override { return rect.right - rect.left; }
    int32 getHeight() const override { return rect.bottom - rect.top; }
    int32 getMetric(int32 n) const override { return metrics[n]; }
    IStringList* addStringList(const LayoutRect& listRect, int32 listStyle, const char* listTitle) override {
        list.rect = listRect;
        list.style = listStyle;
        list.title = listTitle;
        ++listsAdded;
        return &list;
    }
    void addTextButton(const LayoutRect& buttonRect, const char* buttonTitle, int32 tag) override {
        buttons.push_back({buttonRect, buttonTitle, tag});
    }
    void addStandardButtons(int32 firstTag, int32 secondTag) override { standardTags = {firstTag, secondTag}; }
    void close() override { closed = true; }

    LayoutRect rect;
    int32 style;
    std::string title;
    int32 metrics[3] = {6, 20, 60};  // margin, button height, button width
    FakeStringList list;
    int32 listsAdded = 0;
    std::vector<FakeButton> buttons;
    std::vector<int32> standardTags;
    bool closed = false;
};

class FakeDialogKit : public IDialogKit {
public:
    std::unique_ptr<IModalDialog> createModalDialog(const LayoutRect& rect, int32 style, const char* title) override {
        auto made = std::make_unique<FakeModalDialog>(rect, style, title);
        last = made.get();
        return made;
    }
    bool askString(const char* title, const char* prompt, Orvanta::String& text) override {
        questions.push_back({title, prompt, text.text()});
        if (!answer) return false;
        text.assign(answer);
        return true;
    }

    struct Question {
        std::string title, prompt, proposal;
    };
    FakeModalDialog* last = nullptr;
    const char* answer = nullptr;  // null: the user cancels
    std::vector<Question> questions;
};
