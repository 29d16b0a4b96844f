/*
 * Writes an ALSA configuration into the given folder and makes that folder this process's HOME, so
 * call it before anything in the process opens a sound device.
 */
#include "tests/platform/wave/null_sound_card.h"

#include <cstdlib>
#include <fstream>

namespace orva::test {

void UseNullSoundCard(const std::filesystem::path& home) {
  std::filesystem::create_directories(home);
  std::ofstream(home / ".asoundrc") << R"(pcm.!default {
  type asym
  playback.pcm { type file slave.pcm "null" file "/dev/null" format "raw" }
  capture.pcm { type file slave.pcm "null" file "/dev/null" infile "/dev/zero" format "raw" }
}
)";
  setenv("HOME", home.c_str(), 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
}

}  // namespace orva::test
