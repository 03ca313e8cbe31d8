#pragma once

namespace zvr {

// Pages may open a new window only in answer to the user, and only one per gesture: a
// single click must not let a script open windows in a loop.
class PopupGate {
 public:
  void OnUserInput() { gesture_unused_ = true; }
  bool Admit(bool is_user_gesture) {
    if (!is_user_gesture || !gesture_unused_) return false;
    gesture_unused_ = false;
    return true;
  }

 private:
  bool gesture_unused_ = false;
};

}  // namespace zvr
