// The media control strings over the wave devices: segments of a WAV file
// played on the deterministic card (what it played is read back from its
// speaker file) and on PortAudio's null card, and the errors of bad strings.
#include "platform/wave/mci.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/wave/clocked_wave_backend.h"
#include "platform/wave/portaudio_wave_backend.h"
#include "platform/wave/wav_file.h"
#include "tests/platform/wave/null_sound_card.h"
#include "tests/support/program_folder.h"

namespace {

// The tests share one alias, "sound", which TearDown closes again, so a test that stops halfway
// leaves no open device to the next.
class MciTest : public orva::test::ProgramFolderTest {
 protected:
  void TearDown() override {
    // Closed while its backend is still in place. The result is ignored because a test that has
    // closed the alias itself gets MCIERR_INVALID_DEVICE_NAME here.
    mciSendStringW(L"close sound", nullptr, 0, nullptr);
    orva::wave::UseWaveBackend(nullptr);
    ProgramFolderTest::TearDown();
  }
  // Seven seconds at 8000 Hz, 16-bit mono; second i filled with the byte i + 1.
  std::filesystem::path WriteSeconds() {
    orva::wave::WavContent content;
    // 8000 samples of 2 bytes make 16000 bytes a second. Milliseconds 5000 to 6000 are thus second
    // 5, filled with the byte 6. No second uses 0, so silence is never counted as one of them.
    for (int second = 0; second < 7; ++second) content.pcm.insert(content.pcm.end(), 16000, uint8_t(second + 1));
    const auto path = Root() / "seconds.wav";
    EXPECT_TRUE(orva::wave::WriteWavFile(path, content));
    return path;
  }
  static MCIERROR Send(const std::wstring& command) { return mciSendStringW(command.c_str(), nullptr, 0, nullptr); }
  // Bytes of that value the speaker file holds so far.
  size_t Played(uint8_t value) const {
    orva::wave::WavContent content;
    std::string error;
    // A file that cannot be read yet counts as nothing played, so polling may begin before the
    // card has written it.
    if (!orva::wave::ReadWavFile(m_speaker, &content, &error)) return 0;
    return static_cast<size_t>(std::count(content.pcm.begin(), content.pcm.end(), value));
  }
  // The same once it holds `count` of them, or after a minute.
  size_t WaitForPlayed(uint8_t value, size_t count) const {
    size_t played = Played(value);
    // On a timeout the last count is returned, short as it is, and the caller's comparison fails
    // with that number.
    for (int i = 0; i < 60000 && played < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      played = Played(value);
    }
    return played;
  }

  // Empty unless the test gives its card a speaker file; Played reads from it.
  std::filesystem::path m_speaker;
};

TEST_F(MciTest, PlaysTheSegmentsItIsAskedFor) {
  m_speaker = Root() / "speaker.wav";
  orva::wave::ClockedWaveSettings settings;
  settings.playback = m_speaker;
  settings.tick = std::chrono::microseconds(1000);
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CClockedWaveBackend>(settings));
  const std::wstring path = WriteSeconds().wstring();
  ASSERT_EQ(Send(L"open \"" + path + L"\" alias sound type waveaudio"), 0u);
  // Starts as "x" so that the check after the play command can tell an emptied answer from one
  // left untouched.
  wchar_t answer[16] = L"x";
  ASSERT_EQ(mciSendStringW(L"play sound from 0 to 1000", answer, 16, nullptr), 0u);
  EXPECT_EQ(answer[0], L'\0');
  // One whole second is 16000 bytes of its value. Waiting for all of them before the stop keeps
  // the stop from cutting the segment short.
  EXPECT_EQ(WaitForPlayed(1, 16000), 16000u);
  ASSERT_EQ(Send(L"stop sound"), 0u);
  ASSERT_EQ(Send(L"play sound from 5000 to 6000"), 0u);
  EXPECT_EQ(WaitForPlayed(6, 16000), 16000u);
  ASSERT_EQ(Send(L"close sound"), 0u);
  // Seconds 1 and 6 were checked above; these are the ones between and after them, which a wrong
  // start or end would let through.
  for (uint8_t second : {2, 3, 4, 5, 7}) EXPECT_EQ(Played(second), 0u) << "nothing of second " << int(second);
  EXPECT_EQ(Send(L"play sound from 0 to 1000"), MCIERR_INVALID_DEVICE_NAME) << "closed";
}

TEST_F(MciTest, BadStringsChangeNothing) {
  orva::wave::ClockedWaveSettings settings;
  settings.tick = std::chrono::microseconds(1000);
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CClockedWaveBackend>(settings));
  const std::wstring path = WriteSeconds().wstring();
  const std::wstring missing = (Root() / "missing.wav").wstring();
  struct Case {
    std::wstring command;
    MCIERROR expected;
  };
  // The order matters, as the cases share one device: the first needs the alias closed, the fifth
  // opens it, and those up to the first "close sound" need it open. The file lasts 7000
  // milliseconds, so 99000 lies beyond its end, while 2000 to 1000 runs backwards. "SOUND"
  // collides with "sound" because aliases ignore case.
  const Case cases[] = {
      {L"play sound from 0 to 1000", MCIERR_INVALID_DEVICE_NAME},
      {L"open \"" + missing + L"\" alias sound type waveaudio", MCIERR_FILE_NOT_FOUND},
      {L"open \"" + path + L"\" alias sound", MCIERR_UNRECOGNIZED_COMMAND},
      {L"open \"" + path, MCIERR_UNRECOGNIZED_COMMAND},
      {L"open \"" + path + L"\" alias sound type waveaudio", 0},
      {L"open \"" + path + L"\" alias SOUND type waveaudio", MCIERR_DUPLICATE_ALIAS},
      {L"pause sound", MCIERR_UNRECOGNIZED_COMMAND},
      {L"play sound from zero to 1000", MCIERR_MISSING_PARAMETER},
      {L"play sound from 2000 to 1000", MCIERR_OUTOFRANGE},
      {L"play sound from 99000 to 99999", MCIERR_OUTOFRANGE},
      {L"play sound from", MCIERR_MISSING_PARAMETER},
      {L"", MCIERR_UNRECOGNIZED_COMMAND},
      {L"close sound", 0},
      {L"close sound", MCIERR_INVALID_DEVICE_NAME},
  };
  for (const auto& c : cases) EXPECT_EQ(Send(c.command), c.expected) << std::string(c.command.begin(), c.command.end());
  EXPECT_EQ(mciSendStringW(nullptr, nullptr, 0, nullptr), MCIERR_UNRECOGNIZED_COMMAND);
}

TEST_F(MciTest, PlaysOnPortAudio) {
  // HOME must point at the null card before the backend is made and the sound libraries look for
  // their settings.
  orva::test::UseNullSoundCard(Root() / "home-null-card");
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CPortAudioWaveBackend>());
  const std::wstring path = WriteSeconds().wstring();
  ASSERT_EQ(Send(L"open \"" + path + L"\" alias sound type waveaudio"), 0u);
  // Playback goes to /dev/null here, so just the return codes are checked, and the stop follows
  // without waiting for the segment's end.
  EXPECT_EQ(Send(L"play sound from 0 to 1000"), 0u);
  EXPECT_EQ(Send(L"stop sound"), 0u);
  EXPECT_EQ(Send(L"play sound from 5000 to 6000"), 0u);
  EXPECT_EQ(Send(L"close sound"), 0u);
}

}  // namespace
