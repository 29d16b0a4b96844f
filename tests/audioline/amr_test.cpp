/*
 * Checks AMR speech from the codec and its file format up to the recorder and player. The file
 * tests encode generated speech, then count, read and decode its frames without a sound device.
 * The audio tests drive one CZvAudio through path, mode and start, and learn the outcome from the
 * file on disk and from the reports a recording sender collects. Work runs on a worker, so a test
 * waits for it before relying on a final file or on the full set of reports.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "audioline/sonmesh/amr_codec.h"
#include "audioline/sonmesh/amr_file.h"
#include "audioline/sonmesh/zv_audio.h"
#include "platform/wave/wav_file.h"
#include "tests/audioline/line_test_support.h"
#include "tests/platform/wave/null_sound_card.h"
#include "tests/support/program_folder.h"

namespace {

using namespace ZVLineWin;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Encodes samples into an AMR file the way the recorder writes it.
void WriteAmrFile(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  out << kAmrMagic;
  CAmrEncoder encoder;
  // Only whole frames of 160 samples are written and a shorter rest is dropped: 40000 samples give
  // 250 frames.
  for (size_t at = 0; at + kAmrSamplesPerFrame <= samples.size(); at += kAmrSamplesPerFrame) {
    uint8_t frame[kAmrMaxFrameBytes];
    size_t length = encoder.Encode(samples.data() + at, frame);
    out.write(reinterpret_cast<const char*>(frame), static_cast<std::streamsize>(length));
  }
}

class AmrFileTest : public orva::test::ProgramFolderTest {};

TEST_F(AmrFileTest, SpeechSurvivesTheRoundTripThroughAFileOfTwelveKilobitFrames) {
  orva::wave::WavContent source;
  // Two seconds at 8000 samples a second are 16000 samples, which make 100 frames.
  auto tone = orva::test::SpeechLikeTone(8000 * 2);
  source.pcm.resize(tone.size() * 2);
  std::memcpy(source.pcm.data(), tone.data(), source.pcm.size());
  ASSERT_TRUE(orva::wave::WriteWavFile(Root() / "speech.wav", source));
  orva::wave::WavContent read;
  std::string error;
  ASSERT_TRUE(orva::wave::ReadWavFile(Root() / "speech.wav", &read, &error)) << error;
  auto samples = orva::test::SamplesOf(read.pcm);

  auto amr = Root() / "speech.amr";
  WriteAmrFile(amr, samples);
  std::string bytes = FileText(amr);
  // The magic takes 6 bytes and each frame 32, one header byte and 31 of speech: 6 + 3200 = 3206.
  ASSERT_EQ(bytes.size(), 6u + 32u * 100u);
  EXPECT_EQ(bytes.substr(0, 6), "#!AMR\n");
  for (size_t at = 6; at < bytes.size(); at += 32) {
    // 0x3C is frame type 7, the 12.2 kbit/s mode, shifted left by three, plus the quality bit
    // 0x04.
    ASSERT_EQ(static_cast<uint8_t>(bytes[at]), 0x3C) << at;
  }

  std::FILE* file = std::fopen(amr.c_str(), "rb");
  ASSERT_TRUE(ReadAmrMagic(file));
  // The count is one less than the frames in the file. It leaves the position behind the magic, so
  // the loop below still starts at the first frame.
  EXPECT_EQ(CountAmrFrames(file), 99);
  CAmrDecoder decoder;
  std::vector<int16_t> decoded;
  uint8_t frame[kAmrMaxFrameBytes];
  while (ReadAmrFrame(file, false, frame) == AmrRead::Frame) {
    int16_t out[kAmrSamplesPerFrame];
    decoder.Decode(frame, out);
    decoded.insert(decoded.end(), out, out + kAmrSamplesPerFrame);
  }
  std::fclose(file);
  EXPECT_EQ(decoded.size(), samples.size());  // same duration: 2 s
  // The codec loses detail, so the decoded samples are compared by likeness and not for equality.
  double correlation = orva::test::BestCorrelation(samples, decoded, 160);
  RecordProperty("amr_correlation", std::to_string(correlation));
  EXPECT_GT(correlation, 0.8);
}

TEST_F(AmrFileTest, FramesAreCountedByTypeAndACutFrameIsNotOne) {
  struct Case {
    const char* name;
    std::string frames;
    int counted;  // frames minus one
  };
  auto frameOfType = [](int type) {
    // Payload bytes by frame type, without the header byte: type 7 has 31, so its frame takes 32.
    // Types 12 to 15 are a header alone.
    static const int speech[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0};
    return std::string(1, static_cast<char>(type << 3 | 0x04)) + std::string(speech[type], '\x55');
  };
  std::string everyType;
  for (int type = 0; type < 16; ++type) {
    everyType += frameOfType(type);
  }
  // Zeroed frames with only their headers set are enough, because counting and reading do not
  // decode the speech.
  std::string full(250 * 32, '\0');
  for (size_t at = 0; at < full.size(); at += 32) {
    full[at] = 0x3C;
  }
  const Case cases[] = {
      {"no frames", "", -1},
      {"every frame type", everyType, 15},
      {"250 frames", full, 249},
      {"250 frames and a cut one", full + frameOfType(7).substr(0, 10), 249},
  };
  for (const Case& c : cases) {
    auto path = Root() / "count.amr";
    std::ofstream(path, std::ios::binary) << kAmrMagic << c.frames;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(ReadAmrMagic(file)) << c.name;
    EXPECT_EQ(CountAmrFrames(file), c.counted) << c.name;
    // Counting must put the position back behind the magic, or the reading below would find no
    // frames.
    EXPECT_EQ(std::ftell(file), 6) << c.name;
    int read = 0;
    uint8_t frame[kAmrMaxFrameBytes];
    while (ReadAmrFrame(file, true, frame) != AmrRead::Finished) {
      ++read;
    }
    // Reading has to agree with counting: the cut frame ends the loop without being read, so 250
    // are read where 249 is counted.
    EXPECT_EQ(read, c.counted + 1) << c.name;
    std::fclose(file);
  }
}

TEST_F(AmrFileTest, OnlyTheNarrowBandMagicIsAccepted) {
  // The wide-band header shares its first five characters with the accepted one, so the sixth, the
  // line feed, has to be compared too. The second text is too short to have it.
  for (const char* header : {"#!AMR-WB\n", "#!AMR", "RIFF....WAVE"}) {
    auto path = Root() / "foreign.amr";
    std::ofstream(path, std::ios::binary) << header;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_FALSE(ReadAmrMagic(file)) << header;
    std::fclose(file);
  }
}

// AMR mode on a real PortAudio stream: the default devices of a null ALSA card.
class AmrAudioTest : public orva::test::ProgramFolderTest {
 protected:
  // Runs once for the whole suite, before any of its tests opens a stream. The process id in the
  // folder name keeps test processes running side by side apart.
  static void SetUpTestSuite() {
    static const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                              ("orva-null-card-" + std::to_string(getpid()));
    orva::test::UseNullSoundCard(home);
  }
  static void TearDownTestSuite() {
    // With an error code the removal does not throw, so a leftover folder cannot fail the suite.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("orva-null-card-" + std::to_string(getpid())),
                                ignored);
  }
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_audio.SetTargetWindow(kMainWindow);
  }
  // A file that does not exist yet counts as empty. After 60 seconds this returns without a word,
  // so the caller has to check the size.
  static void WaitForSize(const std::filesystem::path& path, uintmax_t size) {
    auto sizeNow = [&] {
      std::error_code missing;
      uintmax_t now = std::filesystem::file_size(path, missing);
      return missing ? 0 : now;
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sizeNow() < size && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Records until the file holds at least frames frames, pauses, and gives the file's size.
  uintmax_t RecordAndPause(const std::filesystem::path& path, uintmax_t frames) {
    m_audio.SetPath(path);
    m_audio.SetMode(CZvAudio::kModeRecord);
    m_audio.StartAudio();
    WaitForSize(path, 6 + 32 * frames);
    m_audio.PauseAudio();
    // A pause only asks the worker to stop. The size is final once the worker has ended.
    m_audio.WaitForWorker();
    return std::filesystem::file_size(path);
  }
  // Builds the exact text of a report; the data is inserted as ready JSON, so it must bring its
  // own braces.
  static std::string Event(const std::string& name, const std::string& data) {
    return "{\"messageName\":\"ZvAMR\",\"eventName\":\"" + name + "\",\"eventData\":" + data + "}";
  }

  // No window stands behind this handle; it is only compared with the target of a report.
  const HWND kMainWindow = reinterpret_cast<HWND>(uintptr_t{0xA3});
  // Declared before m_audio and so destroyed after it: the sender is still there while the audio
  // object shuts down.
  orva::test::CRecordingSender m_reports;
  CZvAudio m_audio;
};

TEST_F(AmrAudioTest, RecordingPausedAndResumedKeepsOneMagicAndCountsOn) {
  auto path = Root() / "lesson.amr";
  uintmax_t paused = RecordAndPause(path, 100);
  ASSERT_GE(paused, 6u + 32 * 100);
  // Turns the size back into frames: 3206 bytes give (3206 - 6) / 32 = 100.
  int framesBeforePause = static_cast<int>((paused - 6) / 32);

  m_audio.ResumeAudio();
  // A report from before the pause may be there already; the resumed one counts on.
  auto progressOf = [](const std::string& report) {
    size_t at = report.find("\"progress\":");
    // The key with its quotes and colon is 11 characters long, so the number starts right behind
    // it. A report without progress gives -1, which is never above the frames before the pause.
    return at == std::string::npos ? -1 : std::atoi(report.c_str() + at + 11);
  };
  orva::test::SentReport progress;
  ASSERT_TRUE(m_reports.WaitUntil(
      40004,
      [&](const std::string& report) {
        return report.find("\"capture\"") != std::string::npos && progressOf(report) > framesBeforePause;
      },
      &progress));
  m_audio.StopAudio();
  m_audio.WaitForWorker();

  std::string bytes = FileText(path);
  EXPECT_EQ(bytes.find("#!AMR\n"), 0u);
  // A second magic would mean that the resumed recording began a new file inside the old one.
  EXPECT_EQ(bytes.find("#!AMR", 1), std::string::npos);
  ASSERT_EQ((bytes.size() - 6) % 32, 0u);
  EXPECT_GT(bytes.size(), paused);
  for (size_t at = 6; at < bytes.size(); at += 32) {
    ASSERT_EQ(static_cast<uint8_t>(bytes[at]), 0x3C) << at;
  }
  int reported = progressOf(progress.bytes);
  EXPECT_EQ(progress.bytes, Event("capture", "{\"progress\":" + std::to_string(reported) + "}"));
  EXPECT_EQ(progress.target, kMainWindow);
}

TEST_F(AmrAudioTest, AStopRightAfterAResumeKeepsWhatWasRecorded) {
  auto path = Root() / "lesson.amr";
  uintmax_t paused = RecordAndPause(path, 10);
  ASSERT_GE(paused, 6u + 32 * 10);

  m_audio.ResumeAudio();
  m_audio.StopAudio();  // before the resumed worker has opened the file
  m_audio.WaitForWorker();
  std::string bytes = FileText(path);
  // Resuming must append: a worker that opened the file afresh would lose the frames from before
  // the pause.
  EXPECT_GE(bytes.size(), paused);
  EXPECT_EQ(bytes.find("#!AMR\n"), 0u);
  EXPECT_EQ(bytes.find("#!AMR", 1), std::string::npos);
}

TEST_F(AmrAudioTest, PlaybackReportsTheFrameCountAndEndsAfterTheLastFrame) {
  auto path = Root() / "lesson.amr";
  WriteAmrFile(path, orva::test::SpeechLikeTone(160 * 250));
  // Three bytes of a 32-byte frame follow the 250 whole ones, so playback must still end at 250.
  std::ofstream(path, std::ios::binary | std::ios::app) << std::string("\x3C\x01\x02", 3);  // a cut frame
  m_audio.SetPath(path);
  m_audio.SetMode(CZvAudio::kModePlay);
  m_audio.StartAudio();
  EXPECT_TRUE(m_reports.WaitFor(40004, Event("playend", "{\"progress\":250,\"pause\":0}")));
  m_audio.WaitForWorker();
  // A null card may play the whole file before the first once-a-second report;
  // any report there is counts against the frames minus one.
  for (const auto& report : m_reports.Reports()) {
    if (report.bytes.find("\"play\"") != std::string::npos) {
      // The key is spelled "totle" in the reports themselves, so the text here has to match it.
      EXPECT_NE(report.bytes.find(",\"totle\":249}"), std::string::npos) << report.bytes;
    }
  }

  // The end cleared the pause, so the next start plays from the first frame.
  m_audio.StartAudio();
  m_audio.WaitForWorker();
  size_t ends = 0;
  for (const auto& report : m_reports.Reports()) {
    ends += report.bytes == Event("playend", "{\"progress\":250,\"pause\":0}") ? 1 : 0;
  }
  // One end comes from each start. A pause left standing after the first would change the second.
  EXPECT_EQ(ends, 2u);
}

TEST_F(AmrAudioTest, UnplayableFilesAreRefusedWithTheirErrors) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    std::string event;
  };
  const Case cases[] = {
      {"missing", nullptr, "{\"err\":3,\"info\":\"open file err\"}"},
      {"wide-band", "#!AMR-WB\n\x04\x01", "{\"err\":4,\"info\":\"Bad header\"}"},
      {"cut inside its magic", "#!AM", "{\"err\":4,\"info\":\"Bad header\"}"},
  };
  for (const Case& c : cases) {
    auto path = Root() / (std::string(c.name) + ".amr");
    if (c.content) {
      std::ofstream(path, std::ios::binary) << c.content;
    }
    m_audio.SetPath(path);
    m_audio.SetMode(CZvAudio::kModePlay);
    m_audio.StartAudio();
    m_audio.WaitForWorker();
    // The worker has ended, so its report is already there and 10 milliseconds are enough.
    EXPECT_TRUE(m_reports.WaitFor(40004, Event("playerr", c.event), nullptr, std::chrono::milliseconds(10))) << c.name;
  }
}

TEST_F(AmrAudioTest, CommandsOutsideAmrModeDoNothing) {
  m_audio.SetPath(Root() / "never.amr");
  // Mode 3 is neither play nor record, so start and resume must leave no file and no report, and
  // waiting must return although no worker runs.
  m_audio.SetMode(3);
  m_audio.StartAudio();
  m_audio.ResumeAudio();
  m_audio.WaitForWorker();
  EXPECT_FALSE(std::filesystem::exists(Root() / "never.amr"));
  EXPECT_TRUE(m_reports.Reports().empty());
}

}  // namespace
