/*
 * Encodes straight ARGB pixels as a single-frame GIF89a file. Pixels with alpha of 128 or more are
 * reduced by median cut to at most 255 colours, which follow a reserved transparent entry at index
 * 0. Every pixel is then mapped to its nearest entry, compressed with variable-width LZW, packed
 * into bytes low bit first and cut into 255-byte sub-blocks. The palette must be built before
 * indices are chosen, since its size fixes both the table bits and the LZW code size.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

#include "generator.hpp"

namespace zvr::gen {
namespace {

using Colour = std::array<int, 3>;

// Drops alpha and splits 0xAARRGGBB into red, green and blue.
Colour rgb_of(std::uint32_t p) { return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)}; }

// Median cut down to `limit` colours.
std::vector<Colour> make_palette(std::vector<Colour> colours, size_t limit) {
  // Sorting and then unique leaves each distinct colour once. If no more than limit remain, they
  // are returned as they are, and empty input gives an empty palette.
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  if (colours.size() <= limit) return colours;

  struct Range {
    size_t begin, end;
  };
  // Returns the widest channel range in the box and sets channel to that channel. On a tie the
  // lower channel index wins, and starting best at -1 means channel is always set.
  auto spread = [&](const Range& r, int& channel) {
    int best = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (size_t i = r.begin; i < r.end; ++i) {
        lo = std::min(lo, colours[i][c]);
        hi = std::max(hi, colours[i][c]);
      }
      if (hi - lo > best) best = hi - lo, channel = c;
    }
    return best;
  };
  std::vector<Range> boxes{{0, colours.size()}};
  while (boxes.size() < limit) {
    size_t pick = boxes.size();
    int pick_spread = 0, pick_channel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      int channel = 0;
      // Single-colour boxes count as spread 0, and only a strictly larger spread replaces the
      // pick, so the earliest of equally wide boxes is split.
      const int s = boxes[i].end - boxes[i].begin > 1 ? spread(boxes[i], channel) : 0;
      if (s > pick_spread) pick = i, pick_spread = s, pick_channel = channel;
    }
    // No box has two distinct values in any channel, so no split can help, and fewer than limit
    // colours result.
    if (pick == boxes.size()) break;
    const Range r = boxes[pick];
    // Sorting by the chosen channel, with the whole colour as tie-break, makes the split
    // deterministic.
    std::sort(colours.begin() + long(r.begin), colours.begin() + long(r.end),
              [c = pick_channel](const Colour& a, const Colour& b) {
                return a[size_t(c)] != b[size_t(c)] ? a[size_t(c)] < b[size_t(c)] : a < b;
              });
    // Splitting at the middle by count keeps both halves non-empty, because any box split here
    // holds at least two distinct colours.
    const size_t mid = (r.begin + r.end) / 2;
    boxes[pick] = {r.begin, mid};
    boxes.push_back({mid, r.end});
  }
  std::vector<Colour> palette;
  for (const Range& r : boxes) {
    Colour sum{0, 0, 0};
    for (size_t i = r.begin; i < r.end; ++i) {
      for (size_t c = 0; c < 3; ++c) sum[c] += colours[i][c];
    }
    const int n = int(r.end - r.begin);
    // Each box becomes its rounded mean; boxes are never empty, so n is at least 1.
    palette.push_back({(sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n});
  }
  return palette;
}

// Uses squared RGB distance; the first of equally near entries wins, and an empty palette yields
// 0.
size_t nearest(const std::vector<Colour>& palette, const Colour& c) {
  size_t best = 0;
  int best_d = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    int d = 0;
    for (size_t k = 0; k < 3; ++k) d += (palette[i][k] - c[k]) * (palette[i][k] - c[k]);
    if (d < best_d) best_d = d, best = i;
  }
  return best;
}

class BitPacker {
 public:
  // Codes are packed least significant bit first, above the bits still pending, and whole bytes
  // are emitted from the bottom. With codes of at most 12 bits and fewer than 8 pending, the
  // accumulator stays within 32 bits.
  void put(unsigned code, int bits) {
    acc_ |= std::uint32_t(code) << nbits_;
    nbits_ += bits;
    while (nbits_ >= 8) {
      bytes_.push_back(std::uint8_t(acc_ & 255));
      acc_ >>= 8;
      nbits_ -= 8;
    }
  }
  std::vector<std::uint8_t> finish() {
    // A partial last byte is emitted with its unused high bits set to zero.
    if (nbits_ > 0) bytes_.push_back(std::uint8_t(acc_ & 255));
    return std::move(bytes_);
  }

 private:
  std::uint32_t acc_ = 0;
  int nbits_ = 0;
  std::vector<std::uint8_t> bytes_;
};

// Variable-width LZW as GIF decoders expect it (no early change, restart when the table fills).
std::vector<std::uint8_t> lzw(const std::vector<std::uint8_t>& indices, int min_code_size) {
  const unsigned clear = 1u << min_code_size, end = clear + 1;
  // table[prefix][k] holds the code for the string made of prefix followed by index k, or -1 if
  // there is none yet.
  std::vector<std::array<std::int16_t, 256>> table(4096);
  auto reset = [&] {
    for (auto& t : table) t.fill(-1);
  };
  BitPacker out;
  int code_size = min_code_size + 1;
  unsigned last = end;  // the highest code in use
  reset();
  out.put(clear, code_size);
  // At least one index is needed, since the first becomes the starting prefix. Every index must be
  // below clear.
  unsigned prefix = indices.front();
  for (size_t i = 1; i < indices.size(); ++i) {
    const std::uint8_t k = indices[i];
    // While the extended string is already known, it keeps being extended.
    if (table[prefix][k] >= 0) {
      prefix = unsigned(table[prefix][k]);
      continue;
    }
    // Emits the longest known string, then gives prefix plus k the next free code.
    out.put(prefix, code_size);
    table[prefix][k] = std::int16_t(++last);
    // The width grows once a new code reaches 1 << code_size: with min_code_size 2, new codes
    // start at 6 in 3 bits, and the new code 8 moves output to 4 bits.
    if (last >= (1u << code_size)) ++code_size;
    // At the 12-bit limit, a clear code sent at the current width tells the decoder to reset as
    // well.
    if (last == 4095) {
      out.put(clear, code_size);
      reset();
      code_size = min_code_size + 1;
      last = end;
    }
    prefix = k;
  }
  out.put(prefix, code_size);
  out.put(end, code_size);
  return out.finish();
}

void put16(std::vector<std::uint8_t>& v, int x) {
  v.push_back(std::uint8_t(x & 255));
  v.push_back(std::uint8_t((x >> 8) & 255));
}

}  // namespace

void write_gif(const fs::path& path, int width, int height,
               const std::vector<std::uint32_t>& argb) {
  constexpr std::uint32_t kOpaque = 128;
  std::vector<Colour> opaque;
  for (std::uint32_t p : argb) {
    if ((p >> 24) >= kOpaque) opaque.push_back(rgb_of(p));
  }
  // Index 0 is the transparent colour.
  std::vector<Colour> palette{{0, 0, 0}};
  for (const Colour& c : make_palette(opaque, 255)) palette.push_back(c);
  int bits = 1;
  while ((1u << bits) < palette.size()) ++bits;
  // The table is padded to a power of two: transparent plus 5 colours is 6 entries, so bits is 3
  // and 8 entries are written.
  palette.resize(size_t(1) << bits, Colour{0, 0, 0});

  // Indices into real are offset by one to skip the transparent entry; alpha below 128 maps to
  // index 0.
  const std::vector<Colour> real(palette.begin() + 1, palette.end());
  std::vector<std::uint8_t> indices;
  for (std::uint32_t p : argb) {
    indices.push_back((p >> 24) >= kOpaque ? std::uint8_t(1 + nearest(real, rgb_of(p))) : 0);
  }

  std::vector<std::uint8_t> f{'G', 'I', 'F', '8', '9', 'a'};
  put16(f, width);
  put16(f, height);
  // The high bit says a global table follows; colour resolution and table size are both bits-1,
  // since the table holds 2 to the power of field+1 entries.
  f.push_back(std::uint8_t(0x80 | ((bits - 1) << 4) | (bits - 1)));  // global table, its size
  f.push_back(0);                                                    // background index
  f.push_back(0);                                                    // aspect ratio
  for (const Colour& c : palette) {
    for (int v : c) f.push_back(std::uint8_t(v));
  }
  // Graphic Control Extension: index 0 is transparent.
  f.insert(f.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00});
  // The image descriptor places one image at 0,0 covering the whole canvas, with no local table
  // and no interlacing.
  f.push_back(0x2C);
  put16(f, 0);
  put16(f, 0);
  put16(f, width);
  put16(f, height);
  f.push_back(0);
  // GIF LZW needs a minimum code size of at least 2, even for a two-entry table.
  const int min_code_size = std::max(2, bits);
  f.push_back(std::uint8_t(min_code_size));
  const std::vector<std::uint8_t> data = lzw(indices, min_code_size);
  // The compressed data goes out in sub-blocks of up to 255 bytes, each led by its length; a zero
  // byte ends them and 0x3B ends the file.
  for (size_t i = 0; i < data.size(); i += 255) {
    const size_t n = std::min<size_t>(255, data.size() - i);
    f.push_back(std::uint8_t(n));
    f.insert(f.end(), data.begin() + long(i), data.begin() + long(i + n));
  }
  f.push_back(0);
  f.push_back(0x3B);

  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
  // A failure to open or to write leaves the stream failed, which raises an exception naming the
  // path.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zvr::gen
