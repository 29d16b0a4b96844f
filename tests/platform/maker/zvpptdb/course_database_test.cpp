/*
 * Loads the course database library with dlopen and drives it through five exported functions,
 * which the fixture looks up anew for each test. Records go in as JSON text holding a key and a
 * value, and a lookup by key hands back a buffer that must be returned to the library. The tests
 * cover replacement and reopening, awkward keys, refused input and parallel use, all on a database
 * path under the test's own root folder.
 */
#include <dlfcn.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// The library is reached the way the program reaches it: loaded by path, exports by name.
class CourseDatabaseLibraryTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_library = dlopen((RunFolder() / "bin" / "Lessoria" / "libZvPPTDB.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    open = Export<int32_t (*)(const char*)>("ZvDBOpen");
    insert = Export<uint32_t (*)(int32_t, const char*)>("ZvDBInsert");
    find = Export<char* (*)(int32_t, const char*)>("ZvDBFind");
    freeBuf = Export<void (*)(char*)>("ZvDBFreeBuf");
    close = Export<int32_t (*)(int32_t)>("ZvDBClose");
    path = (Root() / "ZvDB").string();
  }
  void TearDown() override {
    // Runs even when SetUp stopped at a failed load, so the handle may still be null.
    if (m_library) {
      dlclose(m_library);
    }
    ProgramFolderTest::TearDown();
  }

  template <typename Fn>
  Fn Export(const char* name) {
    return reinterpret_cast<Fn>(dlsym(m_library, name));
  }

  // Copies the text before the library's buffer is released. A null result becomes "<null>", so a
  // test expecting "" also proves that the library returned a real, empty string.
  std::string Find(int32_t handle, const std::string& key) {
    char* found = find(handle, ("{\"zvkey\" : \"" + key + "\"}").c_str());
    std::string text = found ? found : "<null>";
    freeBuf(found);
    return text;
  }

  // Neither argument is escaped, so a caller must pass text that is already valid inside a JSON
  // string, as the first test does with its quotes.
  static std::string Record(const std::string& key, const std::string& value) {
    return "{\n   \"zvkey\" : \"" + key + "\",\n   \"zvvalue\" : \"" + value + "\"\n}\n";
  }

  int32_t (*open)(const char*) = nullptr;
  uint32_t (*insert)(int32_t, const char*) = nullptr;
  char* (*find)(int32_t, const char*) = nullptr;
  void (*freeBuf)(char*) = nullptr;
  int32_t (*close)(int32_t) = nullptr;
  std::string path;

 private:
  void* m_library = nullptr;
};

TEST_F(CourseDatabaseLibraryTest, StoredRepliesComeBackUnderTheirKeyAfterReopening) {
  int32_t handle = open(path.c_str());
  ASSERT_NE(handle, 0);
  // Only the low byte counts here: a result of 0x100 would fail although it is not zero.
  EXPECT_NE(insert(handle, Record("k1000", "{\\\"total\\\":1}").c_str()) & 0xFF, 0u);
  EXPECT_NE(insert(handle, Record("k1000", "newer").c_str()) & 0xFF, 0u);
  close(handle);

  int32_t again = open(path.c_str());
  EXPECT_EQ(Find(again, "k1000"), "newer");
  EXPECT_EQ(Find(again, "other1000"), "");
  close(again);
}

TEST_F(CourseDatabaseLibraryTest, KeysAreDataNotSql) {
  int32_t handle = open(path.c_str());
  // The quote and bracket would end a literal in pasted-together SQL; the later "plain" insert
  // shows the table still works.
  std::string hostile = "x'); DROP TABLE replies; --";
  ASSERT_NE(insert(handle, Record(hostile, "v").c_str()), 0u);
  EXPECT_EQ(Find(handle, hostile), "v");
  ASSERT_NE(insert(handle, Record("plain", "w").c_str()), 0u);
  EXPECT_EQ(Find(handle, "plain"), "w");
  close(handle);
}

TEST_F(CourseDatabaseLibraryTest, RefusesBadRecordsHandlesAndPaths) {
  int32_t handle = open(path.c_str());
  EXPECT_EQ(insert(handle, "not json"), 0u);
  EXPECT_EQ(insert(handle, "{\"zvkey\":\"k\"}"), 0u);
  EXPECT_EQ(insert(handle, nullptr), 0u);
  EXPECT_EQ(insert(9999, Record("k", "v").c_str()), 0u);
  EXPECT_EQ(Find(9999, "k"), "");
  EXPECT_EQ(open((Root() / "missing" / "folder" / "ZvDB").c_str()), 0);
  EXPECT_EQ(open(""), 0);
  close(handle);
}

TEST_F(CourseDatabaseLibraryTest, SeveralHandlesWorkOnOneDatabaseAtOnce) {
  constexpr int kWorkers = 4;
  constexpr int kRecords = 50;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    // The worker number is captured by value because the loop goes on changing it.
    workers.emplace_back([&, w] {
      int32_t handle = open(path.c_str());
      for (int i = 0; i < kRecords; ++i) {
        std::string key = std::to_string(w) + "-" + std::to_string(i);
        EXPECT_NE(insert(handle, Record(key, key).c_str()), 0u);
        EXPECT_EQ(Find(handle, key), key);
      }
      close(handle);
    });
  }
  for (auto& worker : workers) {
    worker.join();
  }
  int32_t handle = open(path.c_str());
  // The last record of the last worker, read through a fresh handle.
  EXPECT_EQ(Find(handle, "3-49"), "3-49");
  close(handle);
}

}  // namespace
}  // namespace orva::test
