// Mappings over real files: what a view writes lands in the file, a writable
// mapping larger than the file grows it, and plain writes through the handle
// go where its position says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/file.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"

namespace orva::test {
namespace {

class FileMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (std::filesystem::temp_directory_path() / "orva-mapping-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable, and m_folder takes it
    // only afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    m_folder = folder;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::wstring Name(const std::string& file) const { return (m_folder / file).wstring(); }
  std::string Read(const std::string& file) const {
    std::ifstream in(m_folder / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Creates a missing file by default; tests that depend on whether the file exists pass their own
  // disposition.
  HANDLE Open(const std::string& file, DWORD access, DWORD disposition = OPEN_ALWAYS) const {
    return CreateFile(Name(file).c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  }

  std::filesystem::path m_folder;
};

TEST_F(FileMappingTest, AWritableMappingGrowsTheFileAndItsViewWritesIntoIt) {
  std::ofstream(m_folder / "data.bin", std::ios::binary) << "head";
  HANDLE file = Open("data.bin", GENERIC_READ | GENERIC_WRITE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // OPEN_ALWAYS succeeds either way, and only the last error tells an opened file from a created
  // one. It has to be read before another call changes it.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE mapping = CreateFileMapping(file, nullptr, PAGE_READWRITE, 0, 10000, nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(std::filesystem::file_size(m_folder / "data.bin"), 10000u) << "grown to the mapping's size";
  // The mapping keeps the file open once its handle is gone.
  CloseHandle(file);
  // A length of 0 maps everything from the offset to the end of the mapping, here all 10000 bytes.
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 4), "head");
  EXPECT_EQ(view[9999], '\0');
  // 9996 + 4 = 10000, so the text fills the last bytes of the mapping exactly.
  std::memcpy(view + 9996, "tail", 4);
  EXPECT_TRUE(UnmapViewOfFile(view));
  CloseHandle(mapping);
  const std::string bytes = Read("data.bin");
  EXPECT_EQ(bytes.substr(0, 4), "head");
  EXPECT_EQ(bytes.substr(9996), "tail");
}

TEST_F(FileMappingTest, ASizeOfZeroMapsTheWholeFileAndAReadOnlyMappingNeverGrowsIt) {
  std::ofstream(m_folder / "read.bin", std::ios::binary) << "0123456789";
  HANDLE file = Open("read.bin", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileMapping(file, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr) << "opened for reading";
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The file has 10 bytes, and a mapping of 20 would have to grow it, which a read-only mapping
  // may not do.
  EXPECT_EQ(CreateFileMapping(file, nullptr, PAGE_READONLY, 0, 20, nullptr), nullptr);
  EXPECT_EQ(std::filesystem::file_size(m_folder / "read.bin"), 10u);
  HANDLE mapping = CreateFileMapping(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  // The mapping took its size from the file, 10 bytes, so 11 is the smallest length that fails.
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 11), nullptr) << "past the end of the mapping";
  const auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 10), "0123456789");
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  CloseHandle(file);

  HANDLE empty = Open("empty.bin", GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(empty, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileMapping(empty, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr) << "an empty file has no size";
  // The size is valid this time, so the name alone is the reason for the refusal.
  EXPECT_EQ(CreateFileMapping(empty, nullptr, PAGE_READWRITE, 0, 4096, L"Named"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  CloseHandle(empty);
}

TEST_F(FileMappingTest, PlainWritesLandAtThePositionAndTheEndCanBeCut) {
  HANDLE file = Open("plain.bin", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "a new file";
  DWORD wrote = 0;
  ASSERT_TRUE(WriteFile(file, "abcdef", 6, &wrote, nullptr));
  EXPECT_EQ(wrote, 6u);
  // The text goes from "abcdef" to "abXYef" by the write at 2. One before the end of 6 is position
  // 5, and cutting there leaves "abXYe".
  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
  ASSERT_TRUE(WriteFile(file, "XY", 2, &wrote, nullptr));
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_END), 5u);
  ASSERT_TRUE(SetEndOfFile(file));
  // A position past 4 GiB travels in two halves; the file grows there only when cut at it.
  LONG high = 1;
  // High half 1 and low half 8 mean 4 GiB + 8. The call returns the low half and hands the high
  // half back through the pointer. No SetEndOfFile follows, so the file keeps its 5 bytes.
  EXPECT_EQ(SetFilePointer(file, 8, &high, FILE_BEGIN), 8u);
  EXPECT_EQ(high, 1);
  // Without a high half the distance is a signed 32-bit number, so this asks for a place before
  // the start. The failure value could also be the low half of a real position, which is why the
  // last error is checked too.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);
  CloseHandle(file);
  EXPECT_EQ(Read("plain.bin"), "abXYe");

  // CREATE_NEW must fail here because the file written above still exists.
  EXPECT_EQ(Open("plain.bin", GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Open("missing/x.bin", GENERIC_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace orva::test
