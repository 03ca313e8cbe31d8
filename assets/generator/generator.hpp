#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zvr::gen {

namespace fs = std::filesystem;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface make_surface(cairo_format_t format, int width, int height);
Context make_context(const Surface& surface);
void write_png(const Surface& surface, const fs::path& path);

// Fixed-seed generator; the standard distributions are not portable, so the mapping is ours.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint32_t next();
  double uniform();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint64_t state_;
};

// Smooth value noise in [0, 1] and its fractal sum.
double value_noise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, std::uint32_t seed, int octaves);

double clamp01(double v);
double smoothstep(double e0, double e1, double x);

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// A linear-light-ish float canvas for the per-pixel parts of the banner.
class FloatImage {
 public:
  FloatImage(int width, int height) : w_(width), h_(height), px_(size_t(width) * height) {}
  int width() const { return w_; }
  int height() const { return h_; }
  Rgb& at(int x, int y) { return px_[size_t(y) * w_ + x]; }
  const Rgb& at(int x, int y) const { return px_[size_t(y) * w_ + x]; }
  void add(int x, int y, Rgb c, double k);
  Surface to_surface() const;  // opaque RGB24

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

void write_banner_set(const fs::path& skin_dir);
void write_buttons(const fs::path& skin_dir);
void write_emblems(const fs::path& skin_dir);
// The program's icon for the desktop, in the hicolor sizes: ICON_DIR/hicolor/NxN/apps/NAME.png.
void write_desktop_icons(const fs::path& icon_dir, const std::string& name);
void write_sounds(const fs::path& sound_dir);
// The start page's pictures; the gate is the banner's, whole, at size x size pixels.
void write_page_pictures(const fs::path& pages_dir);
Surface page_gate(int size);

// Unpremultiplied 0xAARRGGBB pixels, row by row; alpha below 128 becomes the transparent colour.
void write_gif(const fs::path& path, int width, int height, const std::vector<std::uint32_t>& argb);

}  // namespace zvr::gen
