#pragma once

#include <optional>

#include "core/forms/geometry.hpp"

namespace zvr::forms {

// Where the pointer is, as far as the program's own pointer events tell, in root (screen)
// pixels. They tell it while the pointer is over one of our windows: every move there is
// reported. Before the first entry, and once it has left all of them (into another program's
// window, say), nothing is reported any more and only the X server knows.
class PointerKnowledge {
 public:
  enum class Where { kUnknown, kInside, kOutside };

  // The pointer came into one of our windows.
  void Entered(Point root);
  // It left one of our windows; `into_child` when into a window inside it, which is ours too.
  void Left(Point root, bool into_child);
  // A move or a button in one of our windows. While it is not known to be inside, this may
  // be a grab reporting moves over another window: only an entry makes it known again.
  void Moved(Point root);

  Where Known() const { return where_; }
  // The position, or nothing when the X server has to be asked.
  std::optional<Point> Position() const {
    return where_ == Where::kInside ? std::optional<Point>(position_) : std::nullopt;
  }

 private:
  Where where_ = Where::kUnknown;
  Point position_;
};

}  // namespace zvr::forms
