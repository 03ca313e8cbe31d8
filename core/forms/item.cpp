/*
 * Holds a windowless control's state and reports each real change to its one listener.
 */
#include "core/forms/item.hpp"

namespace zvr::forms {

Item::Item(std::string name, Rect bounds) : name_(std::move(name)), bounds_(bounds) {}

void Item::SetVisible(bool visible) {
  // Setting the same value again returns early, so the listener hears nothing.
  if (visible_ == visible) return;
  visible_ = visible;
  Changed();
}

void Item::SetToolTipText(std::string text) {
  if (tooltip_ == text) return;
  tooltip_ = std::move(text);
  Changed();
}

void Item::Changed() {
  if (listener_) listener_(*this);
}

}  // namespace zvr::forms
