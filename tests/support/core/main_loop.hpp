#pragma once

#include <chrono>
#include <functional>

namespace zvr::test {

// Waits are written as 300ms or 2s everywhere in the tests.
using namespace std::chrono_literals;

// Runs the default main loop until the condition holds or the time is up; returns the
// condition.
bool RunUntil(const std::function<bool()>& condition,
              std::chrono::milliseconds limit = std::chrono::seconds(20));
// Lets the default main loop run for a while.
void RunFor(std::chrono::milliseconds duration);

}  // namespace zvr::test
