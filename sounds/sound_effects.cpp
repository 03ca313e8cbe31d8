/*
 * Finds the sound folder and maps each effect to its file in it. An effect is played through the
 * player only when its switch in the shared flags is on.
 */
#include "sounds/sound_effects.hpp"

#include <glib.h>

#include "core/app/program_folder.hpp"

namespace zvr {

std::string SoundFolder() {
  const std::string program = ProgramFolder();
  const std::string beside = program + "/sound";
  if (g_file_test(beside.c_str(), G_FILE_TEST_IS_DIR)) return beside;
  return program + "/../share/zvr-browser/sound";
}

std::string SoundPath(const std::string& sound_folder, SoundEffect effect) {
  // The panel effect is s1.wav and the other effect s2.wav: with folder /x, kGate gives /x/s2.wav.
  return sound_folder + (effect == SoundEffect::kPanel ? "/s1.wav" : "/s2.wav");
}

void PlayPanelSound(const Module1& flags, SoundPlayer& player, const std::string& sound_folder) {
  if (flags.PanelSoundOn) player.Play(SoundPath(sound_folder, SoundEffect::kPanel));
}

void PlayGateSound(const Module1& flags, SoundPlayer& player, const std::string& sound_folder) {
  if (flags.GateSoundOn) player.Play(SoundPath(sound_folder, SoundEffect::kGate));
}

}  // namespace zvr
