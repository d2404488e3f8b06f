// UFileSelector, the standard file dialog as the file layer sees it: one
// request (what to choose, a title, the file types offered, where to start)
// and its answer (the chosen items and the chosen type). The base library
// cannot draw, so the dialogs subsystem registers the presenter that shows it;
// until one is registered every request is answered as cancelled.
#pragma once

#include "base/ftypes.h"

#include <string>
#include <vector>

class CmContainer;
class CmObject;
class FPath;
class UFileSelector;

// What the dialogs subsystem implements to show file dialogs.
class IFileSelectorPresenter {
public:
    virtual ~IFileSelectorPresenter() = default;

    // [main-thread] Shows the dialog the selector describes, hands every chosen
    // item to addChosen and sets the chosen type index; answers the number of
    // items chosen, 0 on cancel.
    virtual int32 present(UFileSelector& selector) = 0;
};

class UFileSelector {
public:
    enum Kind : int32 {
        kOpenFile = 0,
        kOpenFiles = 1,
        kSaveFile = 2,
        kExistingFolder = 3,
        kFolder = 4,  // may be a new one
    };

    // types (a container of FFileType) and start may be null; both are retained.
    UFileSelector(int32 kind, const char* title, CmContainer* types, int32 typeIndex, FPath* start);
    ~UFileSelector();
    UFileSelector(const UFileSelector&) = delete;
    UFileSelector& operator=(const UFileSelector&) = delete;

    // Passed through to the dialog; 0 means none.
    void setWord(int32 word) { selectorWord = word; }
    // Retained; customWord counts only with an object.
    void setCustomObject(CmObject* object, int32 word);

    // [main-thread] The number of items chosen; 0 on cancel and while no
    // presenter is registered.
    int32 run();
    int32 countChosen() const { return int32(chosen.size()); }
    // Borrowed from the selector; null outside the range.
    FPath* chosenAt(int32 index) const;

    // ---- for the presenter ----------------------------------------------------------
    int32 getKind() const { return kind; }
    const char* getTitle() const { return title.c_str(); }
    CmContainer* getTypes() const { return types; }
    FPath* getStart() const { return start; }
    int32 getWord() const { return selectorWord; }
    CmObject* getCustomObject() const { return customObject; }
    int32 getCustomWord() const { return customWord; }
    // Takes a reference to the path.
    void addChosen(FPath* path);

    // [main-thread] The presenter from now on (null: none); answers the one before.
    static IFileSelectorPresenter* setPresenter(IFileSelectorPresenter* presenter);
    // [main-thread] Whether a file dialog is up (documents the system asks to
    // open wait meanwhile).
    static bool isDialogOpen();

    // The type selected when the dialog opens; after run, the type chosen.
    int32 typeIndex;

private:
    int32 kind;
    std::string title;
    CmContainer* types;
    FPath* start;
    int32 selectorWord = 0;
    CmObject* customObject = nullptr;
    int32 customWord = 0;
    std::vector<FPath*> chosen;
};
