// The local VR package card on real packages unpacked by the zip helper,
// inserting into the in-memory presentation host: the medium chosen, the
// folder named by the package's content and reused, capitals in the
// extension, packages that hold nothing usable, and one worker per card that
// outlives a card that goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/hash/crc32.h"
#include "resource/card/skin/local_exe_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

class LocalExeItemTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    std::filesystem::create_directories(Home() / "bin");
    LinkZipHelper(true);
    // The VR object's cover is the card picture the program ships.
    if (!std::filesystem::exists(Home() / "Skins")) {
      std::filesystem::create_directory_symlink(RunFolder() / "Skins", Home() / "Skins");
    }
    Presentation(1);
  }
  void LinkZipHelper(bool on) {
    const std::filesystem::path link = Home() / "bin" / "Unpaxo";
    if (on) {
      std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", link);
    } else {
      std::filesystem::remove(link);
    }
  }
  std::wstring Package(const std::string& name, const std::vector<SRawEntry>& entries) {
    const std::filesystem::path file = Home() / "teacher" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << CRawZip::Of(entries);
    return FromFsPath(file);
  }
  CLocalExeItemUI* Card(const std::wstring& package) {
    return m_window.AddLocal<CLocalExeItemUI>([] { return new CLocalExeItemUI; }, package, L"vr");
  }
  static void Press(CLocalExeItemUI* card, int button) {
    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(button, notify);
  }
  // The medium the n-th finished insert put on the slide, with the command's code and result.
  std::tuple<int32_t, int32_t, std::wstring> Inserted(size_t index) {
    auto* result = reinterpret_cast<CByteStream*>(inserts.seen.at(index).first);
    result->position = 0;
    const int32_t code = result->ReadInt();
    const int32_t done = result->ReadInt();
    return {code, done, result->ReadWString()};
  }
  // Inserts a package of one program and waits for it: every insert posted before it has finished too.
  void InsertSentinel(size_t expectedInserts) {
    CLocalExeItemUI* sentinel = Card(Package("sentinel.zvvr", {{"sentinel.exe", "MZ"}}));
    Press(sentinel, 0);
    ASSERT_TRUE(InsertsFinished(expectedInserts));
    EXPECT_TRUE(std::get<2>(Inserted(expectedInserts - 1)).ends_with(L"sentinel.exe"));
  }
};

TEST_F(LocalExeItemTest, AVideoGoesInBeforeAProgramFromAFolderNamedByTheContentAndReusedUntilItChanges) {
  const std::wstring package =
      Package("Ocean.ZVVR", {{"zeta.exe", "MZ-z"}, {"Ocean.exe", "MZ-o"}, {"ocean.mp4", "video"}, {"b.MP4", "other"}});
  CLocalExeItemUI* card = Card(package);
  Press(card, 0);
  ASSERT_TRUE(InsertsFinished(1));
  const std::wstring folder = LocalVRFolderOf(package);
  wchar_t crc[16];
  std::swprintf(crc, 16, L"%08X", GetFileCrc32(package));
  EXPECT_EQ(ToFsPath(folder), Home() / "Cache" / "LocalVR" / ("Ocean_" + WideToUtf8(crc)));
  EXPECT_EQ(Inserted(0), std::make_tuple(1111, 1, FromFsPath(ToFsPath(folder) / "b.MP4")))
      << "the first video by name, whatever the case of its extension";

  // The same content again needs no unpacking: the zip helper is not even there now.
  ASSERT_TRUE(PumpUntil([&] { return !card->IsOpening(); }));
  LinkZipHelper(false);
  Press(card, 0);
  ASSERT_TRUE(InsertsFinished(2));
  EXPECT_EQ(std::get<2>(Inserted(1)), FromFsPath(ToFsPath(folder) / "b.MP4"));

  // Changed content gets a folder of its own; a package of programs only inserts its first program.
  ASSERT_TRUE(PumpUntil([&] { return !card->IsOpening(); }));
  LinkZipHelper(true);
  Package("Ocean.ZVVR", {{"zeta.exe", "MZ-z"}, {"Ocean.exe", "MZ-o2"}});
  Press(card, 0);
  ASSERT_TRUE(InsertsFinished(3));
  const std::wstring renewed = LocalVRFolderOf(package);
  EXPECT_NE(renewed, folder);
  EXPECT_EQ(Inserted(2), std::make_tuple(1111, 1, FromFsPath(ToFsPath(renewed) / "Ocean.exe")));
  EXPECT_TRUE(std::filesystem::is_directory(ToFsPath(folder))) << "older folders stay";
}

TEST_F(LocalExeItemTest, TheDescriptorNamesMediumPackageAndProgram) {
  EXPECT_EQ(VRPackageDescriptor(true, L"F/ocean.mp4", L"D:/v/Ocean.zvvr", L"Ocean.exe"),
            L"F/ocean.mp4|com.zv.local.orvashow|orvashow|1.0|VRTYPE_VIDEO|Ocean|Ocean.exe|0|D:/v/Ocean.zvvr");
  EXPECT_EQ(VRPackageDescriptor(false, L"F/Ocean.exe", L"D:/v/Ocean.zvvr", L"Ocean.exe"),
            L"F/Ocean.exe|com.zv.local.orvashow|orvashow|1.0|VRTYPE_EXE|Ocean|Ocean.exe|0|D:/v/Ocean.zvvr");
}

TEST_F(LocalExeItemTest, PackagesWithNothingUsableAtTheirTopInsertNothing) {
  const std::vector<std::pair<std::string, std::wstring>> packages = {
      {"only inside a folder", Package("nested.zvvr", {{"inner/ocean.mp4", "video"}})},
      {"not a package", Package("ocean.zip", {{"ocean.mp4", "video"}})},
      {"an entry outside its folder", Package("evil.zvvr", {{"../evil.exe", "MZ"}, {"ocean.mp4", "video"}})},
      {"not a zip", [&] {
         std::ofstream(Home() / "teacher" / "text.zvvr") << "just text";
         return FromFsPath(Home() / "teacher" / "text.zvvr");
       }()},
  };
  for (const auto& [name, package] : packages) {
    SCOPED_TRACE(name);
    CLocalExeItemUI* card = Card(package);
    Press(card, 0);
    ASSERT_TRUE(PumpUntil([&] { return !card->IsOpening(); }));
  }
  InsertSentinel(1);
  EXPECT_FALSE(std::filesystem::exists(Home() / "teacher" / "evil.exe"));
  EXPECT_FALSE(std::filesystem::exists(ToFsPath(LocalVRFolderOf(packages[2].second))))
      << "a refused package leaves no folder to be reused";
}

TEST_F(LocalExeItemTest, TwoPressesStartOneWorkerWhichFinishesAloneWhenItsCardGoes) {
  CLocalExeItemUI* card = Card(Package("ocean.zvvr", {{"ocean.mp4", "video"}}));
  Press(card, 0);
  EXPECT_TRUE(card->IsOpening());
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(7501).GetData());
  Press(card, 0);
  m_window.List()->Remove(card);
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_TRUE(std::get<2>(Inserted(0)).ends_with(L"ocean.mp4"));
  InsertSentinel(2);
}

}  // namespace
}  // namespace orva::test
