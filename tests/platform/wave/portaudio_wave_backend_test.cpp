// PortAudio's devices on a machine whose default sound card is not there: the
// sound libraries' complaints stay off the teacher's terminal, and the missing
// device is logged once, however often a sound is asked for.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/wave/portaudio_wave_backend.h"
#include "platform/wave/wave_buffer_queue.h"
#include "platform/win/debug_output.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class PortAudioWaveBackendTest : public ProgramFolderTest {};

// In a process of its own, so that the sound libraries read this test's
// settings afresh. It ends with the number of lines logged about the output
// device, or 1 when a machine's own card answered as the default after all.
int OpenTheMissingOutputTwice(const std::filesystem::path& home) {
  std::filesystem::create_directories(home);
  std::ofstream(home / ".asoundrc") << "pcm.!default { type hw card 31 }\nctl.!default { type hw card 31 }\n";
  setenv("HOME", home.c_str(), 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  int logged = 0;
  SetDebugOutputSink([&](const std::string& text) {
    if (text.find("sound output") != std::string::npos) ++logged;
  });
  wave::CPortAudioWaveBackend backend;
  wave::CWaveBufferQueue queue([](WAVEHDR*) {});
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = 8000;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = 16000;
  const bool found = backend.OpenOutput(format, queue) != nullptr;
  backend.OpenOutput(format, queue);
  return found ? 1 : logged;
}

TEST_F(PortAudioWaveBackendTest, AMissingOutputDeviceIsLoggedOnceAndNothingReachesStandardError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path home = Root() / "home-without-card";
  EXPECT_EXIT(std::exit(OpenTheMissingOutputTwice(home)), ::testing::ExitedWithCode(1), ::testing::IsEmpty());
}

}  // namespace
}  // namespace orva::test
