#include "sounds/sound_effects.hpp"

#include <glib.h>

#include <memory>

namespace zvr {

std::string ProgramFolder() {
  using OwnedChars = std::unique_ptr<gchar, decltype(&g_free)>;
  const OwnedChars program(g_file_read_link("/proc/self/exe", nullptr), g_free);
  if (!program) return ".";
  const OwnedChars folder(g_path_get_dirname(program.get()), g_free);
  const std::string result = folder.get();
  return result == "/" ? "" : result;
}

std::string SoundPath(const std::string& soundFolder, SoundEffect effect) {
  return soundFolder + (effect == SoundEffect::kPanel ? "/s1.wav" : "/s2.wav");
}

void PlayPanelSound(const Module1& state, SoundPlayer& player, const std::string& soundFolder) {
  if (state.PanelSoundOn) player.Play(SoundPath(soundFolder, SoundEffect::kPanel));
}

void PlayGateSound(const Module1& state, SoundPlayer& player, const std::string& soundFolder) {
  if (state.GateSoundOn) player.Play(SoundPath(soundFolder, SoundEffect::kGate));
}

}  // namespace zvr
