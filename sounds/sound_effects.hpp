#pragma once

#include <string>

#include "core/program/module1.hpp"
#include "sounds/sound_player.hpp"

namespace zvr {

enum class SoundEffect { kPanel, kGate };

// The installed sounds: `sound` beside the program when it is there (a build tree), else
// `../share/zvr-browser/sound` from the program's folder, so an installed tree can move.
std::string SoundFolder();

// The file of an effect inside the sound folder (normally ProgramFolder() + "/sound").
std::string SoundPath(const std::string& sound_folder, SoundEffect effect);

// The effect's switch in the shared state.
inline bool SoundOn(const Module1& flags, SoundEffect effect) {
  return effect == SoundEffect::kPanel ? flags.PanelSoundOn : flags.GateSoundOn;
}

// Play the effect if its switch in the shared state is on.
void PlayPanelSound(const Module1& flags, SoundPlayer& player, const std::string& sound_folder);
void PlayGateSound(const Module1& flags, SoundPlayer& player, const std::string& sound_folder);

}  // namespace zvr
