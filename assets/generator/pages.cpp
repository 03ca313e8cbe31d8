// The start page's pictures: a sky to lie behind the text and the whole gate of the banner.
#include <cmath>

#include "generator.hpp"

namespace zvr::gen {
namespace {

double sq(double v) { return v * v; }

// Drawn at a quarter of the page's size (in the units of half of it): the nebula is soft
// enough to be stretched, and a small picture keeps the page quick to load.
constexpr int kSkyWidth = 512;
constexpr int kSkyHeight = 320;
constexpr int kSkyStep = 2;
constexpr int kStarTile = 512;

Surface sky() {
  FloatImage img(kSkyWidth / kSkyStep, kSkyHeight / kSkyStep);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const double fx = (x + 0.5) * kSkyStep, fy = (y + 0.5) * kSkyStep;
      Rgb c{2.0 + 3.0 * fy / kSkyHeight, 3.0 + 4.0 * fy / kSkyHeight, 9.0 + 9.0 * fy / kSkyHeight};
      const double wx = fbm(fx / 70.0, fy / 55.0, 105, 3),
                   wy = fbm(fx / 70.0 + 9.0, fy / 55.0, 107, 3);
      const double n1 = fbm(fx / 90.0 + 2.2 * wx, fy / 60.0 + 1.4 * wy, 111, 5);
      const double n2 = fbm(fx / 60.0 + 40.0 + 1.8 * wy, fy / 45.0 + 1.2 * wx, 123, 5);
      const double dust = fbm(fx / 30.0, fy / 24.0, 137, 4);
      // A band across from the upper right, thin where the text stands on the left.
      const double band = std::exp(-sq((fy - 0.55 * fx + 40.0) / 110.0));
      const double where = (0.25 + 0.75 * band) * (0.35 + 0.65 * fx / kSkyWidth);
      const double purple = std::pow(smoothstep(0.42, 0.86, n1), 1.3) * where;
      const double teal = std::pow(smoothstep(0.50, 0.90, n2), 1.2) * where;
      Rgb neb{92 * purple + 16 * teal, 26 * purple + 70 * teal, 112 * purple + 118 * teal};
      const double k = 0.75 * (1.0 - 0.5 * smoothstep(0.55, 0.8, dust));
      img.at(x, y) = {c.r + k * neb.r, c.g + k * neb.g, c.b + k * neb.b};
    }
  }
  return img.to_surface();
}

// Crisp stars on transparency, laid over the stretched sky and repeated.
Surface stars() {
  Surface s = make_surface(CAIRO_FORMAT_ARGB32, kStarTile, kStarTile);
  Context ctx = make_context(s);
  cairo_t* cr = ctx.get();
  Rng rng(0x57A125);
  for (int i = 0; i < 300; ++i) {
    const double x = std::floor(rng.range(0, kStarTile)), y = std::floor(rng.range(0, kStarTile));
    const double bright = 0.15 + 0.85 * std::pow(rng.uniform(), 3.0);
    const double tint = rng.uniform();
    const double r = tint < 0.3 ? 0.75 : 1.0, g = tint < 0.3 ? 0.85 : (tint < 0.8 ? 1.0 : 0.9);
    const double b = tint < 0.8 ? 1.0 : 0.72;
    cairo_set_source_rgba(cr, r, g, b, bright);
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
    if (bright > 0.7) {  // a small glint on the brightest
      for (int d = 1; d <= 2; ++d) {
        cairo_set_source_rgba(cr, r, g, b, bright * 0.4 / d);
        for (auto [dx, dy] :
             {std::pair{d, 0}, std::pair{-d, 0}, std::pair{0, d}, std::pair{0, -d}}) {
          cairo_rectangle(cr, x + dx, y + dy, 1, 1);
          cairo_fill(cr);
        }
      }
    }
  }
  cairo_surface_flush(s.get());
  return s;
}

}  // namespace

void write_page_pictures(const fs::path& pages_dir) {
  fs::create_directories(pages_dir);
  write_png(sky(), pages_dir / "sky.png");
  write_png(stars(), pages_dir / "stars.png");
  write_png(page_gate(168), pages_dir / "gate.png");
}

}  // namespace zvr::gen
