// Packs of a real office deck whose picture shapes carry the five tags, read
// back from the archive and relinked after an unpack, and the results the
// office gives for packs it cannot read or write.
#include <gtest/gtest.h>

#include <unzip.h>

#include <fstream>
#include <set>

#include "core/files/file_helpers.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "ppt/pack/pack_format.h"
#include "ppt/pack/pack_job.h"
#include "ppt/pack/pack_results.h"
#include "tests/platform/maker/unpaxo/archive_builder.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

// Gives the files of an archive, without folder entries. An archive that does not open gives an
// empty set, so a comparison with expected names fails instead of the helper.
std::set<std::string> ArchiveEntries(const std::wstring& archive) {
  std::set<std::string> names;
  unzFile zip = unzOpen64(ToFsPath(archive).c_str());
  for (int status = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; status == UNZ_OK;
       status = unzGoToNextFile(zip)) {
    // A name has to be shorter than this buffer: minizip adds the closing zero only when there is
    // room for it, and the test on the last character needs one.
    char name[1024];
    unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
    if (name[0] != '\0' && name[std::strlen(name) - 1] != '/') names.insert(name);
  }
  if (zip) unzClose(zip);
  return names;
}

// An entry of the format table as the archive lists it.
std::string Listed(const std::wstring& entry) {
  // The format table joins its parts with backslashes, while a zip lists names with forward
  // slashes in UTF-8; without this step no expected name would match.
  std::wstring name = entry;
  for (wchar_t& c : name) c = c == L'\\' ? L'/' : c;
  return WideToUtf8(name);
}

class OfficePackTest : public OfficeDocumentTest {
 protected:
  void SetUp() override {
    OfficeDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    // The work folder hangs below this path, so setting it under the test's home keeps packs and
    // unpacked files of one test away from the others.
    neighbours->cloud = FromFsPath(Home() / "ZVCloud");
    SetPPTNeighbours(neighbours);
    fs::create_directories(Home() / "bin");
    // The zip helper is looked for in the program's bin folder, which is the test's home here. A
    // link is enough, and a test can remove it without touching the real helper.
    fs::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
  }
  void TearDown() override {
    // The neighbours are taken back before the base class tears down the controller, so the next
    // test does not find those of this one.
    SetPPTNeighbours(nullptr);
    OfficeDocumentTest::TearDown();
  }

  std::wstring File(const std::string& relative) {
    const fs::path path = Home() / relative;
    fs::create_directories(path.parent_path());
    // Each file holds its own relative path, so the folders in use need no separate set-up and no
    // file is empty.
    std::ofstream(path, std::ios::binary) << relative;
    return FromFsPath(path);
  }
  // A picture on the current slide whose description is the tag.
  void AddTagged(const std::wstring& tag) {
    // Needs cover.png in the home folder, which each test using it writes first. Pictures are
    // added in call order, and that order is the one in which the descriptions are read back.
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
    const UNO::Pair size{2000, 2000}, position{1000, 1000};
    Held<UNO::IShape> shape(slide->InsertPicture(HomeFile("cover.png").c_str(), &size, &position));
    shape->SetDescription(tag.c_str());
  }
  // The deck saved at relative as the program's document.
  std::wstring SaveDeck(const std::string& relative) {
    const fs::path path = Home() / relative;
    fs::create_directories(path.parent_path());
    // EXPECT, because an ASSERT cannot be used in a function that returns a value. A failed save
    // is reported, and the path comes back all the same.
    EXPECT_EQ(m_controller->SaveAs(FromFsPath(path).c_str(), false, 0), 1);
    return FromFsPath(path);
  }
  fs::path WorkFolder() const { return ToFsPath(neighbours->cloud) / "PPTTemp"; }

  std::shared_ptr<CCacheNeighbours> neighbours = std::make_shared<CCacheNeighbours>();
};

