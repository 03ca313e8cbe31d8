#pragma once

#include <set>

namespace zvr::test {

// This test program's web processes (its descendants; other programs may run some too), by
// process id.
std::set<int> OurWebProcesses();

// Whether any of `ids` still runs; one that has ended but was not yet reaped does not count.
bool AnyRunning(const std::set<int>& ids);

}  // namespace zvr::test
