/*
 * Checks what the program reports about the machine it runs on and about module files, using
 * inputs the tests make up: release-file text, adapter lists and tiny module files written under
 * the fixture's folder. The exceptions are the last check of the first test and the host-name
 * lookups, which ask the running system.
 */
#include "core/system/system_information.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/program_folder.h"

namespace {

// The quoted PRETTY_NAME wins over NAME and loses its bracketed suffix; NAME serves when it stands
// alone. The closing check needs a system whose own name can be found.
TEST(SystemInformationTest, OsNameComesFromTheReleaseFile) {
  const struct {
    std::string text;
    std::wstring name;
  } cases[] = {
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
       L"Debian GNU/Linux 12"},
      {"NAME=Arch\n", L"Arch"},
      {"# nothing\n", kOsNameUnknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OsNameFromRelease(c.text), c.name) << c.text;
  }
  EXPECT_NE(GetOsName(), kOsNameUnknown);
}

TEST(SystemInformationTest, MacAddressOfTheFirstWiredOrPciAdapter) {
  const std::vector<SAdapterInfo> adapters = {
      {"tun0", 0, true, {9, 9}, "10.8.0.1"},
      {"Intel PCI wireless", kAdapterTypeWireless, true, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, "10.0.0.7"},
      {"eth0", kAdapterTypeEthernet, true, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, "192.168.1.5"},
  };
  // The wireless adapter wins over the wired one because it comes earlier in the list and its
  // description holds "PCI"; the tunnel matches on neither count.
  EXPECT_EQ(MacAddressOf(adapters), "001122334455");
  EXPECT_EQ(MacAddressOf({adapters[0], adapters[2]}), "001A2B3C4D5E");
  EXPECT_EQ(MacAddressOf({adapters[0]}), "");
}

TEST(SystemInformationTest, HostNamesResolveToTheirFirstAddress) {
  EXPECT_EQ(Domain2Ip("localhost"), "127.0.0.1");
  EXPECT_EQ(Domain2Ip("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(Domain2Ip("no-such-host.invalid"), "");
  EXPECT_EQ(Domain2Ip(""), "");
}

class ImageMachineTest : public orva::test::ProgramFolderTest {
 protected:
  std::string Module(const char* name, uint16_t machine) {
    // 0x80 bytes of DOS header and stub, then 4 bytes of signature and the 20-byte file header.
    // The little-endian offset at byte 60 points to the signature, and the machine field follows
    // it, low byte first: 0x8664 is stored as 64 86.
    std::string bytes(0x80 + 24, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[60] = static_cast<char>(0x80);
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    bytes[0x84] = static_cast<char>(machine & 0xFF);
    bytes[0x85] = static_cast<char>(machine >> 8);
    const std::string path = (Root() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(ImageMachineTest, MachineFieldOfThePeHeaderDecides) {
  EXPECT_TRUE(IsImage64Bit(Module("x64.dll", 0x8664)));
  EXPECT_TRUE(IsImage64Bit(Module("ia64.dll", 0x200)));
  EXPECT_FALSE(IsImage64Bit(Module("x86.dll", 0x14C)));
  EXPECT_FALSE(IsImage64Bit((Root() / "missing.dll").string()));
  // Two bytes pass for the start of a module but end long before the header offset at byte 60.
  std::ofstream(Root() / "short.dll") << "MZ";
  EXPECT_FALSE(IsImage64Bit((Root() / "short.dll").string()));
}

}  // namespace
