// The local page addresses as one table, with a chapter, a user and the
// question server's ports and key from the tool context and English as the
// interface language.
#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "app/tools/local_player_url_builder.h"
#include "app/tools/tool_context.h"
#include "core/text/program_paths.h"
#include "core/text/url_coding.h"
#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Builds page addresses from a fixed tool context and compares them as whole strings, so the order
// of the parameters counts as much as their values. The fixture sets the language and installs the
// context for one test at a time. The builder reads the context again at each call, so a test
// changes a field and simply asks once more. Besides the addresses themselves, the tests cover
// ports out of range, the length limit and reading values back out of an address.
class CFixedToolContext : public IToolContext {
 public:
  // Both values are written even when the result is false; an empty id alone is what means there
  // is no chapter.
  bool GetCurrentChapter(std::wstring& id, std::wstring& title) override {
    id = chapterId;
    title = chapterTitle;
    return !id.empty();
  }
  int32_t UserId() override { return 2077; }
  // This is 112 * 2^32, so its low 32 bits are zero and a cut to 32 bits anywhere on the way would
  // show as org=0.
  int64_t OrganisationId() override { return 481036337152LL; }
  bool IsPresentationHost64() override { return false; }
  int QuestionServerPort() override { return port; }
  int QuestionServerControlPort() override { return control; }
  std::string QuestionServerKey() override { return "k1"; }

  // Not the well-known ports: the server reports the ones it picked.
  int port = 41234;
  // Differs from port, so an address built with the wrong one of the two fails the comparison.
  int control = 41235;
  std::wstring chapterId = L"c-9";
  // The space and the ampersand have to be escaped, as Sun%20%26%20Moon; a bare & would end the
  // parameter after "Sun ".
  std::wstring chapterTitle = L"Sun & Moon";
};

class LocalPlayerUrlBuilderTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The value 1 appears in the addresses as _lang_=en_US.
    GetAppSettings()->language = 1;
    InstallToolContext(&m_context);
  }
  void TearDown() override {
    // The context is a member of the fixture, so its pointer has to be withdrawn before the
    // fixture is destroyed.
    InstallToolContext(nullptr);
    ProgramFolderTest::TearDown();
  }
  CLocalPlayerUrlBuilder& Builder() { return *CLocalPlayerUrlBuilder::GetInstance(); }
  CFixedToolContext m_context;
};

TEST_F(LocalPlayerUrlBuilderTest, MainXmlFolders) {
  // Backslashes become slashes, everything from main.xml on is cut off and a slash left at the end
  // goes too: C:\p\main.xml\x gives C:/p.
  std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"C:\\p\\q\\", L"C:/p/q"},         {L"C:\\p\\q\\main.xml", L"C:/p/q"},
      {L"C:\\p\\main.xml\\x", L"C:/p"},   {L"C:\\a\\b\\main.xml", L"C:/a/b"},
      {L"/srv/lesson/", L"/srv/lesson"},  {L"", L""},
  };
  for (const auto& [path, dir] : cases) {
    EXPECT_EQ(Builder().GetMainXmlDir(path), dir) << path;
  }
}

TEST_F(LocalPlayerUrlBuilderTest, TheAddressesOfTheLocalPages) {
  const std::wstring player = GetPlayerIndexPath();
  const std::wstring fileAddress = UrlEncode(orva::win::ToUtf8(L"file://" + GetAppDirectory() + L"/Package/nodejs/app/player/index.html"), true);
  // C:\p and C:\p\main.xml lead to the same main value, and the tool type "3" appears only
  // together with isTools. Paths are escaped as UTF-8 but keep their colon and slashes, so "课 1"
  // becomes %E8%AF%BE%201. The socket address is a value inside another address, so its own
  // colons, slashes, ? and = are escaped as well, and it uses the control port 41235 where the
  // pages use 41234.
  std::pair<std::wstring, std::wstring> cases[] = {
      {Builder().BuildLocalPlayerUrl(L"C:\\p", true, false, L"3"),
       player + L"?main=/C:/p/main.xml&sys=pavlet&hidePage=footer&isTools=true&ToolType=3&_lang_=en_US"},
      {Builder().BuildLocalPlayerUrl(L"C:\\p\\main.xml", false, true, L"3"),
       player + L"?main=/C:/p/main.xml&sys=pavlet&hidePage=footer&isEditable=true&_lang_=en_US"},
      {Builder().BuildPreviewPlayerUrl(L"C:\\课 1\\main.xml"),
       L"http://127.0.0.1:41234/prepare/player.html?key=k1&file_path=C:/%E8%AF%BE%201"
       L"&sys=pavlet&isPreview=true&hidePage=footer&_lang_=en_US"},
      {Builder().BuildToolPageUrl(false),
       player + L"?sys=pavlet&transparent=true&loadconfig=true&hide_toolbar=true&_lang_=en_US"},
      {Builder().BuildToolPageUrl(true),
       player + L"?sys=pavlet&transparent=true&loadconfig=true&hide_toolbar=true&_lang_=en_US"
                L"&wsurl=ws%3A%2F%2F127.0.0.1%3A41235%2F%3Fkey%3Dk1"},
      {Builder().BuildPrepareEditUrl(L"D:/x y/a.pptx"),
       L"http://127.0.0.1:41234/prepare/edit.html?key=k1&file_path=D:/x%20y/a.pptx&creator=2077&org=481036337152"
       L"&_lang_=en_US"},
      {Builder().BuildPrepareIndexUrl(),
       L"http://127.0.0.1:41234/prepare/index.html?key=k1&chapter_id=c-9&chapter_name=Sun%20%26%20Moon&creator=2077"
       L"&org=481036337152&_lang_=en_US"},
      {Builder().BuildThumbnailPreviewUrl(L"C:\\p\\q", true),
       fileAddress + L"?main=/C:/p/q/main.xml&sys=pavlet&isPreview=true&hidePage=footer,toolbar&thumbnail=true"
                     L"&chapter_id=c-9&chapter_name=Sun%20%26%20Moon&creator=2077&_lang_=en_US&isTools=true"},
  };
  for (const auto& [built, expected] : cases) {
    EXPECT_EQ(built, expected);
  }
}

