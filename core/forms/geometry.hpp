#pragma once

namespace zvr::forms {

struct Point {
  int x = 0;
  int y = 0;
};

// A control's rectangle in client pixels: it covers columns left..left+width-1.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool Covers(Point p) const {
    return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
  }
  // Whether the two share a pixel; touching edges do not.
  bool Overlaps(const Rect& other) const {
    return width > 0 && height > 0 && other.width > 0 && other.height > 0 &&
           left < other.left + other.width && other.left < left + width &&
           top < other.top + other.height && other.top < top + height;
  }
};

}  // namespace zvr::forms
