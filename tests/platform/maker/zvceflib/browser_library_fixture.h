// A test of the browser library as the program loads it: the library opened
// from the run folder, its exports looked up by name, pages written into the
// test's program folder, and the library ended after the test.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/maker/zvceflib/browser_test_host.h"
#include "tests/support/program_folder.h"

namespace orva::test {

class BrowserLibraryFixture : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_library = dlopen((RunFolder() / "bin" / "Lessoria" / "libZvCefLib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    std::filesystem::create_directories(Home());
  }
  void TearDown() override {
    if (m_library) {
      Export<void (*)()>("ZvCefUnInit")();
    }
    ProgramFolderTest::TearDown();
  }

  template <typename F>
  F Export(const char* name) {
    auto function = reinterpret_cast<F>(dlsym(m_library, name));
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  // Writes text to a file under the program folder and gives the file's address.
  std::wstring WritePage(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::path file = Home() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return L"file://" + file.wstring();
  }

  static Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    std::istringstream(text) >> value;
    return value;
  }

  void* m_library = nullptr;
};

}  // namespace orva::test
