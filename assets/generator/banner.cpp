/*
 * Procedurally renders the browser's banner skin and a standalone gate picture. build_scene paints
 * a floating-point sky pixel by pixel (nebula, stars, a rising planet and the gate ring) and fits
 * chevron shapes to the panel buttons' hit boxes. render composites that sky with track marks,
 * chevrons and title lettering drawn in Cairo, optionally lighting one button. write_banner_set
 * writes the unlit banner and, for each button, a panel overlay that takes only that button's box
 * from a lit render. page_gate draws the whole ring at any size on transparency with every chevron
 * lit. Each noise and random call uses a fixed seed, so every run gives the same pictures.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "generator.hpp"

namespace zvr::gen {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 104;
// write_banner_set's overlays start at this column, and paint_gate paints only from it rightwards.
constexpr int kPanelX = 733;  // the highlight pictures cover columns 733..1023

constexpr double kPi = std::numbers::pi;

// The gate: a ring centred below the banner, so only its upper arc shows.
constexpr double kGateX = 865.5;
// The centre lies 16 pixels below the banner's 104 rows. Radii from it give the horizon up to
// 97.5, the metal ring up to 126.5, and chevron centres at 112 on the ring.
constexpr double kGateY = 120.0;
constexpr double kHorizonR = 97.5;
constexpr double kRingOuterR = 126.5;
constexpr double kChevronR = 112.0;

// Bounds are inclusive, so a box spans x1 + 1 - x0 pixels; the back box 797..815 is 19 wide.
struct Box {
  int x0, y0, x1, y1;  // inclusive pixels
};

struct Button {
  std::string_view name;
  Box box;
};

// The panel buttons hit-test these boxes, so each chevron must fill its own box.
constexpr std::array<Button, 5> kButtons{{{"back", {797, 17, 815, 31}},
                                          {"forward", {813, 10, 831, 23}},
                                          {"refresh", {890, 8, 908, 19}},
                                          {"print", {941, 32, 956, 51}},
                                          {"about", {952, 52, 967, 69}}}};

// Angles in degrees, measured with y pointing down: -90 is straight above the gate centre, and
// values near -180 or 0 are low on the left or right.
constexpr std::array<double, 5> kDecorativeChevronDeg{-163.0, -143.0, -92.5, -57.5, -14.0};

// Light-gray texts and the address box are drawn over these; the corner holds window buttons.
constexpr std::array<Box, 4> kCalmBoxes{{{248, 8, 545, 20},  // status
                                         {576, 8, 700, 37},  // links
                                         {16, 77, 316, 97},  // address box
                                         {952, 0, 1023, 15}}};

double sq(double v) { return v * v; }

// t = 0 gives a and t = 1 gives b; t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb plus(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// The box is taken as the continuous area x0 to x1 + 1, and inside it the distance is 0. For the
// status box, ending at 545, a point at x 550 has dx = 550 - 546 = 4.
double box_distance(const Box& b, double x, double y) {
  const double dx = std::max({b.x0 - x, 0.0, x - (b.x1 + 1)});
  const double dy = std::max({b.y0 - y, 0.0, y - (b.y1 + 1)});
  return std::hypot(dx, dy);
}

// 1 inside a calm box (plus a margin), fading to 0 a few pixels further out.
double calmness(double x, double y) {
  double c = 0;
  for (const Box& b : kCalmBoxes) {
    // smoothstep(3, 12, d) keeps full calm up to 3 pixels from a box and none past 12. Distances
    // are measured from pixel centres, and the strongest box wins.
    c = std::max(c, 1.0 - smoothstep(3.0, 12.0, box_distance(b, x + 0.5, y + 0.5)));
  }
  return c;
}

// ---------------------------------------------------------------- per-pixel sky

void paint_nebula(FloatImage& img) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double fx = x, fy = y;
      // The base sky gets a little brighter and bluer towards the bottom row; colours here are on
      // a 0 to 255 scale.
      Rgb c{2.0 + 3.0 * fy / kHeight, 3.0 + 4.0 * fy / kHeight, 9.0 + 10.0 * fy / kHeight};
      // Warped noise gives wisps rather than blobs.
      const double wx = fbm(fx / 90.0, fy / 60.0, 5, 3), wy = fbm(fx / 90.0 + 9.0, fy / 60.0, 7, 3);
      const double n1 = fbm(fx / 115.0 + 2.2 * wx, fy / 52.0 + 1.4 * wy, 11, 5);
      const double n2 = fbm(fx / 72.0 + 40.0 + 1.8 * wy, fy / 36.0 + 1.2 * wx, 23, 5);
      const double dust = fbm(fx / 38.0, fy / 22.0, 37, 4);
      // The nebula is weighted by at least 0.3 and peaks around columns 560 and 880.
      const double where = 0.3 + 0.7 * std::exp(-sq((fx - 560.0) / 280.0)) +
                           0.5 * std::exp(-sq((fx - 880.0) / 120.0));
      const double purple = std::pow(smoothstep(0.42, 0.86, n1), 1.3) * where;
      const double teal = std::pow(smoothstep(0.50, 0.90, n2), 1.2) * where;
      Rgb neb = plus(scale({92, 26, 112}, purple), scale({16, 70, 118}, teal));
      // Dust darkens the nebula by up to half.
      neb = scale(neb, 1.0 - 0.5 * smoothstep(0.55, 0.8, dust));
      // The nebula is dimmed by up to 80 percent behind the calm boxes, so texts drawn over them
      // stay readable.
      neb = scale(neb, 1.0 - 0.8 * calmness(fx, fy));
      img.at(x, y) = plus(c, neb);
    }
  }
}

void paint_stars(FloatImage& img) {
  // The fixed seed keeps the star field identical from run to run.
  Rng rng(0x5EED5);
  for (int i = 0; i < 520; ++i) {
    const double x = rng.range(0, kWidth), y = rng.range(0, kHeight);
    // The colour, brightness and crispness draws come before the skip tests below.
    const double u = rng.uniform();
    const double tint = rng.uniform();
    const bool crisp = rng.uniform() < 0.5;
    if (calmness(x, y) > 0.0) continue;
    // No stars behind the gate or within 2 pixels of its outer edge.
    if (std::hypot(x - kGateX, y - kGateY) < kRingOuterR + 2) continue;
    // Fewer stars where the nebula is thin, so the field has structure.
    const double density = fbm(x / 115.0, y / 52.0, 11, 3);
    // A star survives with probability 0.35 plus the local noise density.
    if (rng.uniform() > 0.35 + density) continue;
    // The power of 3.5 skews stars towards dim: u = 0.5 gives 25 + 230 * 0.088, about 45, and only
    // u = 1 reaches 255.
    const double bright = 25.0 + 230.0 * std::pow(u, 3.5);
    // About 30 percent of the stars are bluish, 50 percent white and 20 percent warm.
    const Rgb colour = tint < 0.3   ? Rgb{0.75, 0.85, 1.0}
                       : tint < 0.8 ? Rgb{1.0, 1.0, 1.0}
                                    : Rgb{1.0, 0.9, 0.72};
    const Rgb c = scale(colour, bright);
    if (crisp) {
      img.add(int(x), int(y), c, 1.0);
    } else {
      // Soft stars are split bilinearly over four pixels, with weights summing to 1. At x = 10.7,
      // ix = 10 and tx = 0.2, so column 10 gets 0.8 and column 11 gets 0.2.
      const int ix = int(std::floor(x - 0.5)), iy = int(std::floor(y - 0.5));
      const double tx = x - 0.5 - ix, ty = y - 0.5 - iy;
      img.add(ix, iy, c, (1 - tx) * (1 - ty));
      img.add(ix + 1, iy, c, tx * (1 - ty));
      img.add(ix, iy + 1, c, (1 - tx) * ty);
      img.add(ix + 1, iy + 1, c, tx * ty);
    }
    // The glint arms fall off as 0.45, 0.225 and 0.15 at one to three pixels, and the vertical
    // arms are at 80 percent of that.
    if (bright > 170) {  // a small glint on the brightest
      for (int d = 1; d <= 3; ++d) {
        const double k = 0.45 / d;
        img.add(int(x) + d, int(y), c, k);
        img.add(int(x) - d, int(y), c, k);
        img.add(int(x), int(y) + d, c, k * 0.8);
        img.add(int(x), int(y) - d, c, k * 0.8);
      }
    }
  }
}

// A dark planet rising at the bottom, its rim lit from the upper right.
void paint_planet(FloatImage& img) {
  // The centre is far below the banner, so only the top of the disc shows: its edge is at row 70,
  // and at row 103 it spans about columns 337 to 603, inside the 300 to 649 loop.
  constexpr double cx = 470.0, cy = 352.0, R = 282.0;
  // The light direction uses screen x to the right, y down (so negative is up) and z towards the
  // viewer; l2 is its length in the screen plane.
  const double lx = 0.66, ly = -0.56, lz = 0.30;
  const double l2 = std::hypot(lx, ly);
  // Each pixel averages 3 by 3 subsamples for a smooth edge.
  constexpr int kSub = 3;
  for (int y = 50; y < kHeight; ++y) {
    for (int x = 300; x < 650; ++x) {
      Rgb acc{};
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
          const double dx = (px - cx) / R, dy = (py - cy) / R;
          const double d = std::hypot(dx, dy);
          // rim is the cosine between the sample's direction from the centre and the light's
          // screen direction, and is zero on the unlit side.
          const double rim = std::max(0.0, (dx * lx + dy * ly) / (l2 * d));
          if (d < 1.0) {
            // nz is the sphere normal's depth component, falling to 0 at the edge.
            const double nz = std::sqrt(1.0 - d * d);
            const double lambert = std::max(0.0, dx * lx + dy * ly + nz * lz);
            const double band = fbm(px / 55.0, py / 3.5 + 0.4 * std::sin(px / 41.0), 77, 4);
            const Rgb surface = scale({24, 44, 70}, 0.5 + 0.9 * band);
            Rgb c = plus({3, 5, 10}, scale(surface, 1.2 * std::pow(lambert, 1.6)));
            // The blue limb glow grows as nz falls towards the edge and is stronger on the lit
            // side.
            c = plus(c, scale({70, 150, 240}, std::pow(1.0 - nz, 3.0) * (0.25 + 1.2 * rim)));
            acc = plus(acc, c);
          } else {
            // e is the distance beyond the disc's edge in pixels; the haze decays over about 2.2
            // and 10 pixels.
            const double e = (d - 1.0) * R;
            const double haze = 0.85 * std::exp(-e / 2.2) + 0.22 * std::exp(-e / 10.0);
            // Subsamples outside the disc add the haze onto the sky pixel already painted, so the
            // average keeps the sky behind the glow.
            acc = plus(acc, plus(img.at(x, y), scale({70, 150, 240}, haze * (0.15 + rim))));
          }
        }
      }
      img.at(x, y) = scale(acc, 1.0 / (kSub * kSub));
    }
  }
}

Rgb horizon_colour(double r, double theta) {
  // t runs from 0 at the centre to 1 at the horizon's edge, and core brightens the middle.
  const double t = r / kHorizonR;
  const double swirl = fbm(theta * 6.0 + r * 0.035, r * 0.07, 91, 4);
  const double ripple = 0.5 + 0.5 * std::sin(r * 0.62 - 5.0 * swirl);
  const double core = std::pow(1.0 - t, 1.4);
  Rgb c = mix({6, 26, 88}, {120, 188, 255}, core);
  c = plus(c, scale({210, 238, 255}, 0.9 * std::pow(core, 4.0)));
  c = scale(c, 0.74 + 0.42 * ripple * (0.35 + 0.65 * t));
  // A bright seam where the surface meets the ring.
  c = plus(c, scale({70, 140, 235}, 0.7 * std::exp(-(kHorizonR - r) / 2.5)));
  return c;
}

// Height profile of the ring against radius. Only its slope is used, to tilt the shading normal in
// ring_colour.
double ring_height(double r) {
  if (r < 97.5) return 0;
  if (r < 100.5) return 0.9 * std::sin(kPi * (r - 97.5) / 3.0);   // inner lip
  if (r < 114.5) return -0.15;                                    // recessed track
  if (r < 116.0) return -0.7;                                     // groove
  if (r < 125.0) return 1.1 * std::sin(kPi * (r - 116.0) / 9.0);  // outer rim
  return 0.1;
}

// ux and uy are the unit vector pointing outwards from the gate centre.
Rgb ring_colour(double r, double theta, double ux, double uy) {
  struct Material {
    Rgb base;
    double specular;
  };
  Material m;
  if (r < 100.5) {
    m = {{160, 170, 186}, 0.6};
  } else if (r < 114.5) {
    const double brushed = value_noise(theta * 260.0, r * 0.8, 53);
    m = {scale({58, 63, 75}, 0.85 + 0.3 * brushed), 0.15};
  } else if (r < 116.0) {
    m = {{14, 16, 21}, 0.0};
  } else if (r < 125.0) {
    const double brushed = value_noise(theta * 300.0, r * 0.5, 59);
    m = {scale({126, 134, 148}, 0.9 + 0.2 * brushed), 0.7};
    // Seams between the rim's plates.
    const double step = 12.0 * kPi / 180.0;
    // remainder gives the signed angle to the nearest seam; seams lie every 12 degrees, offset by
    // 3. Multiplying by r turns that into arc length, so each seam is 1.2 pixels wide.
    const double phase = std::remainder(theta - 3.0 * kPi / 180.0, step);
    if (std::abs(phase) * r < 0.6) m.base = scale(m.base, 0.35);
  } else {
    m = {{40, 43, 50}, 0.1};
  }
  // The slope is a central difference over half a pixel, clamped so steep steps do not flip the
  // normal.
  const double slope = std::clamp((ring_height(r + 0.25) - ring_height(r - 0.25)) / 0.5, -1.8, 1.8);
  double nx = -1.4 * slope * ux, ny = -1.4 * slope * uy, nz = 1.0;
  const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= nl, ny /= nl, nz /= nl;
  const double lx = -0.45, ly = -0.72, lz = 0.53;  // from the upper left
  const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  // Blinn-Phong highlight: the half vector between the light and a viewer along z, raised to the
  // 28th power.
  const double hx = lx, hy = ly, hz = lz + 1.0, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const double highlight = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 28.0);
  Rgb c =
      plus(scale(m.base, 0.22 + 0.95 * diffuse), scale({235, 240, 255}, highlight * m.specular));
  // The horizon's light on the inner lip.
  c = plus(c, scale({40, 80, 150}, std::exp(-(r - 97.5) / 1.8)));
  return c;
}

void paint_gate(FloatImage& img) {
  constexpr int kSub = 4;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = kPanelX; x < kWidth; ++x) {
      const double rc = std::hypot(x + 0.5 - kGateX, y + 0.5 - kGateY);
      // Pixels more than 16 beyond the ring stay as painted.
      if (rc > kRingOuterR + 16) continue;
      // The halo is computed once per pixel rather than per subsample and is faded under calm
      // boxes, which here means the window-button corner.
      if (rc > kRingOuterR + 1.5) {  // a faint blue halo
        const double k = std::exp(-(rc - kRingOuterR) / 4.0) * (1.0 - calmness(x, y));
        img.add(x, y, {30, 70, 140}, 0.45 * k);
        continue;
      }
      // 4 by 4 subsamples, so each pixel averages 16 shading results.
      Rgb acc{};
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const double px = x + (sx + 0.5) / kSub - kGateX;
          const double py = y + (sy + 0.5) / kSub - kGateY;
          const double r = std::hypot(px, py);
          const double theta = std::atan2(py, px);
          if (r < kHorizonR) {
            acc = plus(acc, horizon_colour(r, theta));
          } else if (r < kRingOuterR) {
            acc = plus(acc, ring_colour(r, theta, px / r, py / r));
          } else {
            // Subsamples past the ring reuse the sky pixel, which blends the ring's outer edge
            // into the background.
            acc = plus(acc, img.at(x, y));
          }
        }
      }
      img.at(x, y) = scale(acc, 1.0 / (kSub * kSub));
    }
  }
}

// ---------------------------------------------------------------- chevrons

struct Point {
  double x, y;
};

using ChevronShape = std::array<Point, 6>;

// A thick V whose tip points at the gate's centre; u runs along the ring, v outwards.
constexpr std::array<Point, 6> kChevronLocal{
    {{0, 0}, {1, 1}, {0.4, 1}, {0, 0.6}, {-0.4, 1}, {-1, 1}}};

// The tip, at local (0, 0), lands half a height inwards from (cx, cy) towards the gate centre, and
// the arms' ends lie half a height outwards. The shape is thus centred radially on the given
// point.
ChevronShape place_chevron(double cx, double cy, double half_width, double height) {
  const double theta = std::atan2(cy - kGateY, cx - kGateX);
  const double nx = std::cos(theta), ny = std::sin(theta);  // outwards
  const double tx = -ny, ty = nx;
  ChevronShape s;
  for (size_t i = 0; i < s.size(); ++i) {
    const double u = kChevronLocal[i].x * half_width;
    const double v = (kChevronLocal[i].y - 0.5) * height;
    s[i] = {cx + u * tx + v * nx, cy + u * ty + v * ny};
  }
  return s;
}

void bounds(const ChevronShape& s, double& x0, double& y0, double& x1, double& y1) {
  // Seeded with extreme values so the first point sets all four bounds.
  x0 = y0 = 1e9;
  x1 = y1 = -1e9;
  for (const Point& p : s) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
}

// Picks the V's proportions whose turned outline best matches the box, then stretches it to
// fill the box exactly.
ChevronShape fit_chevron(const Box& b) {
  const double cx = (b.x0 + b.x1 + 1) / 2.0, cy = (b.y0 + b.y1 + 1) / 2.0;
  const double inset = 0.2;
  // The target size is the box less a 0.2 inset on each side; the back box gives 19 - 0.4 = 18.6
  // wide.
  const double w = b.x1 + 1 - b.x0 - 2 * inset, h = b.y1 + 1 - b.y0 - 2 * inset;
  double best = 1e18, best_a = 0, best_b = 0;
  // A brute-force grid of about 221 by 361, or some 80,000 placements, each measured by its
  // rotated bounding box.
  for (double a = 3.0; a <= 14.0; a += 0.05) {
    for (double hgt = 6.0; hgt <= 24.0; hgt += 0.05) {
      double x0, y0, x1, y1;
      bounds(place_chevron(cx, cy, a, hgt), x0, y0, x1, y1);
      // Prefer the decorative ones' proportions, so all the chevrons look alike.
      const double err = sq(x1 - x0 - w) + sq(y1 - y0 - h) + 0.3 * sq(hgt - 1.45 * a);
      if (err < best) best = err, best_a = a, best_b = hgt;
    }
  }
  ChevronShape s = place_chevron(cx, cy, best_a, best_b);
  double x0, y0, x1, y1;
  bounds(s, x0, y0, x1, y1);
  for (Point& p : s) {
    // x and y are stretched separately so the outline fills the inset box exactly; for the back
    // box it spans 797.2 to 815.8.
    p.x = b.x0 + inset + (p.x - x0) * w / (x1 - x0);
    p.y = b.y0 + inset + (p.y - y0) * h / (y1 - y0);
  }
  return s;
}

void chevron_path(cairo_t* cr, const ChevronShape& s, double dx = 0, double dy = 0) {
  cairo_new_path(cr);
  cairo_move_to(cr, s[0].x + dx, s[0].y + dy);
  for (size_t i = 1; i < s.size(); ++i) cairo_line_to(cr, s[i].x + dx, s[i].y + dy);
  cairo_close_path(cr);
}

// Gradient from the outer ends of the arms to the tip.
cairo_pattern_t* radial_gradient(const ChevronShape& s, Rgb outer, Rgb tip) {
  // It creates a linear pattern from the midpoint of the arm ends, points 1 and 5, to the tip,
  // point 0.
  const double ox = (s[1].x + s[5].x) / 2, oy = (s[1].y + s[5].y) / 2;
  cairo_pattern_t* p = cairo_pattern_create_linear(ox, oy, s[0].x, s[0].y);
  cairo_pattern_add_color_stop_rgb(p, 0, outer.r / 255, outer.g / 255, outer.b / 255);
  cairo_pattern_add_color_stop_rgb(p, 1, tip.r / 255, tip.g / 255, tip.b / 255);
  return p;
}

void draw_chevron_unlit(cairo_t* cr, const ChevronShape& s) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // Shadow on the ring.
  chevron_path(cr, s, 0.8, 1.0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_fill(cr);

  chevron_path(cr, s);
  cairo_pattern_t* body = radial_gradient(s, {122, 42, 20}, {64, 12, 8});
  cairo_set_source(cr, body);
  // fill_preserve keeps the path, so the clip below is the chevron's body.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_clip(cr);
  // Bevel: light catches the upper-left inner edges, the lower-right ones fall into shade.
  chevron_path(cr, s, 1.0, 1.0);
  cairo_set_line_width(cr, 1.3);
  cairo_set_source_rgba(cr, 0.95, 0.55, 0.3, 0.45);
  cairo_stroke(cr);
  chevron_path(cr, s, -1.0, -1.0);
  cairo_set_source_rgba(cr, 0.12, 0.02, 0.0, 0.6);
  cairo_stroke(cr);
  cairo_reset_clip(cr);

  // The thin dark outline goes last, on top of the bevel.
  chevron_path(cr, s);
  cairo_set_line_width(cr, 0.7);
  cairo_set_source_rgba(cr, 0.10, 0.03, 0.02, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_chevron_lit(cairo_t* cr, const ChevronShape& s, const Box& b) {
  cairo_save(cr);
  cairo_rectangle(cr, b.x0, b.y0, b.x1 + 1 - b.x0, b.y1 + 1 - b.y0);
  // The clip keeps the halo and glow inside the button's box; panel_overlay copies only those
  // pixels from the lit render.
  cairo_clip(cr);
  // A round halo, kept inside the button's box by the clip.
  const double cx = (b.x0 + b.x1 + 1) / 2.0, cy = (b.y0 + b.y1 + 1) / 2.0;
  // The halo radius is 0.6 times the box's shorter side and fades to transparent.
  const double radius = 0.6 * std::min(b.x1 + 1 - b.x0, b.y1 + 1 - b.y0);
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(halo, 0.0, 1.0, 0.55, 0.0, 0.5);
  cairo_pattern_add_color_stop_rgba(halo, 1.0, 1.0, 0.45, 0.0, 0.0);
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Two soft, wide strokes of glow are laid under the body.
  for (auto [width, alpha] : {std::pair{4.0, 0.25}, std::pair{2.2, 0.45}}) {
    chevron_path(cr, s);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, 1.0, 0.55, 0.0, alpha);
    cairo_stroke(cr);
  }
  chevron_path(cr, s);
  cairo_pattern_t* body = radial_gradient(s, {255, 140, 0}, {255, 226, 140});
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_clip(cr);
  chevron_path(cr, s, 1.0, 1.0);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 1.0, 0.97, 0.85, 0.7);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Small engraved marks on the ring's inner track, between the chevrons.
void draw_track_marks(cairo_t* cr, const std::vector<double>& chevron_deg, double from_deg = -178.0,
                      double to_deg = -2.0) {
  // The fixed seed gives identical marks in every render, so the lit overlays match the unlit
  // banner pixel for pixel.
  Rng rng(0x6A7E);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (double deg = from_deg; deg <= to_deg; deg += 4.4) {
    // The kind is drawn before the clearance test, so the sequence of kinds does not depend on
    // where the chevrons are.
    const int kind = int(rng.uniform() * 4);
    bool clear = true;
    // Marks within 6 degrees of any chevron are skipped.
    for (double c : chevron_deg) clear = clear && std::abs(deg - c) > 6.0;
    if (!clear) continue;
    const double th = deg * kPi / 180.0;
    const double nx = std::cos(th), ny = std::sin(th), tx = -ny, ty = nx;
    // at(r, u) is the point at radius r along the mark's ray, moved u pixels across it.
    auto at = [&](double r, double u) {
      return Point{kGateX + r * nx + u * tx, kGateY + r * ny + u * ty};
    };
    for (int pass = 0; pass < 2; ++pass) {
      // First the catch-light one pixel lower right, then the dark groove itself.
      const double off = pass == 0 ? 0.7 : 0.0;
      if (pass == 0) {
        cairo_set_source_rgba(cr, 0.55, 0.6, 0.68, 0.35);
      } else {
        cairo_set_source_rgba(cr, 0.06, 0.07, 0.09, 0.85);
      }
      cairo_set_line_width(cr, 0.9);
      auto seg = [&](Point a, Point b) {
        cairo_move_to(cr, a.x + off, a.y + off);
        cairo_line_to(cr, b.x + off, b.y + off);
      };
      switch (kind) {
        case 0:
          // Every kind stays between radii 103 and 111.5, inside the recessed track from 100.5 to
          // 114.5.
          seg(at(103, 0), at(111, 0));
          break;
        case 1:
          seg(at(103, -1.5), at(108, -1.5));
          seg(at(103, 1.5), at(108, 1.5));
          seg(at(110, -1.5), at(110, 1.5));
          break;
        case 2:
          seg(at(111, -2), at(104, 0));
          seg(at(104, 0), at(111, 2));
          break;
        default:
          seg(at(106, -2), at(106, 2));
          seg(at(109, -2), at(109, 2));
          seg(at(103, 0), at(111.5, 0));
          break;
      }
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- lettering

struct Stroke {
  std::vector<Point> pts;
  bool closed = false;
};
using Glyph = std::vector<Stroke>;

// Square, chamfered letters drawn as strokes on a unit box.
Glyph glyph(char ch) {
  // The chamfer cuts 0.26 of the letter box off its corners.
  constexpr double c = 0.26;
  switch (ch) {
    case 'Z':
      return {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}};
    case 'E':
      return {{{{1, 0}, {c, 0}, {0, c}, {0, 1 - c}, {c, 1}, {1, 1}}}, {{{0, 0.5}, {0.78, 0.5}}}};
    case 'L':
      return {{{{0, 0}, {0, 1 - c}, {c, 1}, {1, 1}}}};
    case 'V':
      // Coordinates beyond 0 and 1 push stroke ends out of the box, so letter_clip can cut them
      // square at its edges.
      return {{{{0, -0.2}, {0, 0.25}, {0.5, 1}, {1, 0.25}, {1, -0.2}}}};
    case 'A':
      return {{{{0, 1.2}, {0, c}, {c, 0}, {1 - c, 0}, {1, c}, {1, 1.2}}}, {{{0, 0.56}, {1, 0.56}}}};
    case 'R':
      return {
          {{{0, 1.2}, {0, 0}, {1 - c, 0}, {1, c * 0.8}, {1, 0.36}, {1 - c * 0.7, 0.54}, {0, 0.54}}},
          {{{0.5, 0.54}, {1, 1}, {1, 1.2}}}};
    case 'O':
      return {
          {{{c, 0}, {1 - c, 0}, {1, c}, {1, 1 - c}, {1 - c, 1}, {c, 1}, {0, 1 - c}, {0, c}}, true}};
    case 'N':
      return {{{{0, 1.2}, {0, 0}, {1, 1}, {1, -0.2}}}};
    case 'B':
      return {{{{0, 0},
                {0.78, 0},
                {1, 0.15},
                {1, 0.36},
                {0.84, 0.5},
                {1, 0.64},
                {1, 0.85},
                {0.78, 1},
                {0, 1}},
               true},
              {{{0, 0.5}, {0.84, 0.5}}}};
    case 'W':
      return {{{{0, -0.2}, {0, 0.7}, {0.25, 1}, {0.5, 0.6}, {0.75, 1}, {1, 0.7}, {1, -0.2}}}};
    case 'S':
      return {{{{1, 0},
                {c, 0},
                {0, c * 0.8},
                {0, 0.36},
                {c * 0.7, 0.5},
                {1 - c * 0.7, 0.5},
                {1, 0.64},
                {1, 1 - c * 0.8},
                {1 - c, 1},
                {0, 1}}}};
    default:
      // An unknown character draws nothing but still advances the pen.
      return {};
  }
}

struct TextStyle {
  double width, height, stroke, gap, skew;
};

// Lays the strokes of `text` into the current path; x, y is the top left of the first letter.
void text_path(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& st) {
  const double s = st.stroke;
  for (char ch : text) {
    for (const Stroke& stroke : glyph(ch)) {
      bool first = true;
      for (const Point& p : stroke.pts) {
        // Points are inset by half the stroke width so the stroke stays inside the letter box.
        const double gx = x + s / 2 + p.x * (st.width - s);
        const double gy = y + s / 2 + p.y * (st.height - s);
        // The slant shifts points right in proportion to their height above the bottom. For the
        // title, with skew 0.18 and height 30, the top points move 0.18 * 27, about 4.9 pixels.
        const double sx = gx + st.skew * (y + st.height - gy);
        if (first) {
          cairo_move_to(cr, sx, gy);
        } else {
          cairo_line_to(cr, sx, gy);
        }
        first = false;
      }
      if (stroke.closed) cairo_close_path(cr);
    }
    x += st.width + st.gap;
  }
}

// The strokes are clipped to each letter's slanted box so that open ends are cut square.
void letter_clip(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& st) {
  for (size_t i = 0; i < text.size(); ++i) {
    const double lx = x + double(i) * (st.width + st.gap);
    // The top edge is shifted by skew times height, matching the slant applied in text_path.
    cairo_move_to(cr, lx + st.skew * st.height, y);
    cairo_line_to(cr, lx + st.width + st.skew * st.height, y);
    cairo_line_to(cr, lx + st.width, y + st.height);
    cairo_line_to(cr, lx, y + st.height);
    cairo_close_path(cr);
  }
}

void draw_text(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& st,
               bool glow) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 2.5);

  // Render the letters once into a mask so shadow, glow and face share one shape.
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  letter_clip(cr, text, x, y, st);
  cairo_clip(cr);
  text_path(cr, text, x, y, st);
  cairo_set_line_width(cr, st.stroke);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_stroke(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);

  if (glow) {
    // Eight light-blue copies of the mask, offset by one or two pixels at 10 to 14 percent, make
    // the glow.
    for (auto [dx, dy, a] :
         {std::array{-2.0, 0.0, 0.10}, std::array{2.0, 0.0, 0.10}, std::array{0.0, -2.0, 0.10},
          std::array{0.0, 2.0, 0.12}, std::array{-1.0, 1.0, 0.14}, std::array{1.0, 1.0, 0.14},
          std::array{-1.0, -1.0, 0.12}, std::array{1.0, -1.0, 0.12}}) {
      cairo_save(cr);
      cairo_translate(cr, dx, dy);
      cairo_set_source_rgba(cr, 0.25, 0.75, 1.0, a);
      cairo_mask(cr, mask);
      cairo_restore(cr);
    }
  }
  cairo_save(cr);
  // The drop shadow sits 1.2 right and 1.6 down, under the face.
  cairo_translate(cr, 1.2, 1.6);
  cairo_set_source_rgba(cr, 0, 0, 0.02, 0.85);
  cairo_mask(cr, mask);
  cairo_restore(cr);

  cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + st.height);
  // The face steps sharply between 55 and 56 percent of the letter height, giving a metallic seam.
  cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgb(face, 0.55, 0.97, 0.98, 1.0);
  cairo_pattern_add_color_stop_rgb(face, 0.56, 0.86, 0.9, 0.96);
  cairo_pattern_add_color_stop_rgb(face, 1.0, 0.93, 0.95, 0.98);
  cairo_set_source(cr, face);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(face);
  cairo_pattern_destroy(mask);
  cairo_restore(cr);
}

void draw_title(cairo_t* cr) {
  const TextStyle big{21.0, 30.0, 6.0, 5.0, 0.18};
  draw_text(cr, "ZELVARON", 18.0, 16.0, big, true);

  const TextStyle small{8.0, 9.0, 2.0, 5.0, 0.18};
  const double small_w = 7 * small.width + 6 * small.gap;
  // small_w = 7 * 8 + 6 * 5 = 86, and right = 18 + 8 * 21 + 7 * 5 = 221. The smaller word
  // therefore starts at x 135 and ends where the large one does.
  const double right = 18.0 + 8 * big.width + 7 * big.gap;
  const double sx = right - small_w, sy = 53.0;
  draw_text(cr, "BROWSER", sx, sy, small, false);

  // A thin rule leading into the small lettering.
  cairo_pattern_t* rule = cairo_pattern_create_linear(18.0, 0, sx - 6.0, 0);
  cairo_pattern_add_color_stop_rgba(rule, 0.0, 0.2, 0.8, 0.9, 0.0);
  cairo_pattern_add_color_stop_rgba(rule, 1.0, 0.3, 0.85, 1.0, 0.9);
  cairo_set_source(cr, rule);
  cairo_rectangle(cr, 18.0, sy + 4.0, sx - 6.0 - 18.0, 1.0);
  cairo_fill(cr);
  cairo_pattern_destroy(rule);
}

// ---------------------------------------------------------------- assembly

struct Scene {
  Surface sky;  // everything drawn per pixel
  std::array<ChevronShape, kButtons.size()> buttons;
  std::vector<ChevronShape> decorative;
  std::vector<double> chevron_deg;
};

Scene build_scene() {
  FloatImage img(kWidth, kHeight);
  // Order matters: the planet and the gate read back the pixels painted before them for their
  // outer samples.
  paint_nebula(img);
  paint_stars(img);
  paint_planet(img);
  paint_gate(img);
  // The sky is converted once and shared by every render.
  Scene scene{img.to_surface(), {}, {}, {}};
  for (size_t i = 0; i < kButtons.size(); ++i) {
    scene.buttons[i] = fit_chevron(kButtons[i].box);
    const Box& b = kButtons[i].box;
    const double cx = (b.x0 + b.x1 + 1) / 2.0, cy = (b.y0 + b.y1 + 1) / 2.0;
    // The buttons' angles join the list of chevron angles, so the track marks keep clear of them
    // too.
    scene.chevron_deg.push_back(std::atan2(cy - kGateY, cx - kGateX) * 180.0 / kPi);
  }
  for (double deg : kDecorativeChevronDeg) {
    const double th = deg * kPi / 180.0;
    scene.decorative.push_back(place_chevron(kGateX + kChevronR * std::cos(th),
                                             kGateY + kChevronR * std::sin(th), 8.0, 11.6));
    scene.chevron_deg.push_back(deg);
  }
  return scene;
}

// The whole banner, with one button's chevron lit (or none when lit < 0).
Surface render(const Scene& scene, int lit) {
  // RGB24 has no alpha, so the sky fills the banner completely.
  Surface s = make_surface(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  Context ctx = make_context(s);
  cairo_t* cr = ctx.get();
  cairo_set_source_surface(cr, scene.sky.get(), 0, 0);
  cairo_paint(cr);
  draw_track_marks(cr, scene.chevron_deg);
  for (const ChevronShape& c : scene.decorative) draw_chevron_unlit(cr, c);
  for (size_t i = 0; i < kButtons.size(); ++i) draw_chevron_unlit(cr, scene.buttons[i]);
  // The lit chevron is drawn over its own unlit version.
  if (lit >= 0) draw_chevron_lit(cr, scene.buttons[size_t(lit)], kButtons[size_t(lit)].box);
  // The title goes last, over everything else.
  draw_title(cr);
  cairo_surface_flush(s.get());
  return s;
}

// Columns 733.. of the banner, taking only the lit button's box from the lit render.
Surface panel_overlay(const Surface& banner, const Surface& lit, const Box& box) {
  // The overlay is 1024 - 733 = 291 pixels wide.
  const int w = kWidth - kPanelX;
  Surface out = make_surface(CAIRO_FORMAT_RGB24, w, kHeight);
  // Surfaces are flushed before their memory is written directly and marked dirty after.
  cairo_surface_flush(out.get());
  const int so = cairo_image_surface_get_stride(out.get());
  const int sb = cairo_image_surface_get_stride(banner.get());
  unsigned char* dst = cairo_image_surface_get_data(out.get());
  const unsigned char* src_b = cairo_image_surface_get_data(banner.get());
  const unsigned char* src_l = cairo_image_surface_get_data(lit.get());
  for (int y = 0; y < kHeight; ++y) {
    auto* d = reinterpret_cast<std::uint32_t*>(dst + size_t(y) * so);
    auto* b = reinterpret_cast<const std::uint32_t*>(src_b + size_t(y) * sb);
    // Both renders share size and format, so the banner's stride serves the lit render too.
    auto* l = reinterpret_cast<const std::uint32_t*>(src_l + size_t(y) * sb);
    for (int x = 0; x < w; ++x) {
      const int bx = x + kPanelX;
      // The inclusive box test uses banner columns, so the overlay column x is checked as x + 733.
      const bool inside = bx >= box.x0 && bx <= box.x1 && y >= box.y0 && y <= box.y1;
      d[x] = inside ? l[bx] : b[bx];
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

}  // namespace

Surface page_gate(int size) {
  // Drawn in the banner's units, where the gate with its halo is 288 pixels wide.
  constexpr double kNatural = 288.0;
  // k maps banner units to output pixels; size 144 gives k = 0.5, centre 72.
  const double k = size / kNatural, centre = size / 2.0;
  Surface s = make_surface(CAIRO_FORMAT_ARGB32, size, size);
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  constexpr int kSub = 4;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < size; ++x) {
      Rgb acc{};
      double cover = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const double px = (x + (sx + 0.5) / kSub - centre) / k;
          const double py = (y + (sy + 0.5) / kSub - centre) / k;
          const double r = std::hypot(px, py);
          const double theta = std::atan2(py, px);
          // r is in banner units, so the same radii and shading serve every size.
          if (r < kHorizonR) {
            // Mirrored below the middle, so the swirl has no seam where the angle wraps.
            acc = plus(acc, horizon_colour(r, -std::abs(theta)));
          } else if (r < kRingOuterR) {
            acc = plus(acc, ring_colour(r, theta, px / r, py / r));
          } else {
            // Samples outside the ring add nothing; cover counts only the horizon and ring
            // samples.
            continue;
          }
          cover += 1;
        }
      }
      // Premultiplied: the ring itself, then the faint blue halo on transparency.
      const double rc = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / k;
      // The halo is taken once at the pixel centre, outside the ring only.
      const double halo = rc > kRingOuterR ? 0.45 * std::exp(-(rc - kRingOuterR) / 4.0) : 0.0;
      const double a = cover / (kSub * kSub);
      // The halo fills only the uncovered share: a = 0.5 with halo 0.2 gives 0.5 + 0.5 * 0.2 =
      // 0.6.
      const double alpha = a + (1 - a) * halo;
      Rgb c = scale(acc, 1.0 / (kSub * kSub));
      c = plus(c, scale({60, 130, 230}, (1 - a) * halo));
      // byte clamps a 0 to 255 value and rounds it to an integer.
      auto byte = [](double v) { return std::uint32_t(std::lround(clamp01(v / 255.0) * 255.0)); };
      const std::uint32_t ab = byte(alpha * 255.0);
      // Each colour channel is capped at alpha so the premultiplied pixel stays valid.
      auto channel = [&](double v) { return std::min(byte(v), ab); };
      row[x] = (ab << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
    }
  }
  cairo_surface_mark_dirty(s.get());

  // The chevrons all round, lit as when the gate is active.
  Context ctx = make_context(s);
  cairo_t* cr = ctx.get();
  cairo_scale(cr, k, k);
  // Scaling, then translating, places the banner's gate centre at the middle of the picture.
  cairo_translate(cr, kNatural / 2 - kGateX, kNatural / 2 - kGateY);
  std::vector<double> chevron_deg;
  // Nine chevrons 40 degrees apart, starting straight up at -90.
  for (int i = 0; i < 9; ++i) chevron_deg.push_back(-90.0 + 40.0 * i);
  draw_track_marks(cr, chevron_deg, -180.0, 178.0);
  for (double deg : chevron_deg) {
    const double th = deg * kPi / 180.0;
    const ChevronShape shape = place_chevron(kGateX + kChevronR * std::cos(th),
                                             kGateY + kChevronR * std::sin(th), 8.0, 11.6);
    double x0, y0, x1, y1;
    bounds(shape, x0, y0, x1, y1);
    // The lit halo may reach 3 pixels beyond the chevron's rounded-out bounds.
    const Box box{int(std::floor(x0)) - 3, int(std::floor(y0)) - 3, int(std::ceil(x1)) + 3,
                  int(std::ceil(y1)) + 3};
    draw_chevron_unlit(cr, shape);
    draw_chevron_lit(cr, shape, box);
  }
  cairo_surface_flush(s.get());
  return s;
}

void write_banner_set(const fs::path& skin_dir) {
  const Scene scene = build_scene();
  // -1 renders with no chevron lit.
  const Surface banner = render(scene, -1);
  write_png(banner, skin_dir / "banner.png");
  for (size_t i = 0; i < kButtons.size(); ++i) {
    // Each button gets a full render with only its chevron lit, of which panel_overlay keeps just
    // the button's box.
    const Surface lit = render(scene, int(i));
    write_png(panel_overlay(banner, lit, kButtons[i].box),
              skin_dir / ("highlight_" + std::string(kButtons[i].name) + ".png"));
  }
}

}  // namespace zvr::gen
