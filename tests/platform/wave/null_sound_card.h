// A private HOME whose ALSA default is a null sound card (capture reads zeros,
// playback goes nowhere), so PortAudio finds default devices on a machine
// without one. They run faster than real time.
#pragma once

#include <filesystem>

namespace orva::test {

void UseNullSoundCard(const std::filesystem::path& home);

}  // namespace orva::test
