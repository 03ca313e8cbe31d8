#pragma once

#include <chrono>
#include <functional>

namespace zvr::test {

// Waits are written as 300ms or 2s everywhere in the tests.
using namespace std::chrono_literals;

// Runs the default main loop until the condition holds or the time is up; returns the
// condition. A condition that is costly to ask (another program, a growing file) is asked
// only `every` so often.
bool RunUntil(const std::function<bool()>& condition,
              std::chrono::milliseconds limit = std::chrono::seconds(20),
              std::chrono::milliseconds every = std::chrono::milliseconds(0));
// As RunUntil, but the main loop does not run: for what another thread or process brings
// about while what waits on the loop must go on waiting.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(20));
// Lets the default main loop run for a while. Only for a test that shows that something does
// not happen: whatever a test expects to happen, it waits for with RunUntil.
void RunFor(std::chrono::milliseconds duration);

}  // namespace zvr::test
