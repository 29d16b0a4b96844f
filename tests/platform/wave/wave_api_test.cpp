/*
 * Drives the wave calls from open to close on two backends: a clocked card that reads its capture
 * from a WAV file and writes its playback to another, and PortAudio on a null card. Finished
 * buffers come back through a callback into a log that the test thread waits on, or are polled by
 * their done flag. Blocks are filled with numbered bytes, so that order, gaps and losses show in
 * the data. Each test installs its backend before opening a device, and the fixture removes it at
 * the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/wave/clocked_wave_backend.h"
#include "platform/wave/portaudio_wave_backend.h"
#include "platform/wave/wave_api.h"
#include "tests/platform/wave/null_sound_card.h"
#include "tests/support/program_folder.h"

namespace {

using orva::wave::ClockedWaveSettings;

WAVEFORMATEX LineFormat() {
  WAVEFORMATEX format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = 8000;
  format.wBitsPerSample = 16;
  // One channel of 2 bytes gives 2 bytes a frame, and 8000 frames a second give 16000 bytes. The
  // open calls refuse a format whose fields disagree.
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = 16000;
  return format;
}

// One buffer and its header, shaped for the wave calls.
struct Buffer {
  explicit Buffer(size_t bytes, char fill = 0) : data(bytes, fill) {
    header.lpData = data.data();
    header.dwBufferLength = static_cast<DWORD>(bytes);
  }
  // A copy's header would still point into the first object's data, so copying is ruled out.
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  std::vector<char> data;
  WAVEHDR header;
};

// Collects finished buffers as the device's callback reports them.
struct DoneLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<UINT, std::vector<char>>> done;

  // One body serves both directions, as just the handle's type differs. The instance value carries
  // the log, which must therefore outlive the open device.
  template <typename Handle>
  static void Callback(Handle, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR) {
    auto* log = reinterpret_cast<DoneLog*>(instance);
    auto* header = reinterpret_cast<WAVEHDR*>(param1);
    std::lock_guard lock(log->mutex);
    // The bytes are copied at once because a test may hand the same buffer back to the device and
    // have it overwritten.
    log->done.emplace_back(message, std::vector<char>(header->lpData, header->lpData + header->dwBytesRecorded));
    log->changed.notify_all();
  }
  MMRESULT Open(HWAVEIN* device) {
    WAVEFORMATEX format = LineFormat();
    return waveInOpen(device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Callback<HWAVEIN>),
                      reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  }
  MMRESULT Open(HWAVEOUT* device) {
    WAVEFORMATEX format = LineFormat();
    return waveOutOpen(device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&Callback<HWAVEOUT>),
                       reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
  }
  // The count is the total since the log was made, not since the last wait, so loops ask for i +
  // 1. False after 60 seconds.
  bool WaitFor(size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(60), [&] { return done.size() >= count; });
  }
};

class WaveApiTest : public orva::test::ProgramFolderTest {
 protected:
  void TearDown() override {
    orva::wave::UseWaveBackend(nullptr);
    ProgramFolderTest::TearDown();
  }
  // Whatever tick the caller's settings hold is replaced here.
  void UseClocked(ClockedWaveSettings settings) {
    settings.tick = std::chrono::microseconds(1000);
    orva::wave::UseWaveBackend(std::make_unique<orva::wave::CClockedWaveBackend>(settings));
  }
  // Blocks of 320 bytes, block i filled with the byte i + 1.
  std::filesystem::path WriteNumberedCapture(size_t blocks) {
    orva::wave::WavContent content;
    for (size_t i = 0; i < blocks; ++i) {
      // Numbering from 1 leaves 0 to silence. The byte wraps after 255 blocks, so keep to fewer
      // for the blocks to stay distinct.
      content.pcm.insert(content.pcm.end(), 320, static_cast<uint8_t>(i + 1));
    }
    auto path = Root() / "numbered.wav";
    orva::wave::WriteWavFile(path, content);
    return path;
  }
  static orva::wave::WavContent Played(const std::filesystem::path& path) {
    orva::wave::WavContent played;
    std::string error;
    // A failed read is reported but does not end the test, which goes on with whatever was read.
    EXPECT_TRUE(orva::wave::ReadWavFile(path, &played, &error)) << error;
    return played;
  }
  // A program late with its next buffer, well beyond a tick.
  static void BeLate() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }
};

TEST_F(WaveApiTest, OpenRefusesWhatIsNotUsablePcm) {
  UseClocked({});
  struct Case {
    const char* name;
    void (*spoil)(WAVEFORMATEX&);
    MMRESULT expected;
  };
  // Every case changes one field of an otherwise good format: a block align of 4, for instance,
  // where one 16-bit channel needs 2.
  const Case cases[] = {
      {"not PCM", [](WAVEFORMATEX& f) { f.wFormatTag = 3; }, WAVERR_BADFORMAT},
      {"24 bits", [](WAVEFORMATEX& f) { f.wBitsPerSample = 24; }, WAVERR_BADFORMAT},
      {"block align off", [](WAVEFORMATEX& f) { f.nBlockAlign = 4; }, WAVERR_BADFORMAT},
      {"bytes per second off", [](WAVEFORMATEX& f) { f.nAvgBytesPerSec = 8000; }, WAVERR_BADFORMAT},
  };
  for (const Case& c : cases) {
    WAVEFORMATEX format = LineFormat();
    c.spoil(format);
    HWAVEIN device = nullptr;
    EXPECT_EQ(waveInOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), c.expected) << c.name;
  }
  // With a good format again, the device number alone is the reason for the refusal.
  WAVEFORMATEX format = LineFormat();
  HWAVEIN device = nullptr;
  EXPECT_EQ(waveInOpen(&device, 7, &format, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
  // The address of a local was never handed out as a device, so it must be recognised as no
  // handle.
  EXPECT_EQ(waveInStart(reinterpret_cast<HWAVEIN>(&format)), MMSYSERR_INVALHANDLE);
}

TEST_F(WaveApiTest, CaptureFillsBuffersInOrderFromTheFileAndResetReturnsTheRest) {
  std::vector<char> pcm(640 * 3);
  for (size_t i = 0; i < pcm.size(); ++i) {
    // Bytes 0 to 639 become 1, 640 to 1279 become 2 and 1280 to 1919 become 3: one value for each
    // of the first three buffers.
    pcm[i] = static_cast<char>(i / 640 + 1);
  }
  {
    auto header = orva::wave::MakeWavHeader({}, static_cast<uint32_t>(pcm.size()));
    std::ofstream out(Root() / "in.wav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
  }
  UseClocked({Root() / "in.wav", {}, 0.0});
  DoneLog log;
  HWAVEIN device = nullptr;
  ASSERT_EQ(log.Open(&device), MMSYSERR_NOERROR);
  // The last buffer holds far more than the card captures before the reset.
  std::vector<std::vector<char>> blocks(4, std::vector<char>(640));
  // 640000 bytes are 40 seconds of sound at 16000 bytes a second.
  blocks[3].resize(640 * 1000);
  // Sized once and never grown, since the device keeps pointers to the queued headers.
  std::vector<WAVEHDR> headers(4);
  for (size_t i = 0; i < headers.size(); ++i) {
    headers[i].lpData = blocks[i].data();
    headers[i].dwBufferLength = static_cast<DWORD>(blocks[i].size());
    // A header that was not prepared is refused, and the refusal leaves it fit to be prepared and
    // queued afterwards.
    EXPECT_EQ(waveInAddBuffer(device, &headers[i], sizeof(WAVEHDR)), WAVERR_UNPREPARED);
    ASSERT_EQ(waveInPrepareHeader(device, &headers[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(waveInAddBuffer(device, &headers[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  }
  // Being queued is enough to block this, even though capture has not started yet.
  EXPECT_EQ(waveInUnprepareHeader(device, &headers[0], sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
  ASSERT_EQ(waveInStart(device), MMSYSERR_NOERROR);
  ASSERT_TRUE(log.WaitFor(3));
  // Queued after the first three have come back, so the reset finds just this one outstanding.
  ASSERT_EQ(waveInAddBuffer(device, &headers[3], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInReset(device), MMSYSERR_NOERROR);
  ASSERT_TRUE(log.WaitFor(4));
  ASSERT_EQ(waveInClose(device), MMSYSERR_NOERROR);

  // Read without the log's mutex: the device is closed, so no callback adds to it any more.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(log.done[i].first, WIM_DATA);
    EXPECT_EQ(log.done[i].second, std::vector<char>(640, static_cast<char>(i + 1))) << i;
  }
  EXPECT_LT(log.done[3].second.size(), blocks[3].size());  // returned by the reset, not filled
  EXPECT_TRUE(headers[3].dwFlags & WHDR_DONE);
}

TEST_F(WaveApiTest, CaptureWaitsForALateProgramAndNeverSkipsTheFile) {
  UseClocked({WriteNumberedCapture(8), {}, 0.0});
  DoneLog log;
  HWAVEIN device = nullptr;
  ASSERT_EQ(log.Open(&device), MMSYSERR_NOERROR);
  // A single buffer goes round eight times, so between its return and the next add the card has
  // nowhere to put sound. Blocks 1 to 8 arriving unbroken show that the file stood still
  // meanwhile.
  Buffer buffer(320);
  ASSERT_EQ(waveInPrepareHeader(device, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInStart(device), MMSYSERR_NOERROR);
  BeLate();  // started with nothing to capture into
  for (size_t i = 0; i < 8; ++i) {
    ASSERT_EQ(waveInAddBuffer(device, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_TRUE(log.WaitFor(i + 1));
    BeLate();
  }
  waveInReset(device);
  waveInClose(device);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(log.done[i].second, std::vector<char>(320, static_cast<char>(i + 1))) << i;
  }
}

TEST_F(WaveApiTest, APlayingOutputIsWaitedForAndOneThatFallsSilentIsPassedBy) {
  auto speakers = Root() / "out.wav";
  UseClocked({{}, speakers, 0.0});
  DoneLog log;
  HWAVEOUT device = nullptr;
  ASSERT_EQ(log.Open(&device), MMSYSERR_NOERROR);
  Buffer buffer(320);
  ASSERT_EQ(waveOutPrepareHeader(device, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
  for (size_t i = 0; i < 5; ++i) {
    // Refilling is allowed because the wait at the end of the previous round saw the buffer
    // returned.
    std::fill(buffer.data.begin(), buffer.data.end(), static_cast<char>(i + 1));
    ASSERT_EQ(waveOutWrite(device, &buffer.header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_TRUE(log.WaitFor(i + 1));
    BeLate();
  }
  // Fallen silent: beyond its patience the card plays on without it.
  auto played = Played(speakers);
  size_t lastSound = played.pcm.size();
  // With nothing more written, the file must still grow by ten blocks, 3200 bytes, or 0.2 seconds
  // of silence.
  for (int i = 0; i < 60000 && played.pcm.size() < lastSound + 320 * 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    played = Played(speakers);
  }
  waveOutClose(device);

  // The card may have written silence before the first block, so the comparison starts at the
  // first byte 1.
  auto first = std::find(played.pcm.begin(), played.pcm.end(), 1);
  ASSERT_NE(first, played.pcm.end());
  size_t at = static_cast<size_t>(first - played.pcm.begin());
  // Five blocks of sound and ten of silence, 4800 bytes in all. This also keeps the iterators in
  // the loop below inside the data.
  ASSERT_GE(played.pcm.size(), at + 320 * 15);
  for (size_t i = 0; i < 5; ++i) {  // no silence between the blocks
    EXPECT_EQ(std::vector<uint8_t>(first + 320 * i, first + 320 * (i + 1)), std::vector<uint8_t>(320, i + 1)) << i;
  }
}

TEST_F(WaveApiTest, PlaybackIsWrittenToTheSpeakerFile) {
  UseClocked({{}, Root() / "out.wav", 0.0});
  WAVEFORMATEX format = LineFormat();
  HWAVEOUT device = nullptr;
  ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer buffer(320, 0x41);
  WAVEHDR& header = buffer.header;
  ASSERT_EQ(waveOutPrepareHeader(device, &header, sizeof header), MMSYSERR_NOERROR);
  ASSERT_EQ(waveOutWrite(device, &header, sizeof header), MMSYSERR_NOERROR);
  // Opened without a callback, so the done flag is the only sign that the buffer has been played.
  for (int i = 0; i < 60000 && !(header.dwFlags & WHDR_DONE); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
  orva::wave::WavContent played;
  std::string error;
  ASSERT_TRUE(orva::wave::ReadWavFile(Root() / "out.wav", &played, &error)) << error;
  // Exactly 320 means that the buffer was played whole and once; silence around it does not count.
  EXPECT_EQ(std::count(played.pcm.begin(), played.pcm.end(), 0x41), 320);
}

TEST_F(WaveApiTest, PortAudioCapturesFromTheNullCard) {
  // The card's settings must be in place before the backend is made.
  orva::test::UseNullSoundCard(Root() / "home-null-card");
  orva::wave::UseWaveBackend(std::make_unique<orva::wave::CPortAudioWaveBackend>());
  DoneLog log;
  HWAVEIN device = nullptr;
  ASSERT_EQ(log.Open(&device), MMSYSERR_NOERROR);
  // Filled with something other than zero, so that the zeros expected at the end can only have
  // come from the capture.
  Buffer buffer(320, 0x7F);
  WAVEHDR& header = buffer.header;
  waveInPrepareHeader(device, &header, sizeof header);
  waveInAddBuffer(device, &header, sizeof header);
  ASSERT_EQ(waveInStart(device), MMSYSERR_NOERROR);
  ASSERT_TRUE(log.WaitFor(1));
  waveInReset(device);
  waveInClose(device);
  EXPECT_EQ(log.done[0].second, std::vector<char>(320, 0));  // the card reads zeros
}

}  // namespace
