// The local devices on the clocked sound card: what the microphone file holds
// reaches the listeners block by block, playback is primed with silence, and a
// room echo of what is played is cleaned from what is captured.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "audioline/sonmesh/sonmesh_in.h"
#include "audioline/sonmesh/sonmesh_out.h"
#include "audioline/sonmesh/zv_line_recorder.h"
#include "platform/wave/clocked_wave_backend.h"
#include "platform/wave/wav_file.h"
#include "tests/audioline/line_test_support.h"
#include "tests/support/program_folder.h"

namespace {

using namespace ZVLineWin;
using orva::wave::ClockedWaveSettings;

class CBlockCollector : public Sonmesh::ISonmeshInListener {
 public:
  // Called on the capture thread with the number of blocks received so far.
  std::function<void(size_t)> onBlock;

  void OnData(Sonmesh::ISonmeshIn*, const void* data, unsigned length) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t count = 0;
    {
      std::lock_guard lock(m_mutex);
      m_blocks.emplace_back(bytes, bytes + length);
      count = m_blocks.size();
    }
    m_arrived.notify_all();
    if (onBlock) {
      onBlock(count);
    }
  }
  bool WaitFor(size_t count) {
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::seconds(60), [&] { return m_blocks.size() >= count; });
  }
  std::vector<ZVLineBuffer> Blocks() {
    std::lock_guard lock(m_mutex);
    return m_blocks;
  }
  size_t Count() {
    std::lock_guard lock(m_mutex);
    return m_blocks.size();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::vector<ZVLineBuffer> m_blocks;
};

class LineDevicesTest : public orva::test::ProgramFolderTest {
 protected:
  void UseClockedCard(ClockedWaveSettings settings) {
    settings.tick = std::chrono::microseconds(2000);
    orva::wave::UseWaveBackend(std::make_unique<orva::wave::CClockedWaveBackend>(settings));
  }
  void TearDown() override {
    orva::wave::UseWaveBackend(nullptr);
    ProgramFolderTest::TearDown();
  }
  std::filesystem::path WriteCapture(const std::vector<int16_t>& samples) {
    orva::wave::WavContent content;
    content.pcm.resize(samples.size() * 2);
    std::memcpy(content.pcm.data(), samples.data(), content.pcm.size());
    auto path = Root() / "microphone.wav";
    orva::wave::WriteWavFile(path, content);
    return path;
  }
  CZVLineEchoCanceller m_canceller;
};

TEST_F(LineDevicesTest, CapturedBlocksArriveInOrderAndMutedOnesAreSilent) {
  auto voice = orva::test::SpeechLikeTone(160 * 40);
  UseClockedCard({WriteCapture(voice), {}, 0.0});
  m_canceller.Create(320, true);
  CSonmeshIn input(kLineFormat, m_canceller);
  CBlockCollector collector;
  // Muted and unmuted from the capture thread, so the stretch is known to the
  // block: a change holds from the next completed block on.
  collector.onBlock = [&input](size_t count) {
    if (count == 20 || count == 30) {
      input.SetMute(count == 20);
    }
  };
  input.AddListener(&collector);
  input.AddListener(&collector);  // one entry only
  EXPECT_FALSE(input.Start());    // closed
  ASSERT_TRUE(input.Open());
  ASSERT_TRUE(input.Open());
  EXPECT_TRUE(input.Stop());  // open, never started: returns at once
  ASSERT_TRUE(input.Start());
  ASSERT_TRUE(collector.WaitFor(40));
  ASSERT_TRUE(input.Stop());
  size_t afterStop = collector.Count();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(collector.Count(), afterStop);  // nothing after Stop returned
  input.Close();

  auto blocks = collector.Blocks();
  ASSERT_GE(blocks.size(), 40u);
  for (size_t i = 0; i < 40; ++i) {
    bool muted = i >= 20 && i < 30;
    EXPECT_EQ(blocks[i], muted ? ZVLineBuffer(320, 0) : orva::test::BlockOf(voice, i)) << "block " << i;
  }
}

