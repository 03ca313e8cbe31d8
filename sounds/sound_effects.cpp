#include "sounds/sound_effects.hpp"

#include "core/glib/owned.hpp"

namespace zvr {

std::string ProgramFolder() {
  const OwnedChars program(g_file_read_link("/proc/self/exe", nullptr));
  if (!program) return ".";
  const std::string folder = TakeString(g_path_get_dirname(program.get()));
  return folder == "/" ? "" : folder;
}

std::string SoundPath(const std::string& sound_folder, SoundEffect effect) {
  return sound_folder + (effect == SoundEffect::kPanel ? "/s1.wav" : "/s2.wav");
}

void PlayPanelSound(const Module1& flags, SoundPlayer& player, const std::string& sound_folder) {
  if (flags.PanelSoundOn) player.Play(SoundPath(sound_folder, SoundEffect::kPanel));
}

void PlayGateSound(const Module1& flags, SoundPlayer& player, const std::string& sound_folder) {
  if (flags.GateSoundOn) player.Play(SoundPath(sound_folder, SoundEffect::kGate));
}

}  // namespace zvr