TEST_F(OfficePackTest, APackHoldsTheTaggedResourcesAndItsUnpackLinksToThem) {
  WritePicture(Home() / "cover.png");
  const std::wstring vr = File("res/vr/scene.mp4");
  File("res/vr/a.apk");
  // A second package beside the scene: the pack takes one of the two, so a.apk is expected in the
  // archive and b.apk is not.
  File("res/vr/b.apk");
  File("res/card/a.png");
  const std::wstring flash = File("res/anim.swf");
  const std::wstring model = File("res/model.obj");
  File("res/Question/q1/main.xml");
  AddTagged(L"[VR]" + vr + L"|1|x|y|z");
  AddTagged(L"WORDCARDidentify=apple&resourceRoot=" + FromFsPath(Home() / "res/card") + L"&content=c");
  AddTagged(L"[FLASH]" + flash);
  AddTagged(L"[3D]" + model + L"|2");
  // Its file is never made. The pack leaves it out and still succeeds, and after the unpack its
  // tag points into the new folder like the others.
  AddTagged(L"[3D]" + FromFsPath(Home() / "res/missing.obj") + L"|2");
  AddTagged(L"[CEF]" + FromFsPath(Home() / "res/Question/q1"));
  // A web address has nothing to copy, so the tag has to come through pack and unpack unchanged.
  AddTagged(L"[CEF]https://host/pages/q7");
  const std::wstring deck = SaveDeck("lesson/lesson.ppt");

  PackJob job;
  ASSERT_EQ(m_controller->PackAllResource(nullptr, &job, deck.c_str()), kPackWritten);
  EXPECT_EQ(ToFsPath(job.m_strPath).parent_path(), Home() / "lesson") << "the default pack lies beside the deck";
  EXPECT_EQ(ToFsPath(job.m_strPath).extension(), ".zvpx");
  // The names are built with the format's own functions, so the test follows a change of layout.
  // Comparing whole sets catches an entry too many as well as a missing one.
  const std::set<std::string> expected = {
      Listed(PresentationEntry(L"lesson")),
      Listed(SlideEntryFolder(EPackKind::VR, 1) + L"\\scene.mp4"),
      Listed(SlideEntryFolder(EPackKind::VR, 1) + L"\\a.apk"),
      Listed(WordCardEntry(1, L"apple") + L"\\a.png"),
      Listed(SlideEntryFolder(EPackKind::Flash, 1) + L"\\anim.swf"),
      Listed(SlideEntryFolder(EPackKind::ThreeD, 1) + L"\\model.obj"),
      Listed(QuestionEntry(L"q1") + L"main.xml"),
  };
  EXPECT_EQ(ArchiveEntries(job.m_strPath), expected) << "one package beside the VR file; the missing file skipped";
  EXPECT_EQ(std::wstring(CurrentDocument()->GetFilePath()), deck) << "the document never moves";

  PackJob again;
  ASSERT_EQ(m_controller->PackAllResource(nullptr, &again, deck.c_str()), kPackWritten);
  EXPECT_FALSE(fs::exists(WorkFolder() / "x")) << "nothing but pack folders in the work folder";

  PackJob unpack;
  ASSERT_EQ(m_controller->UnPackAllResource(nullptr, &unpack, job.m_strPath.c_str()), kUnpackSaved);
  // The unpack folder is named after the MD5 of the archive, so the same pack always unpacks to
  // the same place. The deck was saved as .ppt but comes out as .pptx.
  const fs::path folder = WorkFolder() / GetFileMd5(job.m_strPath);
  EXPECT_EQ(unpack.m_strPath, FromFsPath(folder / "lesson.pptx"));
  EXPECT_TRUE(fs::exists(folder / "lesson.pptx"));

  // Opening the unpacked deck makes it the current document, and it stays open to the end, which
  // is what the last unpack below runs into.
  ASSERT_EQ(m_controller->Open(unpack.m_strPath.c_str(), 0, 0), 1);
  UNO::IUNOUIDocument* unpacked = CurrentDocument();
  ASSERT_NE(unpacked, nullptr);
  std::vector<std::wstring> descriptions;
  std::wstring hyperlink;
  {
    Held<UNO::IDrawPage> slide(unpacked->GetSlide(0));
    for (int index = 0; index < slide->GetShapeCount(); ++index) {
      Held<UNO::IShape> shape(slide->GetShape(index));
      const std::wstring text = shape->GetDescription();
      if (text.empty()) continue;  // the layout's own placeholders
      descriptions.push_back(text);
      if (text.rfind(L"WORDCARD", 0) == 0) hyperlink = shape->GetHyperlink();
    }
  }
  const std::wstring root = FromFsPath(folder);
  const std::wstring card = L"identify=apple&resourceRoot=" + root + L"/NewWord/Slider1/apple.pkg&content=c";
  // The order is that of AddTagged. Paths now lead into the unpack folder, while the fields after
  // them stay; the VR tag also gains two empty fields at its end. The word card's resourceRoot
  // points to the card's folder, named after its identify value.
  const std::vector<std::wstring> relinked = {
      L"[VR]" + root + L"/VRResource/Slider1/scene.mp4|1|x|y|z||",
      L"WORDCARD" + card,
      L"[FLASH]" + root + L"/FLASHResource/Slider1/anim.swf",
      L"[3D]" + root + L"/3DResource/Slider1/model.obj|2",
      L"[3D]" + root + L"/3DResource/Slider1/missing.obj|2",
      L"[CEF]" + root + L"/Question/q1/",
      L"[CEF]https://host/pages/q7",
  };
  EXPECT_EQ(descriptions, relinked);
  EXPECT_EQ(hyperlink, L"zezudovudiza://LinkType=WORDCARD&" + card + L"/");
  EXPECT_TRUE(fs::exists(folder / "NewWord/Slider1/apple.pkg/a.png"));

  PackJob open;
  // The same pack would have to write over the deck that is open from its folder, so the answer is
  // its own code and not a failure of the unzip.
  EXPECT_EQ(m_controller->UnPackAllResource(nullptr, &open, job.m_strPath.c_str()), kUnpackAlreadyOpen);
}

