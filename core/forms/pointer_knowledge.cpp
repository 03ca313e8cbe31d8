#include "core/forms/pointer_knowledge.hpp"

namespace zvr::forms {

void PointerKnowledge::Entered(Point root) {
  where_ = Where::kInside;
  position_ = root;
}

void PointerKnowledge::Left(Point root, bool into_child) {
  if (into_child) {
    Entered(root);
  } else {
    // Into another of our windows, an entry follows at once; otherwise we hear no more.
    where_ = Where::kOutside;
    position_ = root;
  }
}

void PointerKnowledge::Moved(Point root) {
  if (where_ == Where::kInside) position_ = root;
}

}  // namespace zvr::forms
