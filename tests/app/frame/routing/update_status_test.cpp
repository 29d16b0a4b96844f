// The update client's statuses reaching a real frame: a downloaded update is
// measured from its file list and the module patch lists in the update
// folder, its texts kept and its tip shown; an unreadable list ends the
// status with false; progress states refresh a visible update window.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "app/frame/routing/update_download_size.h"
#include "app/services/auxiliary_windows.h"
#include "app/services/update_status_source.h"
#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"
#include "tests/app/frame/recording_float_windows.h"
#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/support/recording_window_message_services.h"

namespace orva::test {
namespace {

// Stands in for the update client: it keeps the callback handed to SetStatusListener, so a test
// can call it directly with a status number, and answers with a fixed version and description.
struct SUpdateSource : IUpdateStatusSource {
  void SetStatusListener(std::function<bool(int)> given) override { listener = std::move(given); }
  std::wstring NewVersion() override { return L"3.2.1"; }
  std::wstring Description() override { return L"Fixes"; }
  std::function<bool(int)> listener;
};

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // next line runs; an existing file is replaced, not appended to.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A patch.phlt record: the counted flag, the name's announced length, the name zero-padded to it.
std::string PatchRecord(bool counted, const std::string& name, int32_t announced) {
  // The header is 24 bytes: the flag at byte 0, the length as a 32-bit integer at byte 16, zeros
  // elsewhere.
  std::string header(24, '\0');
  header[0] = counted ? 1 : 0;
  std::memcpy(header.data() + 16, &announced, sizeof(announced));
  std::string body = name;
  // "lab.dat" announced as 12 gets five zero bytes; a name longer than announced would be cut, and
  // a negative length leaves no body.
  body.resize(static_cast<size_t>(std::max(announced, 0)), '\0');
  return header + body;
}

class UpdateStatusTest : public RoutingTest {
 protected:
  void SetUp() override {
    // The slots hold the addresses of fixture members, so TearDown must empty them before the
    // fixture is destroyed.
    UpdateStatusSourceSlot::Install(&source);
    UpdateTipDialogSlot::Install(&tip);
    RoutingTest::SetUp();
    folder = Home() / "Temp";
  }
  void TearDown() override {
    RoutingTest::TearDown();
    UpdateTipDialogSlot::Install(nullptr);
    UpdateStatusSourceSlot::Install(nullptr);
  }
  bool Report(int status) {
    EXPECT_TRUE(source.listener) << "the frame does not listen";
    // Calling an empty std::function would throw, so a missing listener gives false; the
    // expectation above still fails the test, even one that expects false.
    return source.listener && source.listener(status);
  }

  SUpdateSource source;
  TRecordingFloatWindow<IFloatWindow> tip;
  CRecordingWindowMessageServices windows;
  std::filesystem::path folder;
};

TEST_F(UpdateStatusTest, ADownloadedUpdateCountsTheListedFilesAndTheCountedModuleArchives) {
  // The name ends at the first bar, and its backslash has to find bin/tool on disk; missing.dll is
  // never written and must add nothing.
  WriteBytes(folder / "UpdateHashList.dat", "Orvashow|abc|1\r\nbin\\tool|def\r\nmissing.dll|x\r\n");
  WriteBytes(folder / "Orvashow", std::string(1000, 'a'));
  WriteBytes(folder / "bin" / "tool", std::string(24, 'b'));
  WriteBytes(folder / "Lab" / "patch.phlt", PatchRecord(true, "lab.dat", 12) + PatchRecord(false, "skip.dat", 8) +
                                                PatchRecord(true, "gone.dat", 8));
  WriteBytes(folder / "lab.dat", "x");
  WriteBytes(folder / "lab.dat.7z", std::string(300, 'c'));
  WriteBytes(folder / "skip.dat", "x");
  WriteBytes(folder / "skip.dat.7z", std::string(5000, 'd'));
  SModuleRecord module;
  module.name = L"Lab";
  GetAppSettings()->Modules().push_back(module);
  EXPECT_TRUE(Report(1));
  // The settings are reached through a global accessor, so the module is taken out again before
  // the checks.
  GetAppSettings()->Modules().pop_back();
  // 1000 for Orvashow, 24 for bin/tool and 300 for lab.dat.7z. The unpacked lab.dat, the uncounted
  // skip.dat and gone.dat, which has no archive, add nothing.
  EXPECT_EQ(frame->m_nUpdateBytes, 1324u);
  EXPECT_EQ(frame->m_strUpdateVersion, L"3.2.1");
  EXPECT_EQ(frame->m_strUpdateInfo, L"Fixes");
  EXPECT_EQ(frame->m_nLastUpdateState, 1);
  EXPECT_EQ(GetAppSettings()->updateCheckState, 1);
  EXPECT_TRUE(PumpMessagesUntil([&] { return tip.Visible(); }));
}

TEST_F(UpdateStatusTest, AnEmptyListWithoutPatchesReportsNoBytesAndStillShowsTheTip) {
  WriteBytes(folder / "UpdateHashList.dat", "");
  // A stale value, so that the 0 below proves the count was written.
  frame->m_nUpdateBytes = 77;
  EXPECT_TRUE(Report(1));
  EXPECT_EQ(frame->m_nUpdateBytes, 0u);
  EXPECT_TRUE(PumpMessagesUntil([&] { return tip.Visible(); }));
}

TEST_F(UpdateStatusTest, AnUnreadableListEndsTheDownloadedStatusWithFalseKeepingThePreviousState) {
  // With no list file written, the report moves m_nUpdateState to 1 but must leave this 12 alone.
  frame->m_nLastUpdateState = 12;
  EXPECT_FALSE(Report(1));
  EXPECT_EQ(frame->m_nUpdateState, 1);
  EXPECT_EQ(frame->m_nLastUpdateState, 12);
}

TEST_F(UpdateStatusTest, ProgressStatesRefreshOnlyAVisibleUpdateWindow) {
  EXPECT_TRUE(Report(3));
  PumpWindowMessages();
  EXPECT_TRUE(windows.calls.empty());
  windows.updateWindow = windows.updateVisible = true;
  for (int status : {3, 8, 12, 5}) EXPECT_TRUE(Report(status));
  PumpWindowMessages();
  // Four reports give three refreshes; the first Report(3), made without a window, added none.
  EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "ShowUpdateProgress"), 3);
  EXPECT_EQ(frame->m_nLastUpdateState, 5);
}

TEST_F(UpdateStatusTest, APatchRecordAnnouncingAnOverlongNameEndsTheList) {
  const std::filesystem::path list = folder / "m" / "patch.phlt";
  // The record after the overlong one is well formed, yet it must not be read.
  WriteBytes(list, PatchRecord(true, "first", 5) + PatchRecord(true, "long", 300) + PatchRecord(true, "after", 5));
  EXPECT_EQ(ReadCountedPatchNames(FromFsPath(list)), std::vector<std::wstring>{L"first"});
  // Twenty bytes end the second record right after its length field, inside the header; the name
  // read before it is kept.
  WriteBytes(list, PatchRecord(true, "first", 5) + PatchRecord(true, "cut", 9).substr(0, 20));
  EXPECT_EQ(ReadCountedPatchNames(FromFsPath(list)), std::vector<std::wstring>{L"first"});
}

}  // namespace
}  // namespace orva::test
