// The common-font installer against the loopback cloud's content and font
// count services and the real cache manager: the list file's rules, a listed
// font downloaded into the font folder, added to fontconfig and registered,
// an unlisted one reported, and the rows the module download window shows.
#include "misc/fonts/font_in_stall_support.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/services/auxiliary_windows.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/font_count_module.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// A real font file is needed because fontconfig has to read it before it takes it in; made-up
// bytes would not do for the installing tests.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A line is "file,font,field" and counts once its line feed is there. No complete, non-empty line
// gives no list at all, while lines that are all unusable give an empty one, and the two are told
// apart. Several files of one font are joined by commas in the order of their lines. A file name
// that is empty, is ".." or holds a slash or a colon is dropped, since it could lead out of the
// font folder.
TEST(CommonFontList, LinesFieldsAndFileNames) {
  const struct {
    const char* text;
    bool anyLine;
    CommonFontList fonts;
  } cases[] = {
      {"kai.ttf,Kai,1\n", true, {{"Kai", "kai.ttf"}}},
      {"kai.ttf,Kai,1\nhei.ttf,Hei,1", true, {{"Kai", "kai.ttf"}}},  // no final line feed: the line is lost
      {"kai.ttf,Kai\n", true, {}},
      {"kai.ttf,Kai,1\n\nkai2.ttf,Kai,2,x\n", true, {{"Kai", "kai.ttf,kai2.ttf"}}},
      {"kai.ttf,Kai,1\r\n", true, {{"Kai", "kai.ttf"}}},  // the carriage return stays in the third field
      {"kai.ttf,,1\n", true, {{"", "kai.ttf"}}},
      {",Kai,1\n../x.ttf,Evil,1\nfonts/x.ttf,Evil,1\nc:x.ttf,Evil,1\n..,Evil,1\n", true, {}},
      {"", false, {}},
      {"\n\n", false, {}},
      {"kai.ttf,Kai,1", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<CommonFontList> fonts = ParseCommonFontList(c.text);
    ASSERT_EQ(fonts.has_value(), c.anyLine);
    if (fonts) {
      EXPECT_EQ(*fonts, c.fonts);
    }
  }
  // The name is cut to 50 characters before its first dot, and everything from that dot on is
  // kept: 60 letters and ".tar.ttf" become 50 letters and ".tar.ttf". A path without a dot or
  // without a slash gives an empty name.
  EXPECT_EQ(DownloadedFontName(L"/f/" + std::wstring(60, L'k') + L".tar.ttf"), std::string(50, 'k') + ".tar.ttf");
  EXPECT_EQ(DownloadedFontName(L"/f/kai"), "");
  EXPECT_EQ(DownloadedFontName(L"kai.ttf"), "");
}

// The module download window's rows as the installer drives them.
struct SRecordingRows : float_windows::TNoFloatWindow<IModularityDownload> {
  void PostAddModule(const std::wstring& title, const std::wstring& module, CloseListener) override {
    calls.push_back(L"add " + title + L" " + module);
  }
  void PostModuleTips(const std::wstring& module, const std::wstring& tips) override {
    calls.push_back(L"tips " + module + L" " + tips);
  }
  void PostModuleProgress(const std::wstring& module, int percent) override {
    // The transfer's own progress reports come between; the start and the end are what the row must show.
    const std::wstring call = L"progress " + module + L" " + std::to_wstring(percent);
    // How many reports a transfer makes varies from run to run, so 0 and 100 alone are kept, and a
    // repeat directly after itself is dropped. Reports of 0, 0, 40, 100, 100 leave two entries,
    // which lets a test wait for a fixed number of calls.
    if ((percent == 0 || percent == 100) && (calls.empty() || calls.back() != call)) calls.push_back(call);
  }
  void PostRemoveModule(const std::wstring& module) override { calls.push_back(L"remove " + module); }
  void PostShowWindow(bool show) override { calls.push_back(show ? L"show" : L"hide"); }
  std::vector<std::wstring> calls;
};

// Joins the installer to a loopback server that plays both the content and the font count service,
// and records what it tells the download window. Downloads finish in the background, so a test
// starts one, pumps until the expected row call has arrived and only then looks at the folder,
// fontconfig and the registry.
class FontInStallSupportTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    // Both services are pointed at the loopback server before the cache manager is set up, so
    // downloads and counts stay on this machine.
    PlatformHosts().cdnCsHost = PlatformHosts().fontCountHost = ServerHost();
    Cache()->Initialize(m_engine.get());
    Cache()->SetNotifyWindow(ReplyWindow());
    ModularityDownloadWindowSlot::Install(&m_rows);
  }
  void TearDown() override {
    // The slot holds a plain pointer to m_rows, so it is emptied before that member is destroyed.
    // The cache manager is shared by the whole process, and its downloads are cancelled while the
    // engine they use still exists.
    ModularityDownloadWindowSlot::Install(nullptr);
    Cache()->CancelAllDownloads();
    CloudEngineTest::TearDown();
  }
  static CZVCloudFileManager* Cache() { return CZVCloudFileManager::GetInstance(); }
  fs::path FontFolder() const { return fs::path(WideToUtf8(GetFontDirectory())); }
  std::wstring WriteList(const std::string& text) {
    const fs::path list = Home() / "CommonFont.dat";
    // Written as binary so that the line ends reach the parser exactly as the test gives them.
    // Each call replaces the list before it.
    std::ofstream(list, std::ios::binary) << text;
    return Utf8ToWide(list.string());
  }
  void Serve(const std::string& file, const std::string& bytes) {
    // The path under which the installer asks the content service for a font; a file not put here
    // is a failed download.
    m_store->Put("/ppt/deckedit/font/" + file, bytes);
  }
  static std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  static bool FontconfigHas(const fs::path& file) {
    // The application set holds the fonts a program added itself. DejaVu may well be among the
    // system's fonts, and looking there would find it without any install. The set is null as long
    // as nothing was added.
    FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch &&
          file == fs::path(reinterpret_cast<const char*>(path))) {
        return true;
      }
    }
    return false;
  }
  // Empty when the font is not registered.
  static std::wstring RegisteredFile(const wchar_t* font) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ,
                     &key) != ERROR_SUCCESS) {
      return {};
    }
    wchar_t value[260] = {};
    DWORD size = sizeof(value);
    DWORD type = 0;
    const LONG read = RegQueryValueEx(key, font, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ) return {};
    // The size comes back in bytes and includes the stored terminator, which is why the tests
    // compare with a name ending in L'\0'.
    return std::wstring(value, size / sizeof(wchar_t));
  }
  bool Finished(size_t calls) {
    return PumpUntil([&] { return m_rows.calls.size() >= calls; });
  }

  // Declared before m_content, whose initialiser hands it to the module: members are initialised
  // in the order of their declaration.
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  cloudsim::FontCountModule& m_counts = m_server.AddModule<cloudsim::FontCountModule>();
  SRecordingRows m_rows;
  CFontInStallSupport m_fonts;
};

