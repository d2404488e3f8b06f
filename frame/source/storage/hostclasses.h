// Host classes offered to plug-ins, each made by its 16-byte class identifier,
// and the list of start-up functions that units record during static
// initialisation and the application runs once at the end of its construction
// (host-class registrations among them).
#pragma once

#include "base/funknown.h"

class FHostClasses {
public:
    using CreateFunction = Orvanta::FUnknown* (*)();

    // [any-thread] Appends the pair to the process-wide list (made on first use).
    static void registerClass(const Orvanta::TUID classId, CreateFunction create);
    // [any-thread] What the create function of the first entry with this
    // identifier returns (the caller owns that reference); null when none matches.
    static Orvanta::FUnknown* createObject(const Orvanta::TUID classId);
};

// One recorded start-up function. A unit keeps the record in static storage;
// the list is linked through it, so recording allocates nothing. A unit records
// its function with a static registrar:
//
//     static FDeferredRegistrar hostClasses(&registerHostClasses);
struct FDeferredRegistrar {
    using Function = void (*)();

    constexpr FDeferredRegistrar() = default;
    // [start-up] Records function through this registrar.
    explicit FDeferredRegistrar(Function function);
    FDeferredRegistrar(const FDeferredRegistrar&) = delete;
    FDeferredRegistrar& operator=(const FDeferredRegistrar&) = delete;

    Function function = nullptr;
    FDeferredRegistrar* next = nullptr;
};

// [start-up] Appends function to the list, through registrar. A registrar
// already in the list is left where it is.
void addDeferredStartupFunction(FDeferredRegistrar& registrar, FDeferredRegistrar::Function function);

// [main-thread] Runs the recorded functions in the order recorded and empties
// the list; functions recorded while it runs wait for the next call.
void runDeferredStartupFunctions();
