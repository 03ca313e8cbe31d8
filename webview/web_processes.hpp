#pragma once

namespace zvr {

// Ends web processes of ours that are still running, e.g. a page stuck in a busy loop.
void EndRemainingWebProcesses();

}  // namespace zvr
