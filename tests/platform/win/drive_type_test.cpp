// Storage kinds read from a scripted mount table, and the reported version.
#include "platform/win/drive_type.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/win/last_error.h"
#include "platform/win/version_info.h"
#include "tests/support/program_folder.h"

namespace {

class DriveTypeTest : public orva::test::ProgramFolderTest {
 protected:
  void TearDown() override {
    // The table path is held outside the fixture. Left set, it would make a later test such as
    // TheRealMountTableHoldsTheRoot read this test's table.
    orva::win::SetMountTablePath("");
    ProgramFolderTest::TearDown();
  }
};

TEST_F(DriveTypeTest, TheLongestMountPointDecidesTheKind) {
  const std::filesystem::path table = Root() / "mounts";
  // Each line gives source, mount point, file system type and options. A space in a mount point is
  // written as the octal escape \040, so the USB case matches only if it is decoded.
  std::ofstream(table) << "/dev/sda1 / ext4 rw 0 0\n"
                          "server:/share /net/share nfs4 rw 0 0\n"
                          "/dev/sdb1 /media/teacher/USB\\040STICK vfat rw 0 0\n"
                          "/dev/sr0 /mnt/disc iso9660 ro 0 0\n"
                          "proc /proc proc rw 0 0\n"
                          "tmpfs /net/share/local tmpfs rw 0 0\n";
  orva::win::SetMountTablePath(table.string());
  // "/net/share/local/x" lies under both "/net/share" (10 characters) and "/net/share/local" (16);
  // the longer one wins, so it is fixed and not remote. "/net/shared" begins with the same 10
  // characters but is no folder below that mount, so it falls back to "/".
  const struct {
    const wchar_t* path;
    UINT kind;
  } cases[] = {
      {L"/home/teacher", DRIVE_FIXED},
      {L"/net/share/lessons", DRIVE_REMOTE},
      {L"/net/shared", DRIVE_FIXED},
      {L"/net/share/local/x", DRIVE_FIXED},
      {L"/media/teacher/USB STICK/x", DRIVE_REMOVABLE},
      {L"/mnt/disc/a", DRIVE_CDROM},
      {L"/proc/1", DRIVE_UNKNOWN},
      {L"relative", DRIVE_NO_ROOT_DIR},
      {L"", DRIVE_NO_ROOT_DIR},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDriveTypeW(c.path), c.kind) << c.path;
  // With no table to read, even an absolute path has no mount point, and the answer is the same as
  // for a relative path.
  orva::win::SetMountTablePath((Root() / "missing").string());
  EXPECT_EQ(GetDriveTypeW(L"/home"), DRIVE_NO_ROOT_DIR);
}

TEST_F(DriveTypeTest, TheRealMountTableHoldsTheRoot) { EXPECT_NE(GetDriveTypeW(L"/"), DRIVE_NO_ROOT_DIR); }

TEST(VersionInfoTest, TheReportedVersionIsTheOneSetOnTheNtPlatform) {
  OSVERSIONINFOW info;
  ASSERT_TRUE(GetVersionEx(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  orva::win::SetReportedVersion(6, 1, 7601);
  ASSERT_TRUE(GetVersionEx(&info));
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.dwBuildNumber, 7601u);
  // The reported version is shared by the whole process, so it is put back before the test ends.
  orva::win::SetReportedVersion(10, 0, 19045);
  // Four bytes hold just the size field itself, with no room for a version.
  info.dwOSVersionInfoSize = 4;
  EXPECT_FALSE(GetVersionEx(&info));
}

// "6.minor or later with any service pack", as callers ask it, against the reported versions.
TEST(VersionInfoTest, MajorMinorAndServicePackCompareAsOneVersion) {
  struct SCase {
    DWORD major, minor, build;
    DWORD askedMinor;
    bool met;
  } cases[] = {
      {10, 0, 19045, 2, true},  // 10.0 is past 6.2 though its minor is lower
      {6, 2, 9200, 2, true},    {6, 1, 7601, 2, false}, {6, 0, 6000, 0, true}, {5, 1, 2600, 0, false},
  };
  // Each call adds the comparison for one field to the mask passed in, so the three nest, starting
  // from 0.
  const auto conditions = VerSetConditionMask(
      VerSetConditionMask(VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL), VER_MINORVERSION, VER_GREATER_EQUAL),
      VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  for (const SCase& c : cases) {
    orva::win::SetReportedVersion(c.major, c.minor, c.build);
    OSVERSIONINFOEXW asked;
    asked.dwMajorVersion = 6;
    asked.dwMinorVersion = c.askedMinor;
    // The fields are weighed from the major version down: 5.1 against 6.0 fails on the major
    // number, although its minor 1 is above 0.
    EXPECT_EQ(VerifyVersionInfoW(&asked, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, conditions) != FALSE,
              c.met)
        << c.major << "." << c.minor << " against 6." << c.askedMinor;
    if (!c.met) {
      EXPECT_EQ(GetLastError(), ERROR_OLD_WIN_VERSION);
    }
  }
  orva::win::SetReportedVersion(10, 0, 19045);
  OSVERSIONINFOEXW exact;
  exact.dwMajorVersion = 10;
  EXPECT_TRUE(VerifyVersionInfoW(&exact, VER_MAJORVERSION, VerSetConditionMask(0, VER_MAJORVERSION, VER_EQUAL)));
  // An empty field mask is a failure, not a condition that holds trivially.
  EXPECT_FALSE(VerifyVersionInfoW(&exact, 0, 0)) << "nothing asked";
}

}  // namespace
