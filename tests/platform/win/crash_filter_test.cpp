/*
 * Crashes a peer process and checks what it leaves behind: its exit code, the text of the dump and
 * the arguments the collector was started with. RunPeer returns the exit code, so the dump is read
 * after the peer has ended. A separate test checks VirtualQuery on an address of this process.
 */
#include <fstream>
#include <sstream>

#include "platform/win/crash_filter.h"
#include "platform/win/utf8.h"
#include "tests/platform/win/kernel_peer.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class CrashFilterTest : public ProgramFolderTest {};

TEST_F(CrashFilterTest, ACrashRunsTheFilterWhichWritesTheDumpAndStartsTheCollector) {
  std::filesystem::path dump = Home() / "Dump" / "crash.dmp";
  std::filesystem::create_directories(dump.parent_path());
  DWORD exitCode = RunPeer({L"crash", win::FromUtf8(dump.string()),
                            win::FromUtf8((RunFolder() / "bin" / "Faultbin").string())});
  // 128 plus the signal number is the shell's way to report death by a signal: SIGSEGV is 11 on
  // Linux, which gives 139.
  EXPECT_EQ(exitCode, 128u + SIGSEGV) << "the filter's verdict ends the process";

  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("signal SIGSEGV"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("code 0xc0000005"), std::string::npos);
  EXPECT_NE(text.str().find("data address 0x0\n"), std::string::npos) << "the null pointer that was read";
  EXPECT_NE(text.str().find("backtrace\n"), std::string::npos);

  auto records = RecordsOf("Faultbin");
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0]["argv"].size(), 3u);
  EXPECT_EQ(records[0]["argv"][1].asString(), "crash.dmp");
  // The collector gets the code in decimal, while the dump shows it in hexadecimal.
  EXPECT_EQ(records[0]["argv"][2].asString(), std::to_string(EXCEPTION_ACCESS_VIOLATION));
}

TEST(VirtualQueryTest, ReportsThePageThatHoldsAnAddress) {
  static char data[1];
  MEMORY_BASIC_INFORMATION info;
  ASSERT_EQ(VirtualQuery(data, &info, sizeof(info)), sizeof(info));
  auto base = reinterpret_cast<uintptr_t>(info.BaseAddress);
  EXPECT_LE(base, reinterpret_cast<uintptr_t>(data));
  EXPECT_LT(reinterpret_cast<uintptr_t>(data) - base, info.RegionSize);
  EXPECT_EQ(base % info.RegionSize, 0u);
  // A buffer too small for the structure yields 0 bytes written.
  EXPECT_EQ(VirtualQuery(data, &info, 1), 0u);
}

}  // namespace
}  // namespace orva::test
