// The process-wide lists behind the named start-up and shut-down routines.
// Records register themselves from static initialisers, in whatever order the
// units happen to be initialised, so each list is made on first use. Running
// a list takes it away: a record registered afterwards goes to a new list that
// nothing runs any more. The lists point at their records and never own them.
#pragma once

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

private:
    static std::unique_ptr<List>& slot() {
        static std::unique_ptr<List> list;
        return list;
    }
};

// The routine of every start-up and shut-down record.
using FStartupRoutine = bool (*)();
