// Any order of user input and window requests: a page gets at most one new window for each user
// input, and none from a request that is not a user gesture.
#include <cstddef>
#include <cstdint>

#include "core/webview/popup_gate.hpp"
#include "require.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zvr::PopupGate gate;
  bool input_unused = false;  // the model: one window may still answer the last input
  for (std::size_t i = 0; i < size; ++i) {
    switch (data[i] % 3) {
      case 0:
        gate.OnUserInput();
        input_unused = true;
        break;
      case 1:
        ZVR_REQUIRE(!gate.Admit(false));
        break;
      default: {
        const bool admitted = gate.Admit(true);
        ZVR_REQUIRE(admitted == input_unused);
        input_unused = false;
      }
    }
  }
  return 0;
}
