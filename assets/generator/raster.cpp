/*
 * Supplies the drawing and noise helpers that the generator's picture code shares: cairo image
 * surfaces that throw on failure, a seeded generator, hash-based value noise and fractal noise
 * summed from it. Randomness comes only from fixed seeds and integer hashing of lattice points, so
 * the same inputs pick the same values on every run. FloatImage gathers colour as doubles on a
 * 0–255 scale, and to_surface turns it into a cairo surface only at the end, for write_png to
 * save.
 */
#include <cmath>
#include <stdexcept>
#include <string>

#include "generator.hpp"

namespace zvr::gen {

Surface make_surface(cairo_format_t format, int width, int height) {
  // A failed cairo_image_surface_create returns a surface in an error state rather than null, so
  // the status is what has to be checked.
  Surface s(cairo_image_surface_create(format, width, height));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a cairo surface");
  }
  return s;
}

Context make_context(const Surface& surface) { return Context(cairo_create(surface.get())); }

void write_png(const Surface& surface, const fs::path& path) {
  // Flushing lets any drawing still pending reach the pixel data before it is encoded.
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::uint32_t Rng::next() {
  // PCG-style LCG step with an xorshift output.
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  std::uint64_t x = state_;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return std::uint32_t(x >> 32);
}

// Dividing by 2^32 keeps the result in [0, 1); the largest output gives (2^32−1)/2^32, never 1.
double Rng::uniform() { return next() / 4294967296.0; }

namespace {

// Unsigned multiplies wrap, so negative lattice coordinates hash as well as positive ones, and the
// same x, y and seed always give the same 32 bits.
std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= std::uint32_t(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= std::uint32_t(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

double lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // Dividing by 2^32−1 rather than 2^32 lets a corner value reach exactly 1.
  return hash3(x, y, seed) / 4294967295.0;
}

}  // namespace

double value_noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = std::int32_t(fx), iy = std::int32_t(fy);
  const double tx = x - fx, ty = y - fy;
  // The cubic 3t²−2t³ eases the blend so the slope is zero at each lattice line; e.g. tx = 0.25
  // gives sx = 0.0625 × 2.5 = 0.15625.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  // Blends the lower pair of corners, then the upper pair, then the two results by sy, so the
  // output stays within the corner values in [0, 1].
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double fbm(double x, double y, std::uint32_t seed, int octaves) {
  // Amplitudes halve each octave, and dividing by their sum keeps the result a weighted average in
  // [0, 1]; three octaves give norm = 0.5 + 0.25 + 0.125 = 0.875. At least one octave is needed
  // for norm to be nonzero.
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // Adding 101·i to the seed gives each octave its own lattice values.
    sum += amp * value_noise(x, y, seed + 101u * std::uint32_t(i));
    norm += amp;
    amp *= 0.5;
    // Turning each octave hides the lattice's grain.
    const double nx = 0.8 * x - 0.6 * y, ny = 0.6 * x + 0.8 * y;
    x = nx * 2.03 + 17.1;
    y = ny * 2.03 + 5.7;
  }
  return sum / norm;
}

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double smoothstep(double e0, double e1, double x) {
  // e0 and e1 must differ; x maps to 0 at e0 and 1 at e1, e.g. smoothstep(0.42, 0.86, 0.64) has t
  // = 0.5 and returns 0.5.
  const double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

void FloatImage::add(int x, int y, Rgb c, double k) {
  // Points outside the image are dropped silently, so callers may add near the edges without
  // checking.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Rgb& p = at(x, y);
  p.r += c.r * k;
  p.g += c.g * k;
  p.b += c.b * k;
}

Surface FloatImage::to_surface() const {
  // RGB24 stores each pixel as one native-endian 32-bit word with red in bits 16–23; the top byte
  // is unused, though it is filled with 0xFF here.
  Surface s = make_surface(CAIRO_FORMAT_RGB24, w_, h_);
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  // Rounds and clamps each channel, e.g. 127.6 → 128, 300 → 255, −4 → 0.
  auto byte = [](double v) { return std::uint32_t(std::lround(clamp01(v / 255.0) * 255.0)); };
  for (int y = 0; y < h_; ++y) {
    // Rows are reached through the stride, which can be wider than four bytes times the width.
    auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w_; ++x) {
      const Rgb& p = at(x, y);
      row[x] = 0xFF000000u | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
    }
  }
  // The pixels were written directly, so cairo has to be told its copy of the data changed.
  cairo_surface_mark_dirty(s.get());
  return s;
}

}  // namespace zvr::gen