TEST_F(LocalPlayerUrlBuilderTest, WithoutAChapterItsValuesAreEmpty) {
  m_context.chapterId.clear();
  m_context.chapterTitle.clear();
  // Both chapter parameters stay in the address with nothing after their = sign; they are not left
  // out.
  EXPECT_EQ(Builder().BuildPrepareIndexUrl(),
            L"http://127.0.0.1:41234/prepare/index.html?key=k1&chapter_id=&chapter_name=&creator=2077&org=481036337152"
            L"&_lang_=en_US");
}

// A page of a server that is not running would go to whatever listens on a
// guessed port: no address, and the tool page opens without a socket.
TEST_F(LocalPlayerUrlBuilderTest, WithoutARunningQuestionServerItsPagesHaveNoAddress) {
  const std::wstring toolPage = Builder().BuildToolPageUrl(false);
  // Valid ports run from 1 to 65535. The values 0 and 65536 lie just outside, and 65536 would turn
  // into 0 if it were cut to 16 bits.
  for (const int port : {0, -1, 65536}) {
    m_context.port = m_context.control = port;
    EXPECT_EQ(Builder().BuildPreviewPlayerUrl(L"C:\\p"), L"") << port;
    EXPECT_EQ(Builder().BuildPrepareEditUrl(L"C:/a.pptx"), L"") << port;
    EXPECT_EQ(Builder().BuildPrepareIndexUrl(), L"") << port;
    EXPECT_EQ(Builder().BuildToolPageUrl(true), toolPage) << port;
  }
}

TEST_F(LocalPlayerUrlBuilderTest, AThumbnailAddressTooLongIsRefused) {
  m_context.chapterTitle.clear();
  std::wstring fits = Builder().BuildThumbnailPreviewUrl(L"C:\\p", false);
  ASSERT_FALSE(fits.empty());
  // The room is measured because the program folder's path is part of the address and its length
  // depends on where the tests run. The letter a needs no escaping, so each one adds exactly one
  // character and the title fills the limit to the last place.
  size_t room = CLocalPlayerUrlBuilder::kMaxThumbnailUrl - fits.size();
  m_context.chapterTitle = std::wstring(room, L'a');
  EXPECT_EQ(Builder().BuildThumbnailPreviewUrl(L"C:\\p", false).size(), CLocalPlayerUrlBuilder::kMaxThumbnailUrl);
  // One character over the limit gives an empty address, not a shortened one.
  m_context.chapterTitle += L"a";
  EXPECT_EQ(Builder().BuildThumbnailPreviewUrl(L"C:\\p", false), L"");
}

TEST_F(LocalPlayerUrlBuilderTest, ToolFlagsReadFromAnAddress) {
  std::wstring url = Builder().BuildLocalPlayerUrl(L"C:\\p", true, false, L"3");
  EXPECT_TRUE(Builder().UrlHasToolsFlag(url));
  EXPECT_FALSE(Builder().UrlHasToolsFlag(Builder().BuildLocalPlayerUrl(L"C:\\p", false, false, L"3")));
  // The tool type is the text between ToolType= and the first &_lang_= of the whole address.
  // Without that end mark, or with its first occurrence ahead of ToolType, the result is empty. In
  // the row that gives "7" the first _lang_ follows a ? and so does not count as the mark. When
  // both appear twice, the first pair decides, which gives "ab".
  std::pair<std::wstring, std::wstring> cases[] = {
      {url, L"3"},
      {L"x?a=1&ToolType=12", L""},
      {L"x?&_lang_=en&ToolType=7&_lang_=zh", L""},
      {L"x?_lang_=en&ToolType=7&_lang_=zh", L"7"},
      {L"x?&_lang_=en&ToolType=7", L""},
      {L"x?&ToolType=&_lang_=en", L""},
      {L"x?&ToolType=ab&_lang_=en&ToolType=c&_lang_=d", L"ab"},
  };
  for (const auto& [address, toolType] : cases) {
    EXPECT_EQ(Builder().GetToolTypeFromUrl(address), toolType) << orva::win::ToUtf8(address);
  }
}

}  // namespace
}  // namespace orva::test
