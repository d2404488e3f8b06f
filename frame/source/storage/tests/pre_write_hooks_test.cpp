#include "storage/prewritehooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string calls;

template <char Name>
void hook() {
    calls += Name;
}

}  // namespace

// One test: the list is process-wide and has no removal.
TEST(PreWriteHooks, RunInRegistrationOrderOncePerRegistration) {
    calls.clear();
    runPreWriteHooks();
    EXPECT_EQ(calls, "");

    addPreWriteHook(&hook<'a'>);
    addPreWriteHook(&hook<'b'>);
    addPreWriteHook(nullptr);
    addPreWriteHook(&hook<'a'>);
    addPreWriteHook(&hook<'c'>);
    runPreWriteHooks();
    EXPECT_EQ(calls, "abac");
    runPreWriteHooks();
    EXPECT_EQ(calls, "abacabac");
}