TEST_F(FontInStallSupportTest, AListedFontIsDownloadedIntoTheFontFolderAddedToFontconfigAndRegistered) {
  const std::string bytes = ReadBytes(kDejaVu);
  ASSERT_FALSE(bytes.empty()) << "fonts-dejavu-core is missing";
  Serve("DejaVuSans.ttf", bytes);
  ASSERT_TRUE(m_fonts.LoadFontList(WriteList("DejaVuSans.ttf,DejaVu Sans,1\n")));
  // The system may have this font already; what counts is whether its file lies in the program's
  // font folder.
  EXPECT_FALSE(m_fonts.IsFontInstalled("DejaVu Sans"));

  ASSERT_TRUE(m_fonts.DownloadFont("DejaVu Sans"));
  // Eight is the number of calls in the list below, from the added row to the installed tip. The
  // last one comes after the install, so the checks that follow need no further waiting.
  ASSERT_TRUE(Finished(8)) << m_rows.calls.size();
  const fs::path landed = FontFolder() / "DejaVuSans.ttf";
  EXPECT_EQ(ReadBytes(landed), bytes);
  EXPECT_TRUE(m_fonts.IsFontInstalled("DejaVu Sans"));
  EXPECT_TRUE(FontconfigHas(landed)) << "the text layer does not know the downloaded file";
  EXPECT_EQ(RegisteredFile(L"DejaVu Sans"), std::wstring(L"DejaVuSans.ttf") + L'\0');
  EXPECT_EQ(m_rows.calls, (std::vector<std::wstring>{
                              L"add DejaVu Sans DejaVuSans.ttf", L"tips DejaVuSans.ttf 正在更新",
                              L"progress DejaVuSans.ttf 0", L"show", L"progress DejaVuSans.ttf 100",
                              L"tips DejaVuSans.ttf 下载成功", L"tips DejaVuSans.ttf 正在安装",
                              L"tips DejaVuSans.ttf 安装字体成功"}));
  // The count service hears of fonts the list lacks, not of those it can supply.
  EXPECT_EQ(m_server.RequestsTo(cloudsim::FontCountModule::kPath).size(), 0u);
}

