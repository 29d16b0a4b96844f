/*
 * Checks the recorder and mixer objects that CSonmeshLib creates and releases. The recorder tests
 * write blocks to a wave file, release the recorder and then read the file back, as raw header
 * bytes and through ReadWavFile. The mixer tests that need sound install a wave backend before
 * they create the mixer, and the fixture's TearDown clears it again. Change notices reach a
 * listener through the message queue, so a test that counts them has to dispatch messages itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "audioline/sonmesh/sonmesh_lib.h"
#include "platform/wave/clocked_wave_backend.h"
#include "platform/wave/portaudio_wave_backend.h"
#include "platform/wave/wav_file.h"
#include "platform/win/message_queue.h"
#include "tests/platform/wave/sound_server.h"
#include "tests/support/program_folder.h"

namespace {

using Sonmesh::CSonmeshLib;
using ::testing::HasSubstr;

// Copies through memcpy because a header field need not sit at an aligned address. There is no
// bounds check: at + 4 must not exceed the size of bytes.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecorderTest : public orva::test::ProgramFolderTest {};

TEST_F(RecorderTest, SizeFieldsFollowTheDataWritten) {
  struct Case {
    int blocks;
    uint32_t riffSize;
    uint32_t dataSize;
  };
  // The RIFF size counts what follows its own field, so it is the data size plus 36. Fifty blocks
  // of 320 bytes give 16000 bytes of data and a RIFF size of 16036; with no blocks the header
  // stands alone.
  for (const Case& c : {Case{0, 36, 0}, Case{50, 16036, 16000}}) {
    auto path = Root() / ("line" + std::to_string(c.blocks) + ".wav");
    Sonmesh::IZVLineRecorder* recorder = CSonmeshLib::CreateZVLineRecorder(path.wstring().c_str());
    ASSERT_TRUE(recorder->Open());
    for (int i = 0; i < c.blocks; ++i) {
      recorder->Write(ZVLineWin::ZVLineBuffer(320, static_cast<uint8_t>(i)));
    }
    // Nothing calls Close first, so the release itself has to leave a finished file for the reads
    // below.
    CSonmeshLib::ReleaseZVLineRecorder(recorder);
    auto bytes = FileBytes(path);
    // Fatal on mismatch, because Le32 below reads up to byte 43 unchecked. The header takes 44
    // bytes, so the longer case makes a file of 16044.
    ASSERT_EQ(bytes.size(), 44u + c.dataSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(bytes, 4), c.riffSize);
    EXPECT_EQ(Le32(bytes, 40), c.dataSize);
    orva::wave::WavContent content;
    std::string error;
    ASSERT_TRUE(orva::wave::ReadWavFile(path, &content, &error)) << error;
    EXPECT_EQ(content.format.rate, 8000u);
    EXPECT_EQ(content.format.bits, 16);
    EXPECT_EQ(content.format.channels, 1);
  }
}

TEST_F(RecorderTest, OpenFailsWhereNoFileCanBeCreated) {
  auto path = Root() / "missing-folder" / "line.wav";
  Sonmesh::IZVLineRecorder* recorder = CSonmeshLib::CreateZVLineRecorder(path.wstring().c_str());
  EXPECT_FALSE(recorder->Open());
  // A write after a failed Open has to be harmless, and Close still reports success although no
  // file was ever opened.
  recorder->Write(ZVLineWin::ZVLineBuffer(320, 1));
  EXPECT_TRUE(recorder->Close());
  CSonmeshLib::ReleaseZVLineRecorder(recorder);
  EXPECT_FALSE(std::filesystem::exists(path));
}

class CountingMixerListener : public Sonmesh::IZVLineMixerListener {
 public:
  void OnMixerControlChange() override { ++changes; }
  int changes = 0;
};

class MixerTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a backend installed by one test does not stay set for
  // the next.
  void TearDown() override { orva::wave::UseWaveBackend(nullptr); }
};

TEST_F(MixerTest, ControlsReadBackWhatWasSetAndTellTheListener) {
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CClockedWaveBackend>(orva::wave::ClockedWaveSettings{}));
  CountingMixerListener listener;
  Sonmesh::ISonmeshMixer* mixer = CSonmeshLib::CreateMixer(&listener);
  bool muted = true;
  unsigned volume = 0;
  ASSERT_TRUE(mixer->SetMute(true));
  ASSERT_TRUE(mixer->GetMute(&muted));
  EXPECT_TRUE(muted);
  ASSERT_TRUE(mixer->SetMicrophoneVolume(1234));
  ASSERT_TRUE(mixer->GetMicrophoneVolume(&volume));
  EXPECT_EQ(volume, 1234u);
  ASSERT_TRUE(mixer->SetSpeakerVolume(4321));
  ASSERT_TRUE(mixer->GetSpeakerVolume(&volume));
  EXPECT_EQ(volume, 4321u);
  // The range test below reads 65535 as the maximum on the same backend, so 70000 is refused. A
  // refused value must not count as a change either.
  EXPECT_FALSE(mixer->SetSpeakerVolume(70000));  // beyond the control's bounds
  EXPECT_EQ(listener.changes, 0);                // heard only from the message loop
  MSG msg;
  // PeekMessage does not wait, so the loop ends as soon as the queue is empty.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&msg);
  }
  // One change each for the mute, the microphone and the speakers; the refused volume and the
  // reads add none.
  EXPECT_EQ(listener.changes, 3);
  // Leaves a notice in the queue while the mixer goes away. The count staying at 3 shows that the
  // listener is not called after the release.
  mixer->SetMute(false);
  CSonmeshLib::ReleaseMixer(mixer);
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&msg);  // the change posted before the release goes nowhere
  }
  EXPECT_EQ(listener.changes, 3);
}

TEST_F(MixerTest, VolumeRangesAreReadOnceAndThenAnsweredFromTheCache) {
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CClockedWaveBackend>(orva::wave::ClockedWaveSettings{}));
  Sonmesh::ISonmeshMixer* mixer = CSonmeshLib::CreateMixer(nullptr);
  unsigned minimum = 9;
  unsigned maximum = 0;
  ASSERT_TRUE(mixer->GetMicrophoneVolumeRange(&minimum, &maximum));
  EXPECT_EQ(minimum, 0u);
  EXPECT_EQ(maximum, 65535u);
  unsigned cachedMinimum = 5;
  unsigned cachedMaximum = 1;  // non-zero: the cache answers
  ASSERT_TRUE(mixer->GetSpeakerVolumeRange(&cachedMinimum, &cachedMaximum));
  EXPECT_EQ(cachedMinimum, 0u);
  EXPECT_EQ(cachedMaximum, 65535u);
  CSonmeshLib::ReleaseMixer(mixer);
}

TEST_F(MixerTest, WithoutAMixerDeviceOperationsFailAndLeaveTheirOutputs) {
  // A default control device on a card that is not there, whatever the machine has.
  const std::filesystem::path home = orva::test::OwnTestFolder("no-mixer");
  std::filesystem::create_directories(home);
  // The temporary stream closes at the end of this statement, so the file is complete before ALSA
  // looks for it under HOME.
  std::ofstream(home / ".asoundrc") << "ctl.!default { type hw card 31 }\n";
  setenv("HOME", home.c_str(), 1);
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CPortAudioWaveBackend>());
  Sonmesh::ISonmeshMixer* mixer = CSonmeshLib::CreateMixer(nullptr);
  // A value that no successful step put there: if it is still 77 afterwards, the failed call left
  // its output alone.
  unsigned volume = 77;
  EXPECT_FALSE(mixer->GetSpeakerVolume(&volume));
  EXPECT_EQ(volume, 77u);
  EXPECT_FALSE(mixer->SetMute(true));
  unsigned minimum = 0;
  unsigned maximum = 0;
  EXPECT_FALSE(mixer->GetMicrophoneVolumeRange(&minimum, &maximum));
  CSonmeshLib::ReleaseMixer(mixer);
}

// Serves the mixer's notification window until the condition holds or ten seconds pass.
template <typename Condition>
bool ServeUntil(Condition done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  MSG msg;
  // The condition is tested before the clock, so one that already holds returns true at once, and
  // one that comes true during the last pause still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessage(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// On a sound card with a mixer of its own (the test's sound server behind ALSA), the controls are the card's: what
// is set here is what the card holds, and a change another program makes there is heard and read here.
TEST_F(MixerTest, OnASoundCardTheControlsAreTheCardsOwnBothWays) {
  const std::filesystem::path folder = orva::test::OwnTestFolder("card-mixer");
  orva::test::CPrivateSoundServer server(folder / "home");
  ASSERT_TRUE(server.Started()) << server.Output();
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CPortAudioWaveBackend>());
  CountingMixerListener listener;
  Sonmesh::ISonmeshMixer* mixer = CSonmeshLib::CreateMixer(&listener);
  unsigned minimum = 0;
  unsigned maximum = 0;
  ASSERT_TRUE(mixer->GetSpeakerVolumeRange(&minimum, &maximum));
  ASSERT_GT(maximum, minimum);

  // Integer division loses less than one step of the range, for example 65535 / 4 = 16383, which
  // still shows as 25%.
  ASSERT_TRUE(mixer->SetSpeakerVolume(maximum / 4));
  EXPECT_THAT(server.Control({"get-sink-volume", "@DEFAULT_SINK@"}), HasSubstr("25%"));
  ASSERT_TRUE(mixer->SetMicrophoneVolume(maximum / 2));
  EXPECT_THAT(server.Control({"get-source-volume", "@DEFAULT_SOURCE@"}), HasSubstr("50%"));
  ASSERT_TRUE(mixer->SetMute(true));
  EXPECT_THAT(server.Control({"get-source-mute", "@DEFAULT_SOURCE@"}), HasSubstr("yes"));
  bool muted = false;
  ASSERT_TRUE(mixer->GetMute(&muted));
  EXPECT_TRUE(muted);

  // No message has been dispatched in this test yet, so notices of its own three settings may
  // still be counted after this point. That is why the condition below also asks for the new
  // volume and not just for a higher count.
  const int heardBefore = listener.changes;
  server.Control({"set-sink-volume", "@DEFAULT_SINK@", "10%"});
  unsigned volume = 0;
  EXPECT_TRUE(ServeUntil([&] {
    // The casts come before the subtraction because an unsigned difference would wrap when the
    // volume is the smaller one. With a maximum of 65535 the target is 6553, and 6552 to 6554
    // pass.
    return listener.changes > heardBefore && mixer->GetSpeakerVolume(&volume) &&
           std::abs(static_cast<int>(volume) - static_cast<int>(maximum / 10)) <= 1;  // the server rounds
  })) << "heard " << listener.changes - heardBefore << " changes; the speakers read " << volume << " of " << maximum;
  CSonmeshLib::ReleaseMixer(mixer);
}

TEST_F(MixerTest, ReleasingAnObjectOfAnotherKindDoesNothing) {
  // Implements the interface without coming from CreateMixer, so ReleaseMixer has to tell its own
  // objects from others before it deletes.
  class ForeignMixer : public Sonmesh::ISonmeshMixer {
   public:
    bool GetMute(bool*) override { return true; }
    bool SetMute(bool) override { return true; }
    bool GetMicrophoneVolume(unsigned*) override { return true; }
    bool SetMicrophoneVolume(unsigned) override { return true; }
    bool GetMicrophoneVolumeRange(unsigned*, unsigned*) override { return true; }
    bool GetSpeakerVolume(unsigned*) override { return true; }
    bool SetSpeakerVolume(unsigned) override { return true; }
    bool GetSpeakerVolumeRange(unsigned*, unsigned*) override { return true; }
  } foreign;
  CSonmeshLib::ReleaseMixer(&foreign);  // a stack object: deleting it would crash
  EXPECT_TRUE(foreign.SetMute(false));
}

}  // namespace
