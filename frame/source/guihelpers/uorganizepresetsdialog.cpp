// UOrganizePresetsDialog. The list view and the working copy change
// together: a row is renamed or removed only when the copy accepts the
// change, so that a read-only preset keeps its row and its name.
#include "guihelpers/uorganizepresetsdialog.h"

#include "guihelpers/ipresetlist.h"
#include "services/translatedtext.h"

namespace {

TranslatedText kOrganizePresetsText{"Organize Presets"};
TranslatedText kPresetsText{"Presets"};
TranslatedText kDeleteText{"Delete"};
TranslatedText kRenameText{"Rename"};
TranslatedText kTypeInPresetNameText{"Type In Preset Name"};
TranslatedText kNameText{"Name"};

constexpr LayoutRect kDialogRect{0, 0, 180, 250};

IPresetList* presetsOf(CmObject* object) { return dynamic_cast<IPresetList*>(object); }

}  // namespace

UOrganizePresetsDialog::UOrganizePresetsDialog(IDialogKit& kit, CmObject* edited, const char* title)
    : kit(kit),
      dialog(kit.createModalDialog(kDialogRect, kDialogStyle,
                                   title ? title : TranslatedText::get(kOrganizePresetsText))),
      presetList(presetsOf(edited)) {
    if (presetList) workingCopy.reset(edited->clone());
    copy = presetsOf(workingCopy.get());
    if (dialog && copy) build();
}

UOrganizePresetsDialog::~UOrganizePresetsDialog() = default;

void UOrganizePresetsDialog::build() {
    const int32 width = dialog->getWidth();
    const int32 height = dialog->getHeight();
    const int32 margin = dialog->getMetric(0);
    const int32 buttonHeight = dialog->getMetric(1);
    const int32 buttonWidth = dialog->getMetric(2);

    list = dialog->addStringList({margin, margin, width - margin, height - 4 * margin - 2 * buttonHeight}, kListStyle,
                                 TranslatedText::get(kPresetsText));
    for (int32 i = 0; list && i < copy->countPresets(); ++i) list->addString(copy->getPresetName(i));

    LayoutRect button{width - margin - buttonWidth, height - 3 * margin - 2 * buttonHeight, width - margin, 0};
    button.bottom = button.top + buttonHeight;
    dialog->addTextButton(button, TranslatedText::get(kDeleteText), kDeleteTag);
    button.left -= margin + buttonWidth;
    button.right -= margin + buttonWidth;
    dialog->addTextButton(button, TranslatedText::get(kRenameText), kRenameTag);
    dialog->addStandardButtons(kOkTag, kCancelTag);
}

bool UOrganizePresetsDialog::handleTag(int32 tag) {
    switch (tag) {
        case kOkTag:
            if (copy) presetList->assign(*copy);
            if (dialog) dialog->close();
            return true;
        case kCancelTag:
            if (dialog) dialog->close();
            return true;
        case kRenameTag: renameSelected(); return true;
        case kDeleteTag: deleteSelected(); return true;
        default: return false;
    }
}

void UOrganizePresetsDialog::renameSelected() {
    if (!list || !copy) return;
    for (int32 row = 0; row < list->countRows(); ++row) {
        if (!list->isRowSelected(row)) continue;
        Orvanta::String name(copy->getPresetName(row));
        if (kit.askString(TranslatedText::get(kTypeInPresetNameText), TranslatedText::get(kNameText), name) &&
            copy->renamePreset(row, name.text()))
            list->setString(row, name.text());
        return;
    }
}

void UOrganizePresetsDialog::deleteSelected() {
    if (!list || !copy) return;
    for (int32 row = list->countRows() - 1; row >= 0; --row)
        if (list->isRowSelected(row) && copy->removePreset(row)) list->removeString(row);
}
