/*
 * Synthesises the two interface sounds as mono 44.1 kHz sample buffers and saves each as a 16-bit
 * PCM WAV file. Each sound is built by adding layers into a zero-filled Signal: decaying sine
 * partials, band-passed noise bursts and oscillator loops written inline, with noise drawn from an
 * Rng whose seed is fixed. Every sound then passes through its fades and normalise, which scales
 * the largest sample to kPeak, before write_wav quantises it and packs the header and samples into
 * one buffer.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "generator.hpp"

namespace zvr::gen {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPeak = 0.70795;  // -3 dBFS

using Signal = std::vector<double>;

double seconds(size_t i) { return double(i) / kRate; }

// Chamberlin state-variable filter; stays stable well below a sixth of the rate.
class BandPass {
 public:
  double step(double in, double freq, double damping) {
    // The cutoff is capped at a seventh of the rate (6300 Hz) to keep the filter stable; e.g. 900
    // Hz gives f = 2·sin(π·900/44100) ≈ 0.128. The filter state carries over between calls, so
    // each stream needs its own instance.
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(freq, kRate / 7.0) / kRate);
    low_ += f * band_;
    const double high = in - low_ - damping * band_;
    band_ += f * high;
    return band_;
  }
  // The low-pass output of the latest step; it is only meaningful after step has been called for
  // the current sample.
  double low() const { return low_; }

 private:
  double low_ = 0, band_ = 0;
};

// A decaying partial starting at `start`.
void add_mode(Signal& s, double start, double freq, double decay, double amp) {
  // Phase is accumulated from the first sample at start, so every partial begins at zero phase;
  // the amplitude falls to 1/e after decay seconds and runs to the end of the buffer.
  double phase = 0;
  for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
    const double t = seconds(i) - start;
    s[i] += amp * std::exp(-t / decay) * std::sin(phase);
    phase += kTwoPi * freq / kRate;
  }
}

void add_noise_burst(Signal& s, Rng& rng, double start, double decay, double amp, double freq) {
  BandPass bp;
  for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
    const double t = seconds(i) - start;
    // Stopping after eight time constants leaves the envelope at exp(−8) ≈ 0.03% of amp. Because
    // the Rng is shared, each burst's noise depends on how many values earlier calls drew.
    if (t > decay * 8) break;
    const double n = rng.uniform() * 2 - 1;
    s[i] += amp * std::exp(-t / decay) * bp.step(n, freq, 0.6);
  }
}

void normalise(Signal& s) {
  // The signal must hold at least one nonzero sample for the scale factor to be finite.
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  for (double& v : s) v *= kPeak / peak;
}

// A quarter-millisecond ramp keeps the first sample from popping.
void fade_in(Signal& s) {
  // 0.00025 × 44100 truncates to 11 samples, which get gains 1/12 through 11/12.
  const size_t n = size_t(0.00025 * kRate);
  for (size_t i = 0; i < n && i < s.size(); ++i) s[i] *= double(i + 1) / double(n + 1);
}

void fade_out(Signal& s, double length) {
  const size_t n = size_t(length * kRate);
  // i counts back from the last sample, so the last sample gets 0 and the raised-cosine gain
  // climbs to nearly 1 at n samples from the end; 0.02 s gives 882 samples.
  for (size_t i = 0; i < n && i < s.size(); ++i) {
    const double k = double(i) / double(n);
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * k);
  }
}

// The chevron engaging: a click, a short servo buzz, then the lock's clunk and ring.
Signal chevron_lock() {
  // 0.21 s gives 9261 samples.
  Signal s(size_t(0.21 * kRate), 0.0);
  Rng rng(0xC11C);

  // Click, sounding from the first sample.
  add_noise_burst(s, rng, 0.0, 0.0025, 2.2, 5200.0);
  add_mode(s, 0.0, 2650.0, 0.006, 0.45);

  // Servo buzz, pitch rising as the chevron slides.
  {
    BandPass lp;
    double phase = 0;
    // Covers samples 176 to 3174, from 4 ms to 72 ms.
    for (size_t i = size_t(0.004 * kRate); i < size_t(0.072 * kRate); ++i) {
      const double t = seconds(i) - 0.004;
      const double freq = 95.0 + 700.0 * t;
      // The phase is kept in cycles here, not radians, so its fractional part makes the sawtooth
      // directly.
      phase += freq / kRate;
      const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
      // A 12 ms rise multiplied by a 10 ms fall that reaches zero at t = 0.068 s, where the loop
      // ends.
      const double env = std::min(1.0, t / 0.012) * std::min(1.0, (0.068 - t) / 0.01);
      // Only the filter's low-pass output is used, giving the sawtooth softened above about 900
      // Hz.
      lp.step(saw, 900.0, 0.9);
      s[i] += 0.28 * env * lp.low();
    }
  }

  // The lock: a falling thump under metallic modes.
  constexpr double kLock = 0.075;
  {
    double phase = 0;
    for (size_t i = size_t(kLock * kRate); i < s.size(); ++i) {
      const double t = seconds(i) - kLock;
      // The thump starts at 150 Hz and slides down toward 60 Hz with a 20 ms time constant, while
      // its 0.8 ms attack ramp avoids a step at the lock.
      const double freq = 60.0 + 90.0 * std::exp(-t / 0.02);
      phase += kTwoPi * freq / kRate;
      s[i] += 0.85 * std::exp(-t / 0.035) * std::min(1.0, t / 0.0008) * std::sin(phase);
    }
  }
  add_noise_burst(s, rng, kLock, 0.004, 1.6, 3000.0);
  // The higher modes decay faster, so the ring darkens as it fades.
  add_mode(s, kLock, 1240.0, 0.060, 0.22);
  add_mode(s, kLock, 1873.0, 0.045, 0.18);
  add_mode(s, kLock, 2931.0, 0.030, 0.14);
  add_mode(s, kLock, 4410.0, 0.020, 0.10);
  // Electronic confirmation.
  add_mode(s, kLock + 0.004, 880.0, 0.05, 0.12);
  add_mode(s, kLock + 0.004, 1320.0, 0.04, 0.08);

  // The fades come before normalise so that the final peak is exactly kPeak whatever the fades
  // removed.
  fade_in(s);
  fade_out(s, 0.02);
  normalise(s);
  return s;
}

// The gate waking: a hum and a whoosh rising together, a surge, then the settle.
Signal gate_activation() {
  constexpr double kLength = 2.2, kSurge = 1.35;
  // 2.2 s gives 97020 samples, with the surge at 1.35 s.
  Signal s(size_t(kLength * kRate), 0.0);
  Rng rng(0x6A7E5);
  BandPass whoosh, surge_filter;
  double hum_phase = 0, tone_phase = 0, beat_phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i);
    // rise climbs from 0 to 1 up to the surge and then stays at 1, while after counts the seconds
    // since the surge.
    const double rise = std::min(1.0, t / kSurge);
    const double after = std::max(0.0, t - kSurge);
    const bool settling = t > kSurge;

    // Hum: its pitch climbs, overshoots at the surge and rings down to rest.
    const double wobble =
        settling ? 6.0 * std::exp(-after / 0.18) * std::sin(kTwoPi * 7.0 * after) : 0;
    // Before the surge the pitch climbs from 44 Hz to 44 + 18 = 62 Hz, so it meets the settled 62
    // Hz without a jump; after the surge it adds a 7 Hz wobble of up to ±6 Hz that dies away.
    const double hum_freq = (settling ? 62.0 : 44.0 + 18.0 * rise * rise) + wobble;
    hum_phase += kTwoPi * hum_freq / kRate;
    const double hum = 0.5 * std::sin(hum_phase) + 0.3 * std::sin(2 * hum_phase) +
                       0.18 * std::sin(3 * hum_phase) + 0.08 * std::sin(5 * hum_phase);
    // Both branches give 1.0 at the surge; afterwards the level sinks toward 0.55.
    const double hum_env =
        settling ? 0.55 + 0.45 * std::exp(-after / 0.12) : 0.18 + 0.82 * std::pow(rise, 1.5);

    // Whoosh: noise through a band sweeping upwards, narrowing as it climbs.
    const double n = rng.uniform() * 2 - 1;
    // An exponential sweep from 180 Hz to 3200 Hz; at rise = 0.5 it is 180·√(3200/180) ≈ 759 Hz,
    // while damping falls from 1.1 to 0.3 to narrow the band.
    const double sweep = 180.0 * std::pow(3200.0 / 180.0, rise);
    const double w = whoosh.step(n, sweep, 1.1 - 0.8 * rise);
    const double whoosh_env = settling ? std::exp(-after / 0.09) : std::pow(rise, 2.2);

    // Surge: a broad burst whose brightness falls away.
    const double surge_env = settling ? std::min(1.0, after / 0.015) * std::exp(-after / 0.22) : 0;
    // The surge filter runs from the first sample on the same noise value as the whoosh, so its
    // state is already settled when surge_env opens after the surge.
    const double surge = surge_filter.step(n, 300.0 + 3500.0 * std::exp(-after / 0.15), 1.2);

    // Resonant tone: two slightly detuned partials beating, climbing into a fifth above.
    const double tone_freq = settling ? 330.0 : 220.0 * (1.0 + 0.5 * std::pow(rise, 3.0));
    tone_phase += kTwoPi * tone_freq / kRate;
    beat_phase += kTwoPi * (tone_freq * 1.006) / kRate;
    const double tone =
        std::sin(tone_phase) + 0.7 * std::sin(beat_phase) + 0.25 * std::sin(2.0 * tone_phase);
    // Both branches give 1.0 at the surge; afterwards a slow and a fast decay share the level 0.6
    // to 0.4.
    const double tone_env = settling ? 0.6 * std::exp(-after / 0.45) + 0.4 * std::exp(-after / 0.08)
                                     : smoothstep(0.25, kSurge, t);

    // After the surge everything except the surge itself decays with a 0.5 s time constant.
    const double tail = settling ? std::exp(-after / 0.5) : 1.0;
    s[i] = tail * (0.45 * hum_env * hum + 0.9 * whoosh_env * w + 0.35 * tone_env * tone) +
           0.8 * surge_env * surge;
  }
  fade_out(s, 0.15);
  normalise(s);
  return s;
}

void put(std::vector<std::uint8_t>& v, std::uint32_t x, int bytes) {
  // Writes the low byte first, as RIFF fields are little-endian.
  for (int i = 0; i < bytes; ++i) v.push_back(std::uint8_t((x >> (8 * i)) & 255));
}

void write_wav(const fs::path& path, const Signal& s) {
  constexpr std::uint32_t kChannels = 1, kBits = 16;
  // Two bytes per mono sample, e.g. 9261 samples give 18522 bytes; the RIFF size field adds the 36
  // header bytes that follow it.
  const auto data_size = std::uint32_t(s.size() * 2);
  std::vector<std::uint8_t> f;
  f.insert(f.end(), {'R', 'I', 'F', 'F'});
  put(f, 36 + data_size, 4);
  f.insert(f.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(f, 16, 4);
  put(f, 1, 2);  // PCM
  put(f, kChannels, 2);
  put(f, kRate, 4);
  put(f, kRate * kChannels * kBits / 8, 4);
  put(f, kChannels * kBits / 8, 2);
  put(f, kBits, 2);
  f.insert(f.end(), {'d', 'a', 't', 'a'});
  put(f, data_size, 4);
  for (double v : s) {
    // Clamping guards the 16-bit range; after normalise the peak maps to 0.70795 × 32767 ≈ 23197.
    const long q = std::clamp(std::lround(v * 32767.0), -32768L, 32767L);
    // Casting through int16_t then uint16_t keeps the two's-complement bit pattern for negative
    // samples.
    put(f, std::uint32_t(std::uint16_t(std::int16_t(q))), 2);
  }
  // The whole file is written in one call, and a failure to open or write throws.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void write_sounds(const fs::path& sound_dir) {
  // sound_dir must already exist; write_wav does not create folders.
  write_wav(sound_dir / "s1.wav", chevron_lock());
  write_wav(sound_dir / "s2.wav", gate_activation());
}

}  // namespace zvr::gen