TEST_F(OfficePackTest, PacksTheOfficeCannotReadOrThatWereCancelledSaySo) {
  WritePicture(Home() / "cover.png");
  const std::wstring deck = SaveDeck("lesson/lesson.pptx");
  PackJob cancelled;
  // The flag is set before the call, so the job is cancelled from the start and the result does
  // not depend on timing.
  cancelled.m_bCancel = true;
  EXPECT_EQ(m_controller->PackAllResource(nullptr, &cancelled, deck.c_str()), kPackCancelled);
  PackJob unsplit;
  EXPECT_EQ(m_controller->PackAllResource(nullptr, &unsplit, L""), kPackBadPath);

  std::ofstream(Home() / "text.zvpx") << "not a zip";
  // The first entry is a proper deck, yet one entry that leads out of the folder makes the whole
  // unpack fail.
  BuildArchive(Home() / "evil.zvpx", {{"lesson.pptx", "deck"}, {"../../escaped.txt", "outside"}});
  // Neither entry is a presentation: x.ppt.exe has .ppt in its name, but it does not end there.
  BuildArchive(Home() / "empty.zvpx", {{"notes.txt", "no deck"}, {"x.ppt.exe", "no deck either"}});
  const struct {
    const char* pack;
    int result;
  } cases[] = {{"text.zvpx", kUnpackZipFailed},
               {"evil.zvpx", kUnpackZipFailed},
               {"empty.zvpx", kUnpackNoPresentation},
               {"", kUnpackBadPath}};
  for (const auto& c : cases) {
    PackJob job;
    // An empty name has to stay an empty path. Through HomeFile it would become the home folder,
    // which is a different case.
    const std::wstring pack = *c.pack ? HomeFile(c.pack) : L"";
    EXPECT_EQ(m_controller->UnPackAllResource(nullptr, &job, pack.c_str()), c.result) << c.pack;
  }
  // The pack unpacks into PPTTemp/<MD5>, so two steps up from there is the cloud folder, the
  // parent of the work folder. That is where the entry would have landed.
  EXPECT_FALSE(fs::exists(WorkFolder().parent_path() / "escaped.txt"));

  PackJob written;
  ASSERT_EQ(m_controller->PackAllResource(nullptr, &written, deck.c_str()), kPackWritten);
  PackJob stopped;
  stopped.m_bCancel = true;
  EXPECT_EQ(m_controller->UnPackAllResource(nullptr, &stopped, written.m_strPath.c_str()), kUnpackCancelled);
  const fs::path folder = WorkFolder() / GetFileMd5(written.m_strPath);
  // A cancelled unpack does not clean up: the deck is already in the folder when the job stops,
  // but it is not opened in place of the current document.
  EXPECT_TRUE(fs::exists(folder / "lesson.pptx"));
  EXPECT_EQ(m_controller->GetSlideCount(), 1) << "the teacher's document stays the program's";
}

TEST_F(OfficePackTest, AResourceThatCannotBeCopiedAndAMissingZipHelperEachSaySo) {
  WritePicture(Home() / "cover.png");
  fs::create_directories(Home() / "lesson");
  // The kernel refuses to read this file even to the superuser.
  fs::create_symlink("/proc/sys/vm/drop_caches", Home() / "lesson" / "locked.zip");
  AddTagged(L"[3D]" + HomeFile("lesson/locked.zip") + L"|model");
  const std::wstring deck = SaveDeck("lesson/lesson.pptx");
  PackJob unreadable;
  EXPECT_EQ(m_controller->PackAllResource(nullptr, &unreadable, deck.c_str()), kPackUnreadable);
  // The job names the file that stopped the pack, so a caller can tell the user which one it was.
  EXPECT_EQ(unreadable.m_vecFailedFiles, std::vector<std::wstring>{HomeFile("lesson/locked.zip")});

  Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
  // Emptying the tag takes the unreadable file out of the next pack; otherwise that pack would
  // stop on the copy before it came to the zip helper. The deck is not saved again, so the pack
  // has to read its tags from the open document.
  Held<UNO::IShape>(slide->GetShape(slide->GetShapeCount() - 1))->SetDescription(L"");
  // Removes the link made in SetUp; the helper it points to stays for the other tests.
  fs::remove(Home() / "bin" / "Unpaxo");
  PackJob unzipped;
  EXPECT_EQ(m_controller->PackAllResource(nullptr, &unzipped, deck.c_str()), kPackZipFailed);
}

TEST_F(OfficePackTest, TheSameUnchangedDeckPackedTwiceUsesOnePackFolder) {
  WritePicture(Home() / "cover.png");
  const std::wstring deck = SaveDeck("lesson/lesson.pptx");
  for (int pack = 0; pack < 2; ++pack) {
    PackJob stopped;
    // Cancelled packs are enough here: the pack folder is made before the job stops, and no
    // archive has to be written.
    stopped.m_bCancel = true;
    EXPECT_EQ(m_controller->PackAllResource(nullptr, &stopped, deck.c_str()), kPackCancelled);
  }
  // Counts whatever lies directly in the work folder. A folder named anew for each pack would give
  // 2.
  const auto folders = std::distance(fs::directory_iterator(WorkFolder()), fs::directory_iterator());
  EXPECT_EQ(folders, 1);
}

}  // namespace
}  // namespace orva::test
