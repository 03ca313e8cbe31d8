#pragma once

#include <string>

#include "app/module1.hpp"
#include "sounds/sound_player.hpp"

namespace zvr {

enum class SoundEffect { kPanel, kGate };

// Folder of the running program, without a trailing separator ("" for the root folder).
std::string ProgramFolder();

// The file of an effect inside the sound folder (normally ProgramFolder() + "/sound").
std::string SoundPath(const std::string& soundFolder, SoundEffect effect);

// Play the effect if its switch in the shared state is on.
void PlayPanelSound(const Module1& state, SoundPlayer& player, const std::string& soundFolder);
void PlayGateSound(const Module1& state, SoundPlayer& player, const std::string& soundFolder);

}  // namespace zvr
