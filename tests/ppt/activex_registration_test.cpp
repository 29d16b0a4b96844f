// The bitness decision that picks which control files get registered: from
// the executable the controller names, read as a real image file.
#include "ppt/controller/activex_registration.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/win/utf8.h"
#include "ppt/controller/ppt_controller.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// A controller that knows only where the host's executable is.
class CExePathController : public CPPTController {
 public:
  explicit CExePathController(std::wstring path) : m_path(std::move(path)) {}
  std::wstring GetPowerPointExePath() override { return m_path; }

 private:
  std::wstring m_path;
};

class ActiveXRegistrationTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    g_bPowerPoint64 = false;
    ProgramFolderTest::TearDown();
  }
  // The few header bytes an image's bitness is read from.
  std::wstring WriteImage(const char* name, uint16_t machine) {
    const std::filesystem::path path = Root() / name;
    std::array<unsigned char, 128> image{};
    image[0] = 'M';
    image[1] = 'Z';
    image[60] = 64;  // the PE header follows the DOS header
    std::memcpy(image.data() + 64, "PE\0\0", 4);
    image[68] = static_cast<unsigned char>(machine & 0xFF);
    image[69] = static_cast<unsigned char>(machine >> 8);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
    return win::FromUtf8(path.string());
  }
};

bool MachineIs64Bit() {
  utsname name{};
  return uname(&name) == 0 && (std::strcmp(name.machine, "x86_64") == 0 || std::strcmp(name.machine, "ia64") == 0);
}

TEST_F(ActiveXRegistrationTest, TheHostsOwnImageDecidesItsBitness) {
  const struct {
    const char* file;
    uint16_t machine;
    bool is64;
  } cases[] = {{"x64.exe", 0x8664, true}, {"ia64.exe", 0x0200, true}, {"x86.exe", 0x014C, false}};
  for (const auto& c : cases) {
    g_bPowerPoint64 = !c.is64;
    CExePathController controller(WriteImage(c.file, c.machine));
    DecidePowerPoint64(&controller);
    EXPECT_EQ(g_bPowerPoint64.load(), c.is64 && MachineIs64Bit()) << c.file;
  }
  g_bPowerPoint64 = true;
  CExePathController missing(win::FromUtf8((Root() / "nowhere.exe").string()));
  DecidePowerPoint64(&missing);
  EXPECT_FALSE(g_bPowerPoint64.load()) << "an image that cannot be read is not 64-bit";
}

TEST_F(ActiveXRegistrationTest, AMissingControlFileIsNotRegistered) {
  EXPECT_FALSE(RegisterControlFile(win::FromUtf8((Root() / "qzcef.ocx").string())));
  g_bPowerPoint64 = true;
  EXPECT_EQ(RegisterVideoActiveX(nullptr), 1);
  EXPECT_TRUE(g_bPowerPoint64.load()) << "without a controller the last decision stands";
}

// The registration's last step starts the video player ahead of the first show, so the first video a show asks for
// finds its window.
TEST_F(ActiveXRegistrationTest, TheRegistrationStartsTheVideoPlayerAhead) {
  std::filesystem::create_directories(Home() / "bin" / "RAZIZAderar");
  CopyProgram(ToolsFolder() / "orva_recorder", Home() / "bin" / "RAZIZAderar" / "RAZIZAderar");
  CopyProgram(ToolsFolder() / "orva_recorder", Home() / "bin" / "RAZIZAderar" / "RAZIZAderar64");
  RegisterCefActiveX(nullptr);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (RecordsOf(g_bPowerPoint64 ? "RAZIZAderar64" : "RAZIZAderar").empty() &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(RecordsOf(g_bPowerPoint64 ? "RAZIZAderar64" : "RAZIZAderar").size(), 1u);
}

}  // namespace
}  // namespace orva::test
