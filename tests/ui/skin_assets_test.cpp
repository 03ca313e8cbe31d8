// The committed skin pictures and sounds, checked for what the window layout relies on.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/glib/owned.hpp"
#include "support/core/temp_dir.hpp"
#include "support/test_paths.hpp"

namespace zvr::test {
namespace {

// A pixel colour with each channel 0–255; the defaulted equality lets EXPECT_EQ compare whole
// pixels.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

class Picture {
 public:
  // Loads from the source tree's assets/skin folder. A load error is only a non-fatal failure, so
  // callers check Loaded() with ASSERT_TRUE before reading pixels.
  explicit Picture(const std::string& name) {
    const std::string path = std::string(ZVR_TEST_SOURCE_DIR "/assets/skin/") + name;
    ErrorSlot error;
    pixbuf_ = Adopt(gdk_pixbuf_new_from_file(path.c_str(), error.Out()));
    if (error) ADD_FAILURE() << path << ": " << error.Message();
  }
  bool Loaded() const { return pixbuf_ != nullptr; }
  int Width() const { return gdk_pixbuf_get_width(pixbuf_.get()); }
  int Height() const { return gdk_pixbuf_get_height(pixbuf_.get()); }
  bool HasAlpha() const { return gdk_pixbuf_get_has_alpha(pixbuf_.get()); }
  // Finds the pixel by row stride and channel count. Pictures without alpha report full opacity
  // 255. Nothing checks bounds, so x and y must lie inside the picture.
  Rgba At(int x, int y) const {
    const guchar* p = gdk_pixbuf_read_pixels(pixbuf_.get()) +
                      y * gdk_pixbuf_get_rowstride(pixbuf_.get()) +
                      x * gdk_pixbuf_get_n_channels(pixbuf_.get());
    return {p[0], p[1], p[2], HasAlpha() ? p[3] : 255};
  }

