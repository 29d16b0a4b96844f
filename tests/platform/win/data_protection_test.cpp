/*
 * Round-trips secrets through CryptProtectData and the win::ProtectForUser pair, then checks that
 * altered bytes, a different key, different entropy or an unsuitable key file make them fail. The
 * fixture's Protect and Unprotect wrap the blob calls in vectors and strings, copying each output
 * buffer before LocalFree releases it. The tests that inspect the key file's mode or change its
 * mode or owner protect something first, so that there is a key in place to look at.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "platform/win/data_protection.h"
#include "platform/win/last_error.h"
#include "platform/win/local_memory.h"
#include "tests/support/program_folder.h"
#include "tests/support/scoped_environment.h"

namespace orva::test {
namespace {

class DataProtectionTest : public ProgramFolderTest {
 protected:
  std::filesystem::path KeyFile() const { return Root() / "user.key"; }

  static std::vector<uint8_t> Protect(const std::string& plain) {
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
    DATA_BLOB out;
    EXPECT_TRUE(CryptProtectData(&in, L"password", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
    std::vector<uint8_t> bytes(out.pbData, out.pbData + out.cbData);
    LocalFree(out.pbData);
    return bytes;
  }
  // Taken by value because DATA_BLOB needs a writable pointer. A refusal becomes nullopt, which
  // keeps it apart from an empty string that was opened successfully.
  static std::optional<std::string> Unprotect(std::vector<uint8_t> bytes) {
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), bytes.data()};
    DATA_BLOB out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) {
      return std::nullopt;
    }
    std::string plain(reinterpret_cast<char*>(out.pbData), out.cbData);
    LocalFree(out.pbData);
    return plain;
  }
};

TEST_F(DataProtectionTest, RoundTripsWithoutPlaintextUnderAPrivateKey) {
  const std::string secret = "teacher-password-2016";
  std::vector<uint8_t> first = Protect(secret);
  std::vector<uint8_t> second = Protect(secret);
  EXPECT_EQ(Unprotect(first), secret);
  EXPECT_NE(first, second) << "every protection takes a fresh nonce";
  std::string bytes(first.begin(), first.end());
  EXPECT_EQ(bytes.find("teacher"), std::string::npos);
  EXPECT_EQ(bytes.find("2016"), std::string::npos);
  EXPECT_EQ(Unprotect(Protect("")), "");

  struct stat info {};
  ASSERT_EQ(stat(KeyFile().c_str(), &info), 0);
  // The mask drops the file-type bits that st_mode also carries, leaving the permissions: 0600
  // lets only the owner read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
}

TEST_F(DataProtectionTest, RefusesAlteredDataAnotherKeyAndOtherEntropy) {
  std::vector<uint8_t> good = Protect("secret");
  // A flipped bit anywhere: the mark, the nonce, the tag, the cipher text; then truncation.
  for (size_t at : {size_t{0}, size_t{5}, size_t{20}, good.size() - 1}) {
    std::vector<uint8_t> bad = good;
    // Flipping one bit changes the byte whatever its random value was; storing a fixed value could
    // by chance leave it as it was.
    bad[at] ^= 0x01;
    EXPECT_EQ(Unprotect(bad), std::nullopt) << "byte " << at;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  }
  EXPECT_EQ(Unprotect(std::vector<uint8_t>(good.begin(), good.end() - 1)), std::nullopt);
  EXPECT_EQ(Unprotect({}), std::nullopt);

  std::vector<uint8_t> entropy = {1, 2, 3};
  auto bound = win::ProtectForUser(std::vector<uint8_t>{'x'}, entropy);
  ASSERT_TRUE(bound);
  EXPECT_TRUE(win::UnprotectForUser(*bound, entropy));
  EXPECT_FALSE(win::UnprotectForUser(*bound, std::vector<uint8_t>{1, 2, 4}));

  // The variable changes between two calls in one process, so the key location has to be looked up
  // again for each call and not remembered from the first.
  setenv("ORVASHOW_USER_KEY", (Root() / "other.key").c_str(), 1);
  EXPECT_EQ(Unprotect(good), std::nullopt) << "another user's key";
}

// A key is only the user's when nobody else wrote it or may read it: a planted
// or readable key would open the teacher's secrets to another user.
TEST_F(DataProtectionTest, AKeyFileOfAnotherOwnerOrOpenToOthersIsRefused) {
  std::vector<uint8_t> sealed = Protect("teacher-secret");
  ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);
  EXPECT_EQ(Unprotect(sealed), std::nullopt) << "a key others may read";
  // Protecting is refused too, and must not replace the key: once the mode is restored, the data
  // sealed earlier has to open again, which needs the same key.
  EXPECT_FALSE(win::ProtectForUser(std::vector<uint8_t>{'x'}, {}));
  ASSERT_EQ(::chmod(KeyFile().c_str(), 0600), 0);
  EXPECT_EQ(Unprotect(sealed), "teacher-secret");
  // Only root may give a file away, so the mode checks come first and run for every user.
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to give the key to another user";
  }
  ASSERT_EQ(::chown(KeyFile().c_str(), 65534, 65534), 0);
  EXPECT_EQ(Unprotect(sealed), std::nullopt) << "a key another user planted";
}

TEST_F(DataProtectionTest, WithoutAHomeOrANamedKeyNothingIsProtected) {
  CScopedEnvironment environment;
  for (const char* name : {"ORVASHOW_USER_KEY", "XDG_CONFIG_HOME", "HOME"}) environment.Set(name, nullptr);
  EXPECT_FALSE(win::ProtectForUser(std::vector<uint8_t>{'x'}, {}));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // HOME alone is enough: the key then lands in .config/orvashow below it.
  environment.Set("HOME", (Root() / "home").c_str());
  EXPECT_TRUE(win::ProtectForUser(std::vector<uint8_t>{'x'}, {}));
  EXPECT_TRUE(std::filesystem::exists(Root() / "home" / ".config" / "orvashow" / "user.key"));
}

}  // namespace
}  // namespace orva::test