TEST_F(LineDevicesTest, EachOpenPlaysTheFirstHundredBlocksAsSilence) {
  auto playback = Root() / "speakers.wav";
  UseClockedCard({{}, playback, 0.0});
  m_canceller.Create(320, true);
  {
    CSonmeshOut output(kLineFormat, m_canceller);
    ASSERT_TRUE(output.Open());
    for (int i = 0; i < 120; ++i) {
      output.Write(ZVLineBuffer(320, 0x22));
    }
    output.Stop();  // returns once the device has played every block
    output.Close();
  }
  orva::wave::WavContent played;
  std::string error;
  ASSERT_TRUE(orva::wave::ReadWavFile(playback, &played, &error)) << error;
  // The device plays silence while nothing is queued; find the first sound.
  auto firstSound = std::find(played.pcm.begin(), played.pcm.end(), 0x22);
  ASSERT_NE(firstSound, played.pcm.end());
  size_t soundBytes = static_cast<size_t>(std::count(played.pcm.begin(), played.pcm.end(), 0x22));
  EXPECT_EQ(soundBytes, 20u * 320u);
}

// The must-have of the line: the speakers play a far-end voice, the microphone
// hears it back through the room, the local input cleans it before the
// recorder writes what was captured.
TEST_F(LineDevicesTest, RoomEchoIsCleanedBeforeTheRecorderWritesIt) {
  constexpr double kEchoGain = 0.5;
  constexpr size_t kBlocks = 600;
  UseClockedCard({{}, {}, kEchoGain});
  m_canceller.Create(320, true);
  auto far = orva::test::Noise(160 * 2000, 6000, 5);
  auto recording = Root() / "captured.wav";

  CSonmeshIn input(kLineFormat, m_canceller);
  CSonmeshOut output(kLineFormat, m_canceller);
  CZVLineRecorder recorder(recording);
  // The far end answers every captured block with one block written straight
  // to the speakers before the next captured block is processed, so each
  // played block reaches the canceller ahead of the capture that hears it, as
  // on a machine whose threads keep up with the sound card; the card then
  // plays it on the next tick or the one after, whatever the load.
  class CFarEnd : public Sonmesh::ISonmeshInListener {
   public:
    CFarEnd(CSonmeshOut& output, const std::vector<int16_t>& far) : m_output(output), m_far(far) {}
    void OnData(Sonmesh::ISonmeshIn*, const void*, unsigned) override {
      m_output.Write(orva::test::BlockOf(m_far, m_next));
      {
        std::lock_guard lock(m_mutex);
        ++m_next;
      }
      m_answered.notify_all();
    }
    bool WaitFor(size_t count) {
      std::unique_lock lock(m_mutex);
      return m_answered.wait_for(lock, std::chrono::seconds(60), [&] { return m_next >= count; });
    }

   private:
    CSonmeshOut& m_output;
    const std::vector<int16_t>& m_far;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    size_t m_next = 0;
  } farEnd(output, far);
  input.AddListener(&recorder);
  input.AddListener(&farEnd);
  ASSERT_TRUE(output.Open());
  ASSERT_TRUE(recorder.Open());
  ASSERT_TRUE(recorder.Start());
  ASSERT_TRUE(input.Open());
  ASSERT_TRUE(input.Start());
  ASSERT_TRUE(farEnd.WaitFor(kBlocks));
  input.Stop();
  input.Close();
  recorder.Close();
  output.Close();

  orva::wave::WavContent captured;
  std::string error;
  ASSERT_TRUE(orva::wave::ReadWavFile(recording, &captured, &error)) << error;
  auto cleaned = orva::test::SamplesOf(captured.pcm);
  // The recorder's own queue may shed blocks when its thread falls behind;
  // what it kept is recent enough.
  ASSERT_GE(cleaned.size(), 160u * kBlocks / 2);
  // Over the last three seconds the microphone heard the far end's energy
  // times the gain squared; what the recorder holds is compared with that.
  size_t from = cleaned.size() - 160 * 150;
  double heard = kEchoGain * kEchoGain * orva::test::Energy(far, 0, 160 * 150);
  double left = std::max(1.0, orva::test::Energy(cleaned, from, cleaned.size()));
  double reduction = 10 * std::log10(heard / left);
  RecordProperty("room_echo_reduction_db", std::to_string(reduction));
  EXPECT_GT(reduction, 6.0);
}

}  // namespace