 private:
  GObjectPtr<GdkPixbuf> pixbuf_;
};

struct Box {
  int x0, y0, x1, y1;  // inclusive window pixels
  // Both edges count, so the box {797, 17, 815, 31} spans 19 by 15 pixels.
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The close glyph's two diagonals on a 16×16 grid, rows 3 to 12; on row 3 the pixels at x=3 and
// x=12 are in it.
bool InCross(int x, int y) { return y >= 3 && y <= 12 && (x == y || x == 15 - y); }
// The minimize glyph: row 12, columns 3 to 12, the same span as the cross's bottom row.
bool InBar(int x, int y) { return y == 12 && x >= 3 && x <= 12; }

// A deliberately wide range counted as lit orange: strong red, middling green, little blue.
bool LitOrange(const Rgba& c) { return c.r >= 200 && c.g >= 60 && c.g <= 230 && c.b <= 140; }

TEST(SkinPictures, HaveTheSizesTheWindowLaysOut) {
  struct Case {
    const char* name;
    int width, height;
    bool opaque;
  };
  // Opaque pictures must carry no alpha channel; the others aren't required to have one.
  const Case cases[] = {
      {"banner.png", 1024, 104, true},
      {"highlight_back.png", 291, 104, true},
      {"highlight_forward.png", 291, 104, true},
      {"highlight_refresh.png", 291, 104, true},
      {"highlight_print.png", 291, 104, true},
      {"highlight_about.png", 291, 104, true},
      {"close_gray.png", 16, 16, false},
      {"close_yellow.png", 16, 16, false},
      {"minimize_gray.png", 16, 16, false},
      {"minimize_yellow.png", 16, 16, false},
      {"speaker.png", 16, 16, false},
      {"speaker_waves.png", 16, 16, false},
      {"hotspot.png", 2, 2, false},
      {"icon.png", 32, 32, false},
      {"emblem.gif", 48, 48, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture p(c.name);
    ASSERT_TRUE(p.Loaded());
    EXPECT_EQ(p.Width(), c.width);
    EXPECT_EQ(p.Height(), c.height);
    if (c.opaque) {
      EXPECT_FALSE(p.HasAlpha());
    }
  }
}

// Each glyph pixel must be exactly its colour at full opacity, and every other pixel must be fully
// transparent.
TEST(SkinPictures, WindowButtonGlyphsArePixelExactOnTransparency) {
  const Rgba gray{192, 192, 192, 255}, yellow{255, 255, 0, 255};
  struct Case {
    const char* name;
    bool (*shape)(int, int);
    Rgba colour;
  };
  const Case cases[] = {{"close_gray.png", InCross, gray},
                        {"close_yellow.png", InCross, yellow},
                        {"minimize_gray.png", InBar, gray},
                        {"minimize_yellow.png", InBar, yellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture p(c.name);
    ASSERT_TRUE(p.Loaded());
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
        if (c.shape(x, y)) {
          EXPECT_EQ(p.At(x, y), c.colour);
        } else {
          EXPECT_EQ(p.At(x, y).a, 0);
        }
      }
    }
  }
}

TEST(SkinPictures, HighlightsChangeTheBannerOnlyInsideTheirChevron) {
  // Each highlight is a 291-pixel-wide slice of the 1024-wide banner starting at this column, so
  // highlight x maps to banner x + 733.
  constexpr int kPanelX = 733;
  struct Case {
    const char* name;
    Box box;
  };
  const Case cases[] = {{"highlight_back.png", {797, 17, 815, 31}},
                        {"highlight_forward.png", {813, 10, 831, 23}},
                        {"highlight_refresh.png", {890, 8, 908, 19}},
                        {"highlight_print.png", {941, 32, 956, 51}},
                        {"highlight_about.png", {952, 52, 967, 69}}};
  const Picture banner("banner.png");
  ASSERT_TRUE(banner.Loaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture lit(c.name);
    ASSERT_TRUE(lit.Loaded());
    int outside_differences = 0, newly_orange = 0, banner_orange = 0;
    for (int y = 0; y < lit.Height(); ++y) {
      for (int x = 0; x < lit.Width(); ++x) {
        const Rgba l = lit.At(x, y), b = banner.At(x + kPanelX, y);
        // Outside the chevron's box the highlight must match the banner exactly.
        if (!c.box.Contains(x + kPanelX, y)) {
          outside_differences += l == b ? 0 : 1;
          continue;
        }
        newly_orange += LitOrange(l) && l != b ? 1 : 0;
        banner_orange += LitOrange(b) ? 1 : 0;
      }
    }
    // For the back chevron, 19 × 15 = 285 pixels, so at least 71 of them must turn orange.
    const int area = (c.box.x1 - c.box.x0 + 1) * (c.box.y1 - c.box.y0 + 1);
    EXPECT_EQ(outside_differences, 0);
    EXPECT_GE(newly_orange, area / 4) << "the chevron should light up most of its box";
    EXPECT_EQ(banner_orange, 0) << "the unlit chevron must not look lit";
  }
}

TEST(SkinPictures, BannerStaysDarkUnderTextsAndWindowButtons) {
  // Regions behind texts and window buttons, in banner pixels; the last covers the top-right
  // corner from x=952 to 1023.
  const Box calm[] = {{248, 8, 545, 20}, {576, 8, 700, 37}, {16, 77, 316, 97}, {952, 0, 1023, 15}};
  const Picture banner("banner.png");
  ASSERT_TRUE(banner.Loaded());
  for (const Box& b : calm) {
    int brightest = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
      for (int x = b.x0; x <= b.x1; ++x) {
        const Rgba c = banner.At(x, y);
        // Weighted brightness with weights 30/59/11 per hundred. White gives 255, so the limit of
        // 64 is about a quarter of full brightness.
        brightest = std::max(brightest, (c.r * 30 + c.g * 59 + c.b * 11) / 100);
      }
    }
    EXPECT_LT(brightest, 64) << "box at " << b.x0 << "," << b.y0;
  }
}

TEST(SkinPictures, SpeakerWavesPictureCoversTheSpeaker) {
  const Picture speaker("speaker.png"), waves("speaker_waves.png");
  ASSERT_TRUE(speaker.Loaded() && waves.Loaded());
  int speaker_opaque = 0, waves_opaque = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Rgba s = speaker.At(x, y), w = waves.At(x, y);
      // Every visible speaker pixel must be plain gray and fully opaque in the waves picture too.
      // The waves must then add at least 9 more opaque pixels.
      if (s.a > 0) {
        ++speaker_opaque;
        EXPECT_EQ(w.a, 255) << "pixel " << x << "," << y;
        EXPECT_EQ(s, (Rgba{192, 192, 192, 255}));
      }
      waves_opaque += w.a > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(speaker_opaque, 20);
  EXPECT_GT(waves_opaque, speaker_opaque + 8) << "the waves are missing";
}

TEST(SkinPictures, TransparencyOfHotspotIconAndEmblem) {
  const Picture hotspot("hotspot.png");
  ASSERT_TRUE(hotspot.Loaded());
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(hotspot.At(x, y).a, 0);
  }

  const Picture icon("icon.png");
  ASSERT_TRUE(icon.Loaded());
  // The icon's corners must be clear and its centre solid.
  EXPECT_EQ(icon.At(0, 0).a, 0);
  EXPECT_EQ(icon.At(31, 31).a, 0);
  EXPECT_EQ(icon.At(16, 16).a, 255);

