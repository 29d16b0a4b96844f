// 3D cards made by the card factory insert through the cache and the real
// zip helper into the in-memory host: a packed program (its first ".exe" by
// name, found in the unpacked package or already beside it) as a 3D shape
// ending "|0", a direct file ending "|1", a lab file by command 1120 with
// forward slashes. A package without a program, one that does not match its
// listed MD5 and a hostile one leave the slide as it was and nothing outside
// the package folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cloud/cache/cache_location.h"
#include "core/hash/md5.h"
#include "cloud/model/new_word_model.h"
#include "core/text/program_paths.h"
#include "resource/kinds/cloud_3d_resource_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/resource/kinds/recorded_previews.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;
using namespace PowerPoint;

class Resource3DHandlerTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    if (HasFatalFailure()) return;
    PlaceZipHelper();
    m_server.AddModule<cloudsim::ContentModule>(m_store);
    m_server.Answer("GET", "/files/cover.png", cloudsim::Reply::Bytes(cloudsim::GreyPng(64, 48)));
    Presentation(1);
  }
  // A card of the kind whose list record names the package stored at `path`.
  CResourceItemExUI* Card(int kind, const std::string& path, const std::string& bytes, std::wstring md5 = L"") {
    m_store->Put(path, bytes);
    if (md5.empty()) md5 = Utf8ToWide(Md5Hex(bytes.data(), bytes.size()));
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, kind, 0, true));
    EXPECT_NE(card, nullptr);
    CByteStream record(4096);
    record.WriteInt(static_cast<int32_t>(bytes.size()));
    const std::wstring cover = Utf8ToWide(m_server.Url("/files/cover.png"));
    const std::wstring identifier = ToFsPath(Utf8ToWide(path)).stem().wstring();
    for (const std::wstring& text : {identifier, std::wstring(L"Cell model"),
                                     L"${ref-path}" + Utf8ToWide(path), cover, md5, std::wstring(L"{}")}) {
      record.WriteWString(text);
    }
    record.position = 0;
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    PaintWindow();
    // The cover arrives first: the host takes no 3D shape without a picture.
    auto* handler = dynamic_cast<CCloud3DResourceHandler*>(card->GetHandler());
    EXPECT_TRUE(handler != nullptr && PumpUntil([&] { return !handler->LocalCover().empty(); }));
    return card;
  }
  static std::string Zip(const std::vector<SRawEntry>& entries) { return CRawZip::Of(entries); }
  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
};

TEST_F(Resource3DHandlerTest, APackageInsertsItsFirstProgramByNameFoundInTheUnpackedFolder) {
  const std::string package = Zip({{"zeta.exe", "z"}, {"Cells.EXE", "c"}, {"readme.txt", "r"}});
  CResourceItemExUI* card = Card(10, "/3d/cells.zip", package);
  ASSERT_EQ(Insert(card), (std::vector<int>{1100, 1110}));
  const std::wstring text = MarkedText(L"[3D]");
  ASSERT_FALSE(text.empty()) << "the shape reads back as a 3D mark";
  EXPECT_EQ(ToFsPath(text.substr(0, text.size() - 2)).filename(), "Cells.EXE") << "the extension in any case";
  EXPECT_EQ(text.substr(text.size() - 2), L"|0");
  EXPECT_TRUE(fs::is_regular_file(ToFsPath(text.substr(0, text.size() - 2))));
}

TEST_F(Resource3DHandlerTest, AProgramBesideThePackageIsUsedWithoutUnpackingAgain) {
  // Bytes no helper unpacks: only the program already beside them can go in.
  const fs::path folder = ToFsPath(FullCachePath(L"ZVCloud/3DResource/ready"));
  fs::create_directories(folder);
  std::ofstream(folder / "viewer.exe") << "v";
  EXPECT_EQ(Insert(Card(10, "/3d/ready.zip", "not an archive")), (std::vector<int>{1100, 1110}));
  EXPECT_EQ(MarkedText(L"[3D]"), FromFsPath(folder / "viewer.exe") + L"|0");
}

TEST_F(Resource3DHandlerTest, PackagesThatGiveNoProgramLeaveTheSlideAsItWas) {
  const struct {
    const char* what;
    std::string path;
    std::string bytes;
    std::wstring md5;
  } cases[] = {
      {"no program", "/3d/empty.zip", Zip({{"model.obj", "o"}}), L""},
      {"another package than listed", "/3d/other.zip", Zip({{"run.exe", "x"}}), L"0123456789abcdef0123456789abcdef"},
      {"an entry outside its folder", "/3d/hostile.zip", Zip({{"../../evil.exe", "x"}, {"run.exe", "x"}}), L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = ActiveSlide(1).GetShapes().GetCount();
    const int slides = ActiveSlideCount();
    CToast::GetInstance()->HideToast();
    EXPECT_EQ(Insert(Card(10, c.path, c.bytes, c.md5)), (std::vector<int>{1100, 1099}));
    EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), before);
    EXPECT_EQ(ActiveSlideCount(), slides);
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
  }
  for (const auto& entry : fs::recursive_directory_iterator(Root())) {
    EXPECT_NE(entry.path().filename(), "evil.exe") << entry.path();
  }
}

TEST_F(Resource3DHandlerTest, ADirectFileEndsWithOneAndALabFileGoesByCommand1120WithForwardSlashes) {
  EXPECT_EQ(Insert(Card(14, "/3d/direct.zv3d", "bundle")), (std::vector<int>{1100, 1110}));
  const std::wstring direct = MarkedText(L"[3D]");
  ASSERT_GE(direct.size(), 2u);
  EXPECT_EQ(direct.substr(direct.size() - 2), L"|1");
  EXPECT_EQ(Insert(Card(23, "/3d/lab.zvlab", "lab")), (std::vector<int>{1100, 1120}));
  const std::wstring lab = MarkedText(L"[LAB]");
  EXPECT_NE(lab.find(L"/3DResource/lab.zvlab"), std::wstring::npos) << lab;
  EXPECT_EQ(lab.find(L'\\'), std::wstring::npos);
}

TEST_F(Resource3DHandlerTest, ThePreviewPagesThroughThe3DCardsOfTheListFromTheClickedOne) {
  SRecordedPreviews previews;
  ResourcePreviewsSlot::Install(&previews);
  std::vector<CResourceItemExUI*> threeD;
  // As many 3D cards as the window shows, so that each has its cover.
  for (int i = 0; i < 4; ++i) {
    threeD.push_back(Card(10, "/3d/model" + std::to_string(i) + ".zip", "model " + std::to_string(i)));
    if (i % 2 == 0) {
      // A card of another kind between them (kept out of sight, so the 3D cards all fit the window and show).
      auto* word = new CNewWordModel();
      word->kind = 15;
      word->identifier = L"w-" + std::to_wstring(i);
      CResourceItemExUI* other = CreateResourceModelItem(ModelHandle<IModel>(word));
      other->SetVisible(false);
      m_window.List()->Add(other);
    }
  }
  PaintWindow();
  DuiLib::TNotifyUI press{};
  press.pSender = threeD[2];
  press.wParam = 2;
  threeD[2]->GetHandler()->SetTrigger(threeD[2]);
  threeD[2]->GetHandler()->OnButton(press);
  ResourcePreviewsSlot::Install(nullptr);
  EXPECT_EQ(previews.cards, std::vector<DuiLib::CControlUI*>(threeD.begin(), threeD.end()));
  EXPECT_EQ(previews.current, 2);
}

}  // namespace
}  // namespace orva::test
