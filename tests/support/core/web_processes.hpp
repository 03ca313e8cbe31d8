#pragma once

namespace zvr::test {

// The engine's web processes running on this machine, ours or not.
int RunningWebProcesses();

}  // namespace zvr::test
