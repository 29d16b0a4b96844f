/*
 * Checks the settings object against the real Config.ini on disk, from three sides: through
 * CAppSettings, through CProfileFile or raw bytes to see what is truly stored, and through a
 * helper process to see what others read. Tests often write by one route and read by another, so a
 * value that merely survives in memory does not pass. Credentials get the same treatment, with
 * plain text planted beneath the settings object and the stored form examined afterwards. The last
 * tests cover language codes, the version text and the move of an old file into the setting
 * folder.
 */
#include "app/settings/app_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::ProgramFolderTest;

class AppSettingsTest : public ProgramFolderTest {
 protected:
  std::wstring Folder() const { return FromFsPath(Home()); }
  std::filesystem::path ConfigFile() const { return Home() / "Setting" / "Config.ini"; }
  std::string ConfigBytes() const {
    std::ifstream file(ConfigFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // Runs the helper in its read mode and turns its "section/key=value" lines into a map. Each line
  // is cut at the first equals sign, so a value may contain more of them.
  std::map<std::string, std::string> ReadInPeer() const {
    orva::test::ChildResult result = orva::test::RunChild(orva::test::ToolsFolder() / "orva_settings_peer", {"read"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::map<std::string, std::string> values;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
      size_t equals = line.find('=');
      values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
  }
  // Gives a key the same "section/key" form that the helper prints, so the two maps can be
  // compared directly.
  static std::string Name(const SSettingKey& key) { return WideToUtf8(key.section) + "/" + WideToUtf8(key.key); }
};

TEST_F(AppSettingsTest, EveryKeyReadsItsDefaultFromAMissingFileAndAnotherProcessReadsWhatWasWritten) {
  std::filesystem::remove(ConfigFile());  // the one the test world stores its host in
  CAppSettings settings(Folder());
  for (const SSettingKey* key : setting::AllKeys()) {
    EXPECT_EQ(settings.ReadString(*key), key->defaultValue) << Name(*key);
  }
  EXPECT_EQ(settings.ReadInt(setting::kPPTMode), -1);
  EXPECT_EQ(settings.ReadInt(setting::kMainHwnd), 0);

  std::map<std::string, std::string> written;
  int n = 0;
  for (const SSettingKey* key : setting::AllKeys()) {
    // Each value is different, so two keys that share a place in the file would be noticed, and
    // the non-ASCII character would show a lossy conversion.
    std::wstring value = L"v" + std::to_wstring(++n) + L" 值";
    ASSERT_TRUE(settings.WriteString(*key, value)) << Name(*key);
    written[Name(*key)] = WideToUtf8(value);
  }
  EXPECT_EQ(ReadInPeer(), written);
  // In UTF-16 a zero byte stands between the "v" and the "1", so the two can't be neighbours
  // unless the text was stored as 8-bit.
  EXPECT_EQ(ConfigBytes().find("v1"), std::string::npos) << "the file is UTF-16, not 8-bit text";
}

// The threads exist to run eight helper processes at the same time, so the writers share no
// memory. Each writes its own key in one section; a writer that saved an outdated copy of the file
// would wipe out another's key, which then reads as -1.
TEST_F(AppSettingsTest, WritersInSeveralProcessesAtOnceLoseNoKey) {
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i) {
    writers.emplace_back([i] {
      orva::test::RunChild(orva::test::ToolsFolder() / "orva_settings_peer",
                           {"write", "Data", "Key" + std::to_string(i), std::to_string(i)});
    });
  }
  for (std::thread& writer : writers) writer.join();
  CAppSettings settings(Folder());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(settings.ReadInt(L"Data", L"Key" + std::to_wstring(i), -1), i);
  }
}

TEST_F(AppSettingsTest, FileIsUtf16WithCaseInsensitiveSectionsAndKeys) {
  CAppSettings settings(Folder());
  ASSERT_TRUE(settings.WriteInt(L"Option", L"languageItem", 2));
  EXPECT_EQ(settings.LoadLanguageItem(), 2);  // read as LanguageItem
  EXPECT_EQ(settings.ReadString(L"OPTION", L"LANGUAGEITEM", L""), L"2");
  // Both names differ in case from the first write, so this has to replace the value 2 and not add
  // a second entry.
  ASSERT_TRUE(settings.WriteString(L"option", L"LanguageItem", L"3"));
  std::string bytes = ConfigBytes();
  ASSERT_GE(bytes.size(), 2u);
  // The file opens with the byte order mark for little-endian UTF-16.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // The length is given because the text holds zero bytes, which would otherwise end it. The
  // literal is split before the 3 so that the zero and the digit are not read as one octal escape.
  EXPECT_NE(bytes.find(std::string("=\0" "3\0\r\0\n\0", 8)), std::string::npos);
  // The section keeps the spelling of its first write, "Option", so a lower-case heading would
  // mean that a second section was made.
  EXPECT_EQ(bytes.find(std::string("[\0o\0p\0t\0i\0o\0n\0]", 16)), std::string::npos) << "one section only";
}

TEST_F(AppSettingsTest, IntegersAreWrittenAsDecimalAndNegativeStoredValuesReadAsZero) {
  CAppSettings settings(Folder());
  settings.SetInsertedPictureCount(7);
  settings.SetInsertedVideoCount(3);
  EXPECT_EQ(settings.GetInsertedPictureCount(), 7);
  EXPECT_EQ(settings.GetInsertedFlashCount(), 0);
  EXPECT_EQ(settings.ReadString(setting::kInsertedVideos), L"3");
  settings.WriteString(setting::kPPTMode, L"-1");
  // A stored -1 reads as 0, although the same key gives its default of -1 when nothing is stored.
  EXPECT_EQ(settings.ReadInt(setting::kPPTMode), 0);
}

TEST_F(AppSettingsTest, CredentialsAreStoredProtectedAndPlainOnesMoveToProtectedFormOnFirstRead) {
  // Written beneath the settings object, so the credential lies in the file in plain form, as the
  // first read has to find it.
  CProfileFile(FromFsPath(ConfigFile())).WriteString(L"config", L"BearerTokens", L"old-plain-token");
  CAppSettings settings(Folder());
  EXPECT_EQ(settings.ReadString(setting::kBearerTokens), L"old-plain-token");
  // Read without the settings object to get the stored form itself, with no limit on length so
  // that it is not cut.
  std::wstring stored = CProfileFile(FromFsPath(ConfigFile())).GetString(L"config", L"BearerTokens", L"", SIZE_MAX);
  EXPECT_NE(stored, L"old-plain-token");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(settings.ReadString(setting::kBearerTokens), L"old-plain-token");

  const std::wstring longPassword(400, L'p');
  // The section is spelled in another case and the names are passed as plain strings, yet the
  // value must still be recognised as a credential and protected.
  ASSERT_TRUE(settings.WriteString(L"OPTION", L"Password", longPassword));
  EXPECT_EQ(settings.ReadString(setting::kPassword), longPassword) << "protected values are never cut";
  EXPECT_EQ(ConfigBytes().find(std::string("p\0p\0p\0p\0", 8)), std::string::npos);
  // The helper process can open the protected value too, so it is not tied to the process that
  // sealed it.
  EXPECT_EQ(ReadInPeer()["Option/password"], WideToUtf8(longPassword));
}

TEST_F(AppSettingsTest, ACredentialThatNoLongerOpensReadsAsMissingAndStaysAsItWas) {
  {
    CAppSettings settings(Folder());
    ASSERT_TRUE(settings.WriteString(setting::kBearerTokens, L"teacher-token"));
  }
  const std::wstring sealed = CProfileFile(FromFsPath(ConfigFile())).GetString(L"config", L"BearerTokens", L"", SIZE_MAX);
  // The user's key is replaced (a new machine account, a lost key file).
  setenv("ORVASHOW_USER_KEY", (Root() / "other.key").c_str(), 1);
  // A new object is made after the key file has been switched, so nothing held by the earlier one
  // can supply the token.
  CAppSettings settings(Folder());
  EXPECT_EQ(settings.ReadString(setting::kBearerTokens), setting::kBearerTokens.defaultValue);
  EXPECT_EQ(CProfileFile(FromFsPath(ConfigFile())).GetString(L"config", L"BearerTokens", L"", SIZE_MAX), sealed)
      << "the sealed text is not taken for a plain credential and sealed again";
}

TEST_F(AppSettingsTest, ASecretKeyDefinedElsewhereIsProtectedWhenUsedThroughItsKey) {
  // Deployment values such as a service account's digest are defined beside
  // the code that uses them, outside the program's own key list.
  constexpr SSettingKey kServiceDigest{L"EduPlatformSetting", L"ServiceDigest", L"", true};
  // The fourth field of the key above marks it as secret. The value goes in unprotected here, and
  // the first read through that key both returns it and seals it in the file.
  CProfileFile(FromFsPath(ConfigFile())).WriteString(L"EduPlatformSetting", L"ServiceDigest", L"deployed-digest");
  CAppSettings settings(Folder());
  EXPECT_EQ(settings.ReadString(kServiceDigest), L"deployed-digest");
  EXPECT_EQ(ConfigBytes().find(std::string("d\0e\0p\0l\0o\0y\0e\0d\0", 16)), std::string::npos)
      << "the value an administrator wrote in the clear is protected once read";
  ASSERT_TRUE(settings.WriteString(kServiceDigest, L"next-digest"));
  EXPECT_EQ(ConfigBytes().find(std::string("n\0e\0x\0t\0", 8)), std::string::npos);
  EXPECT_EQ(settings.ReadString(kServiceDigest), L"next-digest");
}

TEST_F(AppSettingsTest, LanguageCodesAndVersionText) {
  CAppSettings settings(Folder());
  // Answers for a single id and gives empty text for others, so "built-in" can appear only if the
  // version text is asked for under 1005.
  settings.SetLanguageTextSource([](int id) { return id == 1005 ? std::wstring(L"built-in") : std::wstring(); });
  const std::pair<int, const wchar_t*> codes[] = {{0, L"zh_CN"}, {1, L"en_US"}, {2, L"bo_CN"},
                                                  {3, L"ja_JP"}, {7, L"zh_CN"}, {-1, L"zh_CN"}};
  // The values 7 and -1 have no language of their own and fall back to zh_CN, the code for 0.
  for (auto [language, code] : codes) {
    settings.language = language;
    EXPECT_EQ(settings.GetLanguageCode(), code) << language;
  }
  EXPECT_EQ(settings.GetVersionString(), L"built-in");  // no Version.dat: the language text
  // The version ends at the zero byte, so "6.2.1" followed by a zero and "junk" must read as
  // 6.2.1.
  std::ofstream(Home() / "Version.dat", std::ios::binary) << std::string("6.2.1") + '\0' + "junk";
  CAppSettings fresh(Folder());
  EXPECT_EQ(fresh.GetVersionString(), L"6.2.1");
}

TEST_F(AppSettingsTest, OldModuleVisibleFileMovesToTheSettingFolder) {
  std::filesystem::create_directories(Home() / "Skins" / "Config");
  std::ofstream(Home() / "Skins" / "Config" / "ModuleVisible.xml") << "<Config/>";
  // Constructing the object is what moves the file; no other call is made before the two checks.
  CAppSettings settings(Folder());
  EXPECT_FALSE(std::filesystem::exists(Home() / "Skins" / "Config" / "ModuleVisible.xml"));
  EXPECT_TRUE(std::filesystem::exists(Home() / "Setting" / "ModuleVisible.xml"));
}

}  // namespace
