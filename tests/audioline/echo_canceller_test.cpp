#include <gtest/gtest.h>

#include <cmath>

#include "audioline/sonmesh/zv_line_echo_canceller.h"
#include "tests/audioline/line_test_support.h"

namespace {

using ZVLineWin::CZVLineEchoCanceller;
using ZVLineWin::ZVLineBuffer;

TEST(EchoCanceller, BlocksItCannotCleanComeOutUnchanged) {
  struct Case {
    const char* name;
    size_t bytes;
    bool enabled;
  };
  const Case cases[] = {{"one byte short", 319, true}, {"one byte long", 321, true}, {"disabled", 320, false}};
  auto noise = orva::test::Noise(160 * 4, 8000, 7);
  for (const Case& c : cases) {
    CZVLineEchoCanceller canceller;
    canceller.Create(320, c.enabled);
    canceller.Playback(orva::test::BlockOf(noise, 0));
    ZVLineBuffer input = orva::test::BlockOf(noise, 1);
    input.resize(c.bytes, 0x11);
    ZVLineBuffer output;
    canceller.Capture(input, output);
    EXPECT_EQ(output, input) << c.name;
  }
}

TEST(EchoCanceller, WithNothingPlayedCaptureIsPassedThrough) {
  CZVLineEchoCanceller canceller;
  canceller.Create(320, true);
  auto voice = orva::test::SpeechLikeTone(160 * 10);
  for (size_t block = 0; block < 10; ++block) {
    ZVLineBuffer output;
    canceller.Capture(orva::test::BlockOf(voice, block), output);
    ASSERT_EQ(output, orva::test::BlockOf(voice, block)) << block;
  }
}

// The room: the microphone hears a played block 200 samples after it was handed
// to the canceller (output latency and the way through the air), at 0.6 and
// smeared a little. After the canceller has adapted, what is left of the echo
// is measured against the echo itself.
TEST(EchoCanceller, SyntheticEchoIsReducedByMoreThanTenDecibels) {
  constexpr size_t kBlocks = 750;  // 15 s
  auto far = orva::test::Noise(160 * kBlocks, 6000, 11);
  std::vector<int16_t> echo(far.size(), 0);
  for (size_t i = 202; i < far.size(); ++i) {
    echo[i] = static_cast<int16_t>(0.6 * far[i - 200] + 0.2 * far[i - 202]);
  }
  CZVLineEchoCanceller canceller;
  canceller.Create(320, true);
  std::vector<int16_t> cleaned;
  for (size_t block = 0; block < kBlocks; ++block) {
    canceller.Playback(orva::test::BlockOf(far, block));
    ZVLineBuffer output;
    canceller.Capture(orva::test::BlockOf(echo, block), output);
    auto samples = orva::test::SamplesOf(output);
    cleaned.insert(cleaned.end(), samples.begin(), samples.end());
  }
  size_t from = cleaned.size() - 160 * 250;  // the last 5 s
  double reduction = 10 * std::log10(orva::test::Energy(echo, from, echo.size()) /
                                     std::max(1.0, orva::test::Energy(cleaned, from, cleaned.size())));
  RecordProperty("echo_reduction_db", std::to_string(reduction));
  EXPECT_GT(reduction, 10.0);
}

}  // namespace