TEST_F(FontInStallSupportTest, AFontOfSeveralFilesFetchesAndInstallsItsFirstAndCountsAsInstalledByAny) {
  // The second file, kai-b.ttf, is not served, so fetching it too would end in a failure tip
  // instead of the success waited for.
  Serve("kai-a.ttf", ReadBytes(kDejaVu));
  ASSERT_TRUE(m_fonts.LoadFontList(WriteList("kai-a.ttf,Kai,1\nkai-b.ttf,Kai,1\n")));
  ASSERT_TRUE(m_fonts.DownloadFont("Kai"));
  ASSERT_TRUE(PumpUntil([&] { return !m_rows.calls.empty() && m_rows.calls.back() == L"tips kai-a.ttf 安装字体成功"; }));
  EXPECT_EQ(RegisteredFile(L"Kai"), std::wstring(L"kai-a.ttf") + L'\0');
  fs::remove(FontFolder() / "kai-a.ttf");
  EXPECT_FALSE(m_fonts.IsFontInstalled("Kai"));
  // One byte is no font, yet it is enough: the check goes by the file's name in the folder and
  // does not read it.
  std::ofstream(FontFolder() / "kai-b.ttf") << "b";
  EXPECT_TRUE(m_fonts.IsFontInstalled("Kai"));
}

TEST_F(FontInStallSupportTest, AnUnlistedFontIsOnlyReportedAndAFailedDownloadSaysSo) {
  ASSERT_TRUE(m_fonts.LoadFontList(WriteList("kai.ttf,Kai,1\n")));
  EXPECT_FALSE(m_fonts.DownloadFont("Song"));
  EXPECT_FALSE(m_fonts.IsFontInstalled("Song"));
  // The report travels on its own after DownloadFont has returned false, so it has to be waited
  // for.
  ASSERT_TRUE(PumpUntil([&] { return m_counts.CountOf("Song") == 1; }));
  EXPECT_TRUE(m_rows.calls.empty());

  // True says that the download was started, not that it will succeed; the failure shows later in
  // the row's tip.
  ASSERT_TRUE(m_fonts.DownloadFont("Kai")) << "the content service has no such file";
  ASSERT_TRUE(PumpUntil([&] { return !m_rows.calls.empty() && m_rows.calls.back() == L"tips kai.ttf 下载失败"; }));
  EXPECT_FALSE(fs::exists(FontFolder() / "kai.ttf"));
  EXPECT_EQ(RegisteredFile(L"Kai"), L"");
}

TEST_F(FontInStallSupportTest, AListThatCannotBeReadKeepsTheFontsLoadedBefore) {
  ASSERT_TRUE(m_fonts.LoadFontList(WriteList("kai.ttf,Kai,1\n")));
  EXPECT_FALSE(m_fonts.LoadFontList(Utf8ToWide((Home() / "missing.dat").string())));
  EXPECT_EQ(m_fonts.Fonts().count("Kai"), 1u);
  // Both loads return false, but with different effects. A file that cannot be opened leaves the
  // fonts as they were; this one is read, has no complete line because its line feed is missing,
  // and so empties them.
  EXPECT_FALSE(m_fonts.LoadFontList(WriteList("kai.ttf,Kai,1")));
  EXPECT_TRUE(m_fonts.Fonts().empty()) << "a readable list replaces the one before";
}

}  // namespace
}  // namespace orva::test
