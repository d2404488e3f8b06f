// UOrganizePresetsDialog lets the user rename and delete the presets of a
// preset list. It shows and edits a working copy of the list; only OK writes
// the copy back, so Cancel leaves the list as it was. The units that offer
// preset menus build it, run its dialog modally and pass it the tags of the
// dialog's buttons. Main thread only.
#pragma once

#include "base/cmowned.h"
#include "guihelpers/idialogkit.h"

class IPresetList;

class UOrganizePresetsDialog {
public:
    static constexpr int32 kOkTag = 96547;
    static constexpr int32 kCancelTag = 96548;
    static constexpr int32 kRenameTag = 96549;
    static constexpr int32 kDeleteTag = 96550;
    static constexpr int32 kDialogStyle = 0x2000;
    static constexpr int32 kListStyle = 0x80012;

    // presetList must implement IPresetList and is not owned; title null
    // gives "Organize Presets". Without a usable list the dialog is empty:
    // no copy, no list, no buttons.
    UOrganizePresetsDialog(IDialogKit& kit, CmObject* presetList, const char* title = nullptr);
    UOrganizePresetsDialog(const UOrganizePresetsDialog&) = delete;
    UOrganizePresetsDialog& operator=(const UOrganizePresetsDialog&) = delete;
    ~UOrganizePresetsDialog();

    // Null when the kit made none.
    IModalDialog* getDialog() const { return dialog.get(); }
    IStringList* getList() const { return list; }
    CmObject* getWorkingCopy() const { return workingCopy.get(); }

    // A button's tag: OK writes the copy back and closes, Cancel closes,
    // Rename asks for the first selected row's new name, Delete removes the
    // selected rows. False for any other tag.
    bool handleTag(int32 tag);

private:
    void build();
    void renameSelected();
    void deleteSelected();

    IDialogKit& kit;
    std::unique_ptr<IModalDialog> dialog;
    IPresetList* presetList = nullptr;
    CmOwned<CmObject> workingCopy;
    IPresetList* copy = nullptr;
    IStringList* list = nullptr;
};
