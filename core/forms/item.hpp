#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <string>

#include "core/forms/geometry.hpp"

namespace zvr::forms {

// A windowless control: a rectangle with a place in its surface's stacking order. It has no
// window of its own; the surface it lives on draws it and hands it the mouse.
class Item {
 public:
  Item(std::string name, Rect bounds);
  virtual ~Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  const std::string& Name() const { return name_; }
  Rect Bounds() const { return bounds_; }
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  const std::string& ToolTipText() const { return tooltip_; }
  void SetToolTipText(std::string text);

  sigc::signal<void()> MouseMove;
  sigc::signal<void()> Click;

  // The surface hears about every change that needs a redraw or a new tooltip.
  void SetChangeListener(std::function<void(const Item&)> listener) {
    listener_ = std::move(listener);
  }

 protected:
  void Changed();
  void SetBounds(Rect bounds) {
    bounds_ = bounds;
    Changed();
  }

 private:
  std::string name_;
  Rect bounds_;
  bool visible_ = true;
  std::string tooltip_;
  std::function<void(const Item&)> listener_;
};

}  // namespace zvr::forms
