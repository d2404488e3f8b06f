// The process-wide lists behind the named start-up and shut-down routines:
// pre-initialisers, initialisers, post-initialisers and terminators. Records
// register themselves from static initialisers, in whatever order the units
// happen to be initialised, so each list is made on first use. Running a list
// takes it away: a record registered afterwards goes to a new list that
// nothing runs any more. The lists point at their records and never own them;
// a record that goes while still listed takes itself out.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

template <class Record>
class FStartupList {
public:
    using List = std::vector<Record*>;

    // [start-up] The list, made when there is none.
    static List& get() {
        std::unique_ptr<List>& list = slot();
        if (!list) list = std::make_unique<List>();
        return *list;
    }
    // [main-thread] Hands the list over to the caller; null when there is none.
    static std::unique_ptr<List> take() { return std::move(slot()); }
    // [main-thread] Takes the list and calls its routines in order until one
    // answers false; answers the last answer, true for an empty or absent list.
    static bool runInOrder() {
        const std::unique_ptr<List> list = take();
        if (!list) return true;
        for (Record* record : *list) {
            if (record->routine && !record->routine()) return false;
        }
        return true;
    }
    // [main-thread] Deletes the list unrun.
    static void discard() { slot().reset(); }
    // [start-up] Takes the record out of the list, when it is in one.
    static void remove(const Record* record) {
        if (List* list = slot().get()) std::erase(*list, record);
    }

private:
    static std::unique_ptr<List>& slot() {
        static std::unique_ptr<List> list;
        return list;
    }
};

// The routine of every start-up and shut-down record.
using FStartupRoutine = bool (*)();

// [main-thread] Deletes the four lists unrun, so that neither the post-
// initialisers nor the terminators run: after a failed start of the event
// controller or of the application, and when the application goes.
void discardStartupLists();
