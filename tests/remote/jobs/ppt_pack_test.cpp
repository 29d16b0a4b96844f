// The pack and unpack queues: what the frame window hears of each job, in
// which order, and what a cancel leaves of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ppt/pack/pack_results.h"
#include "tests/remote/jobs/job_fixture.h"

namespace orva::test {
namespace {

// One message the frame handed to a delegate: which list, the job's id, state and value.
struct SHeard {
  std::string list;
  int id;
  int state;
  int value;
  bool operator==(const SHeard&) const = default;
};

class PPTPackTest : public JobQueueTest {
 protected:
  void SetUp() override {
    JobQueueTest::SetUp();
    g_bPPTEmbedded = true;
  }
  std::wstring Presentation(const std::string& name) {
    std::ofstream(Root() / name) << "deck";
    return FromFsPath(Root() / name);
  }
  std::wstring Pack(const std::string& name) { return FromFsPath(Root() / name); }
  int Dones() const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [](const SHeard& h) { return h.list == "done"; }));
  }
  bool WaitForDones(int count) {
    return PumpMessagesUntil([&] { return Dones() >= count; });
  }
  CCallDelegate Recorder(const std::string& list, int owner) {
    return CCallDelegate(&owners[owner], [this, list](void* argument) {
      const auto* job = static_cast<PackJob*>(argument);
      heard.push_back({list, job->m_nId, job->m_nState, job->m_nResult});
    });
  }
  SPackDelegates Delegates() { return {&start, &progress, &done}; }

  std::vector<SHeard> heard;
  int owners[3] = {};
  CCallDelegate start = Recorder("start", 0);
  CCallDelegate progress = Recorder("progress", 1);
  CCallDelegate done = Recorder("done", 2);
};

// -1 is the host's success: a job that never reached the host ends as a host error.
TEST_F(PPTPackTest, AMissingPresentationEndsAsAHostErrorWithoutTheController) {
  const int id = static_cast<int>(
      CPPTPack::GetInstance()->AddPackJob(Pack("out.zpk"), FromFsPath(Root() / "missing.pptx"), Delegates()));
  ASSERT_TRUE(WaitForDones(1));
  EXPECT_EQ(heard, (std::vector<SHeard>{{"done", id, kPackStatePackFinished, kPackHostError}}));
  EXPECT_TRUE(Script().Calls().empty());
}

TEST_F(PPTPackTest, AHostNotReadyEndsAsAHostError) {
  g_bPPTEmbedded = false;
  const int id =
      static_cast<int>(CPPTPack::GetInstance()->AddUnpackJob(Presentation("lesson.zpk"), Delegates()));
  ASSERT_TRUE(WaitForDones(1));
  EXPECT_EQ(heard, (std::vector<SHeard>{{"done", id, kPackStateUnpackFinished, kUnpackHostError}}));
  EXPECT_TRUE(Script().Calls().empty());
}

TEST_F(PPTPackTest, APackAndAnUnpackRunSideBySide) {
  Script().meetUnpack = true;
  const std::wstring lesson = Presentation("lesson.pptx");
  const std::wstring pack = Presentation("lesson.zpk");
  const int packId = static_cast<int>(CPPTPack::GetInstance()->AddPackJob(Pack("out.zpk"), lesson, Delegates()));
  const int unpackId = static_cast<int>(CPPTPack::GetInstance()->AddUnpackJob(pack, Delegates()));
  ASSERT_TRUE(WaitForDones(2));
  // Each controller waited until the other was running too, so both report success.
  EXPECT_NE(std::find(heard.begin(), heard.end(), SHeard{"done", packId, kPackStatePackFinished, 7}), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), SHeard{"done", unpackId, kPackStateUnpackFinished, 9}),
            heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), SHeard{"start", packId, kPackStateCounted, 0}), heard.end());
}

TEST_F(PPTPackTest, PacksRunInTheOrderAddedAndEachEndsOnce) {
  std::vector<int> ids;
  for (const char* name : {"a.pptx", "b.pptx", "c.pptx"}) {
    ids.push_back(static_cast<int>(CPPTPack::GetInstance()->AddPackJob(Pack("out.zpk"), Presentation(name), Delegates())));
  }
  ASSERT_TRUE(WaitForDones(3));
  PumpWindowMessages();
  std::vector<SHeard> expected;
  for (int id : ids) {
    expected.push_back({"start", id, kPackStateCounted, 0});
    expected.push_back({"done", id, kPackStatePackFinished, 7});
  }
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(Script().Calls(), (std::vector<std::wstring>{L"pack " + FromFsPath(Root() / "a.pptx"),
                                                         L"pack " + FromFsPath(Root() / "b.pptx"),
                                                         L"pack " + FromFsPath(Root() / "c.pptx")}));
}

TEST_F(PPTPackTest, ACancelledJobStillRunsButOnlyItsStartIsHeard) {
  Script().meetUnpack = true;  // the pack waits for an unpack that comes only after the cancel
  const int id =
      static_cast<int>(CPPTPack::GetInstance()->AddPackJob(Pack("out.zpk"), Presentation("a.pptx"), Delegates()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !heard.empty(); }));
  CPPTPack::GetInstance()->CancelJob(static_cast<uint32_t>(id));
  CPPTPack::GetInstance()->CancelJob(0);
  const int unpackId = static_cast<int>(CPPTPack::GetInstance()->AddUnpackJob(Presentation("b.zpk"), Delegates()));
  ASSERT_TRUE(WaitForDones(1));
  ASSERT_TRUE(PumpMessagesUntil([&] { return Script().Calls().size() == 2; }));
  PumpWindowMessages();
  EXPECT_EQ(heard, (std::vector<SHeard>{{"start", id, kPackStateCounted, 0},
                                        {"start", unpackId, kPackStateCounted, 0},
                                        {"done", unpackId, kPackStateUnpackFinished, 9}}));
}

}  // namespace
}  // namespace orva::test
