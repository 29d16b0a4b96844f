// Files dropped on a window: the drop goes to the window or its nearest
// ancestor that accepts files, its paths read whole through the count, length
// and copy queries, and the callers' reading leaves out what names nothing;
// other programs' URI lists give only local file paths.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/win/drop_files.h"
#include "platform/win/file_uri.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/utf8.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

namespace fs = std::filesystem;

struct SDropSeen {
  HWND window = nullptr;
  HDROP drop = nullptr;
};

// The window procedure is a plain function with no way to the fixture, so it reports through this
// pointer. It is null outside a running test, and the procedure then records nothing.
SDropSeen* g_seen = nullptr;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DROPFILES && g_seen) *g_seen = SDropSeen{window, reinterpret_cast<HDROP>(wParam)};
  return DefWindowProc(window, message, wParam, lParam);
}

class FileDropTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"OrvaDropTarget";
    // The result goes unchecked because SetUp runs for each test and the class may still be
    // registered from the one before.
    RegisterClassEx(&windowClass);
    m_top = CreateWindowEx(0, L"OrvaDropTarget", L"", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    m_child = CreateWindowEx(0, L"OrvaDropTarget", L"", WS_CHILD | WS_VISIBLE, 50, 40, 200, 100, m_top, nullptr,
                             nullptr, nullptr);
    g_seen = &m_seen;
  }
  void TearDown() override {
    g_seen = nullptr;
    // Destroying the parent window destroys m_child with it.
    DestroyWindow(m_top);
    ProgramFolderTest::TearDown();
  }

  // Clears the last record first, so an earlier drop cannot satisfy the wait, then pumps messages
  // until the procedure has seen the new one. Returns null when no window takes the drop. The
  // caller ends the returned handle with DragFinish.
  HDROP Drop(HWND on, const std::vector<std::wstring>& paths, POINT at = {10, 10}) {
    m_seen = {};
    if (!orva::win::DropFilesOnWindow(on, paths, at)) return nullptr;
    EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return m_seen.drop != nullptr; }));
    return m_seen.drop;
  }

  // Creates the parent folders as needed and writes one byte, so that the path names a real file
  // when the drop is read.
  fs::path MakeFile(const fs::path& name) {
    fs::create_directories((Root() / name).parent_path());
    std::ofstream(Root() / name) << "x";
    return Root() / name;
  }

  HWND m_top = nullptr;
  HWND m_child = nullptr;
  SDropSeen m_seen;
};

std::wstring Wide(const fs::path& path) { return orva::win::FromUtf8(path.string()); }

TEST_F(FileDropTest, ADropGoesToTheNearestWindowThatAcceptsFilesAndNoneRefusesIt) {
  EXPECT_EQ(orva::win::DropFilesOnWindow(m_child, {L"/a"}, {0, 0}), nullptr) << "nobody accepts files";
  EXPECT_FALSE(orva::win::TreeAcceptsFiles(m_top));

  DragAcceptFiles(m_top, TRUE);
  EXPECT_TRUE(orva::win::TreeAcceptsFiles(m_top));
  HDROP drop = Drop(m_child, {L"/a"}, {10, 20});
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(m_seen.window, m_top) << "the child hands the drop to its parent";
  POINT point{};
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  // The point is given in the child's coordinates and read in those of the window that received
  // the drop: (10, 20) plus the child's origin (50, 40) gives (60, 60).
  EXPECT_EQ(point.x, 60);
  EXPECT_EQ(point.y, 60);
  DragFinish(drop);

  // Now both windows accept files, and the one dropped on comes before its parent.
  SetWindowLong(m_child, GWL_EXSTYLE, WS_EX_ACCEPTFILES);
  Drop(m_child, {L"/a"});
  EXPECT_EQ(m_seen.window, m_child);
  DragFinish(m_seen.drop);
}