  const Picture emblem("emblem.gif");
  ASSERT_TRUE(emblem.Loaded());
  // GIF transparency must come through as an alpha channel; otherwise every pixel reads 255 and
  // the clear count fails.
  ASSERT_TRUE(emblem.HasAlpha());
  int clear = 0, solid = 0;
  for (int y = 0; y < emblem.Height(); ++y) {
    for (int x = 0; x < emblem.Width(); ++x) {
      const int a = emblem.At(x, y).a;
      clear += a == 0 ? 1 : 0;
      solid += a == 255 ? 1 : 0;
    }
  }
  EXPECT_GT(clear, 200);
  EXPECT_GT(solid, 400);
}

// Fields read from the fmt chunk; samples come from the data chunk as signed 16-bit values.
struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// Reads 1–4 bytes least significant first, building from the last byte down. Bytes 0x10, 0x27 give
// 0x2710 = 10000.
std::uint32_t LittleEndian(const std::vector<unsigned char>& d, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + size_t(i)];
  return v;
}

// Checks the RIFF/WAVE header and total size, then walks the chunks. It takes the format fields
// from "fmt " and the samples from "data". On a bad header it returns an all-zero Wav, so the
// caller's checks fail.
Wav ReadWav(const std::string& name) {
  const std::string bytes = ReadFile(std::string(ZVR_TEST_SOURCE_DIR "/assets/sound/") + name);
  const std::vector<unsigned char> d(bytes.begin(), bytes.end());
  Wav w;
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
      std::string(d.begin() + 8, d.begin() + 12) != "WAVE") {
    ADD_FAILURE() << name << " is not a RIFF/WAVE file";
    return w;
  }
  // The RIFF size counts everything after the 8-byte RIFF header.
  EXPECT_EQ(LittleEndian(d, 4, 4) + 8, d.size()) << "RIFF size";
  for (size_t at = 12; at + 8 <= d.size();) {
    const std::string id(d.begin() + long(at), d.begin() + long(at + 4));
    const size_t size = LittleEndian(d, at + 4, 4);
    // A chunk whose stated size runs past the end stops the walk instead of reading out of range.
    if (at + 8 + size > d.size()) {
      ADD_FAILURE() << name << ": chunk " << id << " runs past the end";
      break;
    }
    if (id == "fmt ") {
      w.format = int(LittleEndian(d, at + 8, 2));
      w.channels = int(LittleEndian(d, at + 10, 2));
      w.rate = int(LittleEndian(d, at + 12, 4));
      // Offsets are from the chunk start: the 8-byte header, then format at body offset 0,
      // channels at 2, rate at 4 and bits at 14.
      w.bits = int(LittleEndian(d, at + 22, 2));
    } else if (id == "data") {
      // An odd trailing byte in the data chunk is ignored.
      for (size_t i = 0; i + 1 < size; i += 2) {
        w.samples.push_back(std::int16_t(LittleEndian(d, at + 8 + i, 2)));
      }
    }
    // Chunks are padded to an even length, so a 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(PanelSounds, ArePcmClipsOfTheirLengthThatSoundAtOnce) {
  struct Case {
    const char* name;
    double min_seconds, max_seconds;
  };
  const Case cases[] = {{"s1.wav", 0.15, 0.25}, {"s2.wav", 1.5, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Wav w = ReadWav(c.name);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    ASSERT_TRUE(w.channels == 1 || w.channels == 2);
    ASSERT_FALSE(w.samples.empty());
    // Samples are interleaved, so 17640 stereo samples at 44100 Hz make 0.2 s.
    const double seconds = double(w.samples.size()) / w.channels / w.rate;
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);

    size_t first_sound = w.samples.size();
    int peak = 0;
    for (size_t i = 0; i < w.samples.size(); ++i) {
      const int v = std::abs(int(w.samples[i]));
      // The first sample above 327 in magnitude marks where sound starts; 0.002 s at 44100 Hz
      // allows about 88 frames of lead-in.
      if (v > 327 && first_sound == w.samples.size()) first_sound = i;
      peak = std::max(peak, v);
    }
    EXPECT_LE(double(first_sound) / w.channels / w.rate, 0.002) << "silence before the sound";
    // The peak must exceed half of 16-bit full scale yet stay below 32000, or it counts as
    // clipped.
    EXPECT_GT(peak, 16384) << "too quiet";
    EXPECT_LT(peak, 32000) << "clipped";
  }
}

}  // namespace
}  // namespace zvr::test
