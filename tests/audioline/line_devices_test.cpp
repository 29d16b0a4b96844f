// The local devices on the clocked sound card: what the microphone file holds
// reaches the listeners block by block, playback is primed with silence, and a
// room echo of what is played is cleaned from what is captured.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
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
  void OnData(Sonmesh::ISonmeshIn*, const void* data, unsigned length) override {
    std::lock_guard lock(m_mutex);
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_blocks.emplace_back(bytes, bytes + length);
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
  std::vector<ZVLineBuffer> m_blocks;
};

class LineDevicesTest : public orva::test::ProgramFolderTest {
 protected:
  void UseClockedCard(ClockedWaveSettings settings, std::chrono::microseconds tick = std::chrono::microseconds(2000)) {
    settings.tick = tick;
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
  static void WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  CZVLineEchoCanceller m_canceller;
};

TEST_F(LineDevicesTest, CapturedBlocksArriveInOrderAndMutedOnesAreSilent) {
  auto voice = orva::test::SpeechLikeTone(160 * 40);
  UseClockedCard({WriteCapture(voice), {}, 0.0});
  m_canceller.Create(320, true);
  CSonmeshIn input(kLineFormat, m_canceller);
  CBlockCollector collector;
  input.AddListener(&collector);
  input.AddListener(&collector);  // one entry only
  EXPECT_FALSE(input.Start());    // closed
  ASSERT_TRUE(input.Open());
  ASSERT_TRUE(input.Open());
  EXPECT_TRUE(input.Stop());  // open, never started: returns at once
  ASSERT_TRUE(input.Start());
  WaitFor([&] { return collector.Count() >= 20; });
  input.SetMute(true);
  WaitFor([&] { return collector.Count() >= 30; });
  input.SetMute(false);
  WaitFor([&] { return collector.Count() >= 40; });
  ASSERT_TRUE(input.Stop());
  size_t afterStop = collector.Count();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(collector.Count(), afterStop);  // nothing after Stop returned
  input.Close();

  auto blocks = collector.Blocks();
  ASSERT_GE(blocks.size(), 40u);
  size_t silent = 0;
  for (size_t i = 0; i < 40; ++i) {
    ASSERT_EQ(blocks[i].size(), 320u);
    bool isSource = blocks[i] == orva::test::BlockOf(voice, i);
    bool isSilence = blocks[i] == ZVLineBuffer(320, 0);
    EXPECT_TRUE(isSource || isSilence) << "block " << i;
    silent += isSilence && !isSource ? 1 : 0;
  }
  EXPECT_GE(silent, 1u);   // the muted stretch
  EXPECT_LE(silent, 20u);  // and only that
  EXPECT_EQ(blocks[0], orva::test::BlockOf(voice, 0));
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
  // Slow enough a clock that the far end's block reaches the speakers within a
  // tick even on a loaded machine.
  UseClockedCard({{}, {}, kEchoGain}, std::chrono::microseconds(5000));
  m_canceller.Create(320, true);
  auto far = orva::test::Noise(160 * 2000, 6000, 5);
  auto recording = Root() / "captured.wav";

  CSonmeshIn input(kLineFormat, m_canceller);
  CSonmeshOut output(kLineFormat, m_canceller);
  CZVLineRecorder recorder(recording);
  // Paces the far end: one block to the speakers for every block captured.
  class CFarEnd : public Sonmesh::ISonmeshInListener {
   public:
    CFarEnd(CSonmeshOut& output, const std::vector<int16_t>& far) : m_output(output), m_far(far) {}
    void OnData(Sonmesh::ISonmeshIn*, const void*, unsigned) override {
      ZVLineBuffer block = orva::test::BlockOf(m_far, m_next++);
      m_output.OnData(nullptr, block.data(), static_cast<unsigned>(block.size()));
    }
    std::atomic<size_t> m_next{0};

   private:
    CSonmeshOut& m_output;
    const std::vector<int16_t>& m_far;
  } farEnd(output, far);
  input.AddListener(&recorder);
  input.AddListener(&farEnd);
  ASSERT_TRUE(output.Open());
  ASSERT_TRUE(output.Start());
  ASSERT_TRUE(recorder.Open());
  ASSERT_TRUE(recorder.Start());
  ASSERT_TRUE(input.Open());
  ASSERT_TRUE(input.Start());
  WaitFor([&] { return farEnd.m_next >= 500; });
  input.Stop();
  input.Close();
  recorder.Close();
  output.Close();

  orva::wave::WavContent captured;
  std::string error;
  ASSERT_TRUE(orva::wave::ReadWavFile(recording, &captured, &error)) << error;
  auto cleaned = orva::test::SamplesOf(captured.pcm);
  ASSERT_GE(cleaned.size(), 160u * 450);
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
