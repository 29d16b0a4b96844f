// The program check: with no trust list nothing is trusted; a listed file is,
// until its content changes; a request of another shape is refused as unknown.
#include "platform/win/trust.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class TrustTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    // The list path outlives the fixture object, so it is reset here to keep one test's list from
    // reaching the next.
    orva::win::SetTrustListPath(L"");
    ProgramFolderTest::TearDown();
  }
  std::wstring Write(const std::string& name, const std::string& content) {
    const std::filesystem::path file = Home() / name;
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the path is returned; binary mode keeps line ends as given.
    std::ofstream(file, std::ios::binary) << content;
    return file.wstring();
  }
  static LONG Check(const std::wstring& path) {
    WINTRUST_FILE_INFO file;
    file.pcwszFilePath = path.c_str();
    WINTRUST_DATA data;
    // data points to file and file to the characters of path, so all three must live until
    // WinVerifyTrust returns.
    data.pFile = &file;
    return WinVerifyTrust(nullptr, &WINTRUST_ACTION_GENERIC_VERIFY_V2, &data);
  }
};

TEST_F(TrustTest, OnlyAFileWhoseContentIsListedIsTrusted) {
  const std::wstring program = Write("tool.exe", "#!/bin/sh\n");
  const std::wstring other = Write("other.exe", "#!/bin/sh\necho\n");
  EXPECT_EQ(orva::win::FileSha256(Write("empty", "")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Check(program), TRUST_E_NOSIGNATURE) << "no list: nothing is trusted";

  // The digest is followed by CR LF and the next check passes, so the line end is no part of what
  // is compared.
  const std::wstring list = Write("trusted.txt", orva::win::FileSha256(program) + "\r\n");
  orva::win::SetTrustListPath(list);
  EXPECT_EQ(Check(program), 0);
  EXPECT_EQ(Check(other), TRUST_E_NOSIGNATURE);
  EXPECT_EQ(Check(Home().wstring() + L"/missing.exe"), TRUST_E_NOSIGNATURE);
  // The path and the list stay as they were and only the bytes change, so an earlier pass for the
  // same path must not be reused.
  std::ofstream(std::filesystem::path(program), std::ios::app) << "rm -rf ~\n";
  EXPECT_EQ(Check(program), TRUST_E_NOSIGNATURE) << "changed after it was listed";
}

TEST_F(TrustTest, ARequestOfAnotherShapeIsRefusedAsUnknown) {
  const std::wstring program = Write("tool.exe", "#!/bin/sh\n");
  // The program is listed first, so the refusals below come from the shape of the request and not
  // from an unlisted file.
  orva::win::SetTrustListPath(Write("trusted.txt", orva::win::FileSha256(program) + "\n"));
  WINTRUST_FILE_INFO file;
  file.pcwszFilePath = program.c_str();
  WINTRUST_DATA data;
  data.pFile = &file;
  const GUID otherAction{1, 2, 3, {}};
  EXPECT_EQ(WinVerifyTrust(nullptr, &otherAction, &data), TRUST_E_PROVIDER_UNKNOWN);
  EXPECT_EQ(WinVerifyTrust(nullptr, &WINTRUST_ACTION_GENERIC_VERIFY_V2, nullptr), TRUST_E_PROVIDER_UNKNOWN);
  data.pFile = nullptr;
  EXPECT_EQ(WinVerifyTrust(nullptr, &WINTRUST_ACTION_GENERIC_VERIFY_V2, &data), TRUST_E_PROVIDER_UNKNOWN);
}

}  // namespace
}  // namespace orva::test
