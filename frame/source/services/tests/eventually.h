// Waits for a condition that another thread brings about, by polling with
// yields; gives up after a generous limit so that a fault fails the test
// instead of hanging it.
#pragma once

#include <chrono>
#include <thread>

template <typename Predicate>
bool eventually(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}