TEST_F(FileDropTest, PathsAreCountedMeasuredAndCopiedWholeAndAFinishedDropReadsEmpty) {
  DragAcceptFiles(m_top, TRUE);
  // 1 + 300 + 5 = 306 characters, well past the customary 260, so a fixed path buffer anywhere on
  // the way would cut it.
  const std::wstring longPath = L"/" + std::wstring(300, L'\x5F55') + L".pptx";
  HDROP drop = Drop(m_top, {L"/short", longPath});
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), longPath.size());
  // One place more than the path, filled with question marks: the comparison through c_str() holds
  // only if the call wrote the terminator itself.
  std::wstring read(longPath.size() + 1, L'?');
  EXPECT_EQ(DragQueryFileW(drop, 1, read.data(), static_cast<UINT>(read.size())), longPath.size());
  EXPECT_EQ(read.c_str(), longPath);
  wchar_t small[4];
  EXPECT_EQ(DragQueryFileW(drop, 0, small, 4), 3u) << "a short buffer takes what fits and a terminator";
  EXPECT_STREQ(small, L"/sh");
  // Valid indexes are 0 and 1; one past the end gives length 0.
  EXPECT_EQ(DragQueryFileW(drop, 2, nullptr, 0), 0u);
  DragFinish(drop);
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST_F(FileDropTest, ReadingADropKeepsFilesAndFoldersApartAndLeavesOutWhatIsMissing) {
  DragAcceptFiles(m_top, TRUE);
  // The part below Root() is 120 + 1 + 120 + 1 + 8 = 250 bytes, and the root takes it past 260.
  // The name is UTF-8, so the path must also survive the way to wide characters and back.
  const fs::path deep = MakeFile(fs::path(std::string(120, 'd')) / std::string(120, 'e') / "\xE8\xAF\xBE.pptx");
  const fs::path plain = MakeFile("a b.mp4");
  fs::create_directories(Root() / "folder");
  HDROP drop = Drop(m_top, {Wide(plain), Wide(Root() / "gone.ppt"), Wide(Root() / "folder"), Wide(deep)});
  ASSERT_NE(drop, nullptr);
  const orva::win::SDroppedPaths read = orva::win::ReadDroppedPaths(drop);
  // The two files keep the order they were dropped in, although a missing file and a folder stood
  // between them.
  EXPECT_EQ(read.files, (std::vector<fs::path>{plain, deep}));
  EXPECT_GT(deep.string().size(), 260u);
  EXPECT_EQ(read.folders, (std::vector<fs::path>{Root() / "folder"}));
  DragFinish(drop);
}

TEST(FileUriList, OnlyLocalFileUrisGivePathsWithTheirEscapesDecoded) {
  // The refused escapes are one cut short, one that is not hexadecimal, and %00, which would end
  // the path early wherever it is used as a C string. A query is refused as well, since it is no
  // part of a file name.
  const struct {
    const char* uri;
    const wchar_t* path;  // null: left out
  } kCases[] = {
      {"file:///home/t/a%20b.pptx", L"/home/t/a b.pptx"},
      {"file://localhost/home/t/x.mp4", L"/home/t/x.mp4"},
      {"FILE:///tmp/%E8%AF%BE%E4%BB%B6.ppt", L"/tmp/\x8BFE\x4EF6.ppt"},
      {"file:///tmp/100%25.png", L"/tmp/100%.png"},
      {"https://example.org/a.pptx", nullptr},
      {"file://otherhost/share/a.pptx", nullptr},
      {"file:///tmp/broken%2", nullptr},
      {"file:///tmp/bad%zz", nullptr},
      {"file:///tmp/nul%00.ppt", nullptr},
      {"file:///tmp/a.ppt?x=1", nullptr},
      {"/tmp/bare.ppt", nullptr},
  };
  for (const auto& c : kCases) {
    std::optional<std::wstring> path = orva::win::PathOfFileUri(c.uri);
    if (c.path) {
      EXPECT_EQ(path, std::wstring(c.path)) << c.uri;
    } else {
      EXPECT_FALSE(path) << c.uri;
    }
  }
  // Lines may end in CRLF or a bare LF, and blank lines are skipped. A '#' marks a comment only as
  // a plain character at the start of a line; the escaped %23 belongs to the path.
  EXPECT_EQ(orva::win::PathsOfUriList("# a comment\r\nfile:///a\r\nhttp://b/c\r\n\r\nfile:///d%23e\n"),
            (std::vector<std::wstring>{L"/a", L"/d#e"}));
  // Space, '%', '#' and '?' all mean something in a URI, so the writer must escape each one for
  // the reader to return the same path.
  const std::wstring odd = L"/tmp/\x8BFE 50%#?.ppt";
  EXPECT_EQ(orva::win::PathsOfUriList(orva::win::UriListOf({odd})), std::vector<std::wstring>{odd});
}

}  // namespace
