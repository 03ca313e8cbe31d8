/*
 * Produces the skin's picture files. Small button icons are set pixel by pixel onto transparent
 * 16-pixel squares. A vector emblem of metal V wings with a glass inset is drawn with cairo on the
 * unit square. app_icon places the emblem on a rounded black square for the window and desktop
 * icons, while emblem_pixels renders it bare and converts cairo's premultiplied pixels to the
 * straight ARGB that write_gif expects. The public write_ functions pair each picture with its
 * file name under the given folder.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "generator.hpp"

namespace zvr::gen {
namespace {

constexpr int kButtonSize = 16;
constexpr double kPi = std::numbers::pi;

struct Colour {
  std::uint8_t r, g, b;
};
constexpr Colour kGray{192, 192, 192};
constexpr Colour kYellow{255, 255, 0};

using Pixels = std::vector<std::pair<int, int>>;  // (x, y)

// Crisp pictures are set pixel by pixel: no anti-aliasing may touch them.
Surface pixel_picture(int size, const Pixels& pixels, Colour c) {
  // Every pixel is first cleared to zero, which is fully transparent, so the picture holds only
  // the listed pixels. The flush before the writes and mark_dirty after them bracket the direct
  // access to cairo's buffer.
  Surface s = make_surface(CAIRO_FORMAT_ARGB32, size, size);
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < size; ++y) {
    // Rows are addressed through the stride, which may be wider than size times four bytes.
    auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < size; ++x) row[x] = 0;
  }
  for (auto [x, y] : pixels) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
    // Each listed pixel becomes opaque 0xFFRRGGBB, and at full alpha cairo's premultiplied form
    // equals the plain colour. Coordinates must lie in 0..size-1; a pixel listed twice is simply
    // written twice.
    row[x] = 0xFF000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

Pixels cross_pixels() {
  Pixels p;
  // Two diagonals, (3,3) to (12,12) and (12,3) to (3,12); since i and 15-i are never equal, the 20
  // pixels are all distinct.
  for (int i = 3; i <= 12; ++i) {
    p.emplace_back(i, i);
    p.emplace_back(15 - i, i);
  }
  return p;
}

Pixels bar_pixels() {
  Pixels p;
  // One horizontal line of ten pixels on row 12.
  for (int x = 3; x <= 12; ++x) p.emplace_back(x, 12);
  return p;
}

Pixels speaker_pixels() {
  Pixels p;
  // The body is a 3-by-4 block covering columns 2..4 and rows 6..9.
  for (int y = 6; y <= 9; ++y) {
    for (int x = 2; x <= 4; ++x) p.emplace_back(x, y);
  }
  // The cone widens one row each way per column; its rim is straight.
  const std::array<std::pair<int, int>, 4> cone{{{5, 5}, {6, 4}, {7, 3}, {8, 3}}};
  for (auto [x, top] : cone) {
    // Each column spans rows top..15-top, so x=5 covers rows 5..10, and x=7 and x=8 both cover
    // rows 3..12.
    for (int y = top; y <= 15 - top; ++y) p.emplace_back(x, y);
  }
  return p;
}

Pixels speaker_wave_pixels() {
  Pixels p = speaker_pixels();
  // Two arcs, symmetric about the speaker's middle (rows 7 and 8).
  const std::array<int, 3> inner{10, 11, 11};          // rows 5..7
  const std::array<int, 5> outer{12, 13, 13, 14, 14};  // rows 3..7
  // Row r is mirrored to row 15-r, so i=2 puts the inner arc at x=11 on rows 7 and 8.
  for (int i = 0; i < 3; ++i) {
    p.emplace_back(inner[size_t(i)], 5 + i);
    p.emplace_back(inner[size_t(i)], 10 - i);
  }
  for (int i = 0; i < 5; ++i) {
    // The outer arc is mirrored the same way: i=0 gives x=12 on rows 3 and 12.
    p.emplace_back(outer[size_t(i)], 3 + i);
    p.emplace_back(outer[size_t(i)], 12 - i);
  }
  return p;
}

// ---------------------------------------------------------------- the V emblem

struct P {
  double x, y;
};

// The first point starts a subpath, the rest extend it, and the path is then closed back to the
// start; an empty list only closes.
void poly(cairo_t* cr, std::initializer_list<P> pts) {
  bool first = true;
  for (const P& p : pts) {
    if (first) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
    first = false;
  }
  cairo_close_path(cr);
}

void wings_path(cairo_t* cr) {
  // new_path drops any path left from earlier drawing, so the V is the only shape that is next
  // filled, clipped or stroked.
  cairo_new_path(cr);
  poly(cr, {{0.03, 0.14}, {0.30, 0.14}, {0.50, 0.60}, {0.70, 0.14}, {0.97, 0.14}, {0.50, 0.92}});
}

void glass_path(cairo_t* cr) {
  cairo_new_path(cr);
  poly(cr, {{0.355, 0.19}, {0.645, 0.19}, {0.50, 0.52}});
}

// The emblem on the unit square; the caller scales the context.
void draw_emblem(cairo_t* cr, double px) {
  // px is one device pixel in unit-square units, so widths and offsets of 1.0*px stay one pixel at
  // any size. save and restore keep the join, sources and clip from reaching the caller.
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);

  // Metal wings, lit from the upper left.
  wings_path(cr);
  cairo_pattern_t* metal = cairo_pattern_create_linear(0.1, 0.1, 0.8, 0.95);
  cairo_pattern_add_color_stop_rgb(metal, 0.0, 0.93, 0.95, 0.97);
  cairo_pattern_add_color_stop_rgb(metal, 0.45, 0.58, 0.62, 0.68);
  cairo_pattern_add_color_stop_rgb(metal, 0.7, 0.80, 0.83, 0.88);
  cairo_pattern_add_color_stop_rgb(metal, 1.0, 0.36, 0.39, 0.44);
  cairo_set_source(cr, metal);
  // fill_preserve keeps the wings path so the clip below can reuse it.
  cairo_fill_preserve(cr);
  // The context keeps its own reference to the pattern after set_source, so the pattern can be
  // released here.
  cairo_pattern_destroy(metal);

  // Ribs across the wings: a dark groove with a bright lip under it.
  cairo_save(cr);
  // Clipping to the wings consumes the path and confines the ribs, which run edge to edge across
  // the square, to the metal.
  cairo_clip(cr);
  cairo_set_line_width(cr, 1.0 * px);
  for (double y : {0.27, 0.39, 0.51, 0.63}) {
    cairo_move_to(cr, 0.0, y);
    cairo_line_to(cr, 1.0, y);
    cairo_set_source_rgba(cr, 0.12, 0.14, 0.18, 0.85);
    cairo_stroke(cr);
    // The bright lip sits exactly one device pixel below its groove.
    cairo_move_to(cr, 0.0, y + px);
    cairo_line_to(cr, 1.0, y + px);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.45);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  // The clip used up the wings path, so it is rebuilt for the dark outline.
  wings_path(cr);
  cairo_set_line_width(cr, 1.0 * px);
  cairo_set_source_rgb(cr, 0.08, 0.09, 0.11);
  cairo_stroke(cr);

  // Pale blue glass set into the notch.
  glass_path(cr);
  cairo_pattern_t* glass = cairo_pattern_create_linear(0.5, 0.19, 0.5, 0.52);
  cairo_pattern_add_color_stop_rgb(glass, 0.0, 0.86, 0.95, 1.0);
  cairo_pattern_add_color_stop_rgb(glass, 0.6, 0.55, 0.80, 0.98);
  cairo_pattern_add_color_stop_rgb(glass, 1.0, 0.36, 0.62, 0.90);
  cairo_set_source(cr, glass);
  // The glass is filled and then outlined from the same preserved path.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glass);
  cairo_set_line_width(cr, 0.8 * px);
  cairo_set_source_rgb(cr, 0.10, 0.20, 0.32);
  cairo_stroke(cr);
  // A glint.
  cairo_new_path(cr);
  poly(cr, {{0.40, 0.225}, {0.52, 0.225}, {0.435, 0.30}});
  cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The window icon at 32 pixels; the desktop's icons are the same drawing at other sizes.
Surface app_icon(int size) {
  // k scales the 32-pixel design: it is 0.5 at size 16 and 8 at size 256.
  const double k = size / 32.0;
  Surface s = make_surface(CAIRO_FORMAT_ARGB32, size, size);
  Context ctx = make_context(s);
  cairo_t* cr = ctx.get();
  // Rounded black square with a teal edge.
  const double r = 6.0 * k, a = 0.5, b = size - 0.5;
  cairo_new_path(cr);
  // Four quarter-arcs run clockwise from the top right corner, and cairo joins each to the next
  // with a straight edge.
  cairo_arc(cr, b - r, a + r, r, -kPi / 2, 0);
  cairo_arc(cr, b - r, b - r, r, 0, kPi / 2);
  cairo_arc(cr, a + r, b - r, r, kPi / 2, kPi);
  cairo_arc(cr, a + r, a + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_fill_preserve(cr);
  // The edge width rounds k to whole pixels but never goes below one: 1 at sizes 16 and 32, 8 at
  // 256.
  cairo_set_line_width(cr, std::max(1.0, std::round(k)));
  cairo_set_source_rgb(cr, 0.0, 0.62, 0.62);
  cairo_stroke(cr);

  // The emblem fills a 26k square inset by 3k, which is pixels 3..29 at size 32.
  cairo_translate(cr, 3.0 * k, 3.0 * k);
  cairo_scale(cr, 26.0 * k, 26.0 * k);
  draw_emblem(cr, 1.0 / (26.0 * k));
  cairo_surface_flush(s.get());
  return s;
}

std::vector<std::uint32_t> emblem_pixels(int size) {
  Surface s = make_surface(CAIRO_FORMAT_ARGB32, size, size);
  {
    // The block ends the context before the pixels are read.
    Context ctx = make_context(s);
    cairo_t* cr = ctx.get();
    // The emblem spans size-2 pixels, one pixel in from the left and shifted half a pixel down; at
    // size 48 that is 46 pixels.
    cairo_translate(cr, 1.0, 1.5);
    cairo_scale(cr, size - 2.0, size - 2.0);
    draw_emblem(cr, 1.0 / (size - 2.0));
  }
  cairo_surface_flush(s.get());
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  std::vector<std::uint32_t> out;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < size; ++x) {
      // Cairo stores premultiplied colour.
      const std::uint32_t p = row[x], al = p >> 24;
      // This undoes premultiplication with rounding: alpha 128 and a stored 64 give (16320+64)/128
      // = 128. Alpha 0 gives black, and results are clamped to 255.
      auto un = [al](std::uint32_t c) { return al ? std::min(255u, (c * 255 + al / 2) / al) : 0u; };
      // The output is row-major unpremultiplied 0xAARRGGBB, the layout write_gif takes.
      out.push_back((al << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) |
                    un(p & 255));
    }
  }
  return out;
}

}  // namespace

void write_buttons(const fs::path& skin_dir) {
  write_png(pixel_picture(kButtonSize, cross_pixels(), kGray), skin_dir / "close_gray.png");
  write_png(pixel_picture(kButtonSize, cross_pixels(), kYellow), skin_dir / "close_yellow.png");
  write_png(pixel_picture(kButtonSize, bar_pixels(), kGray), skin_dir / "minimize_gray.png");
  write_png(pixel_picture(kButtonSize, bar_pixels(), kYellow), skin_dir / "minimize_yellow.png");
  write_png(pixel_picture(kButtonSize, speaker_pixels(), kGray), skin_dir / "speaker.png");
  write_png(pixel_picture(kButtonSize, speaker_wave_pixels(), kGray),
            skin_dir / "speaker_waves.png");
  // A 2x2 picture with no pixels listed, so it is fully transparent.
  write_png(pixel_picture(2, {}, kGray), skin_dir / "hotspot.png");
}

void write_emblems(const fs::path& skin_dir) {
  write_png(app_icon(32), skin_dir / "icon.png");
  constexpr int kGifSize = 48;
  // The GIF emblem is 48 pixels square and comes from emblem_pixels' unpremultiplied output.
  write_gif(skin_dir / "emblem.gif", kGifSize, kGifSize, emblem_pixels(kGifSize));
}

void write_desktop_icons(const fs::path& icon_dir, const std::string& name) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const fs::path folder =
        icon_dir / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    // create_directories makes the whole NxN/apps chain if it is absent, before the icon of that
    // size is written there.
    fs::create_directories(folder);
    write_png(app_icon(size), folder / (name + ".png"));
  }
}

}  // namespace zvr::gen
