// The pack's acceptance examples as one table: each row builds a deck, packs
// it, lists the entries it expects, unpacks the pack and checks the relinked
// shape.
#include <gtest/gtest.h>

#include <functional>

#include "core/text/string_convert.h"
#include "platform/maker/unpaxo/folder_packer.h"
#include "ppt/pack/presentation_packer.h"
#include "ppt/pack/presentation_unpacker.h"
#include "tests/ppt/pack/pack_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Sends decks from an in-memory host through the packer and back through the unpacker, then
// compares the archive's entries and the links in the reopened result. The table test gives every
// row its own cache, so no row can pass on files another one left behind. The other tests zip a
// hand-made folder with PackFolder, which lets them feed the unpacker contents that Pack is not
// asked to produce. The unpack folder is found through the MD5 of the pack file, so its path can
// only be worked out once the pack is complete.
class PackAcceptanceTest : public PackTest {};

// The build step runs after the deck exists, because it adds shapes to that deck's slides. An
// empty relinked function ends the row once unpacking has succeeded, without reopening the result.
// The entries are a set, so their order in the archive does not matter.
struct SAcceptanceRow {
  const char* what;
  const char* deck;  // its path below the test folder
  int slides;
  std::function<void()> build;
  std::set<std::string> entries;
  // The first shape of the last slide after unpacking, with the unpack folder.
  std::function<void(Shape, const std::wstring&)> relinked;
};

TEST_F(PackAcceptanceTest, TheAcceptanceExamplesHold) {
  const SAcceptanceRow rows[] = {
      {"no resources: the presentation alone", "a/plain.pptx", 2, [] {}, {"plain.pptx"}, {}},
      {"a .ppt presentation is stored as .pptx", "b/old.ppt", 1, [] {}, {"old.pptx"}, {}},
      {"a 3D file on slide 12", "c/deck.pptx", 12,
       [this] { AddPicture(SlideAt(12), L"[3D]" + File("any/where/model.zip") + L"|1"); },
       {"deck.pptx", "3DResource/", "3DResource/Slider12/", "3DResource/Slider12/model.zip"},
       [](Shape shape, const std::wstring& folder) {
         // Only the path is replaced and the item after the bar stays:
         // "[3D]<root>/any/where/model.zip|1" becomes
         // "[3D]<folder>/3DResource/Slider12/model.zip|1".
         EXPECT_EQ(shape.GetAlternativeText(), L"[3D]" + folder + L"/3DResource/Slider12/model.zip|1");
       }},
      {"a 3D text of one item keeps it as its path", "d/deck.pptx", 2,
       [this] { AddPicture(SlideAt(2), L"[3D]" + File("m/one.zip")); },
       {"deck.pptx", "3DResource/", "3DResource/Slider2/", "3DResource/Slider2/one.zip"},
       [](Shape shape, const std::wstring& folder) {
         // The source text has no bar, so its whole remainder is the path; relinking adds the
         // second item as 0.
         EXPECT_EQ(shape.GetAlternativeText(), L"[3D]" + folder + L"/3DResource/Slider2/one.zip|0");
       }},
      {"a VR text of seven items gets 0 and empty as items 7 and 8", "e/deck.pptx", 1,
       [this] { AddPicture(SlideAt(1), L"[VR]" + File("v/pano.jpg") + L"||b|c|d|e|f"); },
       {"deck.pptx", "VRResource/", "VRResource/Slider1/", "VRResource/Slider1/pano.jpg"},
       [](Shape shape, const std::wstring& folder) {
         // Counted from zero, the path is item 0, the empty text item 1 and "f" item 6, so the
         // added "|0|" gives item 7 the value 0 and leaves item 8 empty.
         EXPECT_EQ(shape.GetAlternativeText(), L"[VR]" + folder + L"/VRResource/Slider1/pano.jpg||b|c|d|e|f|0|");
       }},
      {"a web control of scheme and host is neither packed nor relinked", "f/deck.pptx", 1,
       [this] { AddControl(SlideAt(1), L"QZCEF.qzcefCtrl.1", 1, L"https://host"); },
       {"deck.pptx"},
       [](Shape shape, const std::wstring&) { EXPECT_EQ(ControlText(shape, 1), L"https://host"); }},
      {"a web video is relinked though never copied", "g/deck.pptx", 1,
       [this] { AddControl(SlideAt(1), L"WMPlayer.OCX.7", 1, L"https://host/v/clip.mp4"); },
       {"deck.pptx", "Video/", "Video/Slider1/"},
       [](Shape shape, const std::wstring& folder) {
         // The archive holds the folder Video/Slider1/ but no clip, so this checks the text of the
         // link and not that a file lies behind it.
         EXPECT_EQ(ControlText(shape, 1), folder + L"/Video/Slider1/clip.mp4");
       }},
      {"a missing file is left out", "h/deck.pptx", 1,
       [this] { AddControl(SlideAt(1), L"QZPlayer.1", 26, At("gone/clip.mp4")); },
       {"deck.pptx", "Video/", "Video/Slider1/"}, {}},
      {"a word card without its resource root keeps its link", "i/deck.pptx", 1,
       [this] { AddWordCard(SlideAt(1), L"identify=pear&content=x"); }, {"deck.pptx"},
       [](Shape shape, const std::wstring&) {
         // AddWordCard sets no hyperlink, so an address that is still empty shows that unpacking
         // gave the card none.
         EXPECT_EQ(shape.GetActionSettings().Item(ppMouseClick).GetHyperlink().GetAddress(), L"");
       }},
  };
  int index = 0;
  for (const SAcceptanceRow& row : rows) {
    SCOPED_TRACE(row.what);
    while (app.GetPresentations().GetCount() > 0) app.GetPresentations().Item(1).Close();
    // The counter gives cache1, cache2 and so on; it must change before the deck is packed, since
    // WorkFolder follows it from here on.
    UseCache("cache" + std::to_string(++index));
    Deck(row.slides, row.deck);
    row.build();
    PackJob job;
    // The job's path is input and output: it goes in as the deck's path and comes back as the path
    // of the written pack, which the lines below read.
    ASSERT_EQ(Pack(job, At(row.deck)), kPackWritten);
    EXPECT_EQ(ArchiveEntries(job.m_strPath), row.entries);
    EXPECT_EQ(app.GetActivePresentation().GetFullName(), At(row.deck)) << "the teacher's file keeps its name";
    PackJob unpack;
    ASSERT_EQ(Unpack(unpack, job.m_strPath), kUnpackSaved);
    // The unpacker names its folder after the pack's MD5, so the expected links are built from the
    // same hash.
    const std::wstring folder = FromFsPath(WorkFolder() / GetFileMd5(job.m_strPath));
    if (!row.relinked) continue;
    _Presentation result = app.GetPresentations().Open(unpack.m_strPath, msoFalse, msoFalse, msoFalse);
    Slides slides = result.GetSlides();
    // Host collections count from one, so the slide count is also the index of the last slide: 12
    // in the row with twelve slides.
    row.relinked(slides.Item(VARIANT::I4(slides.GetCount())).GetShapes().Item(VARIANT::I4(1)), folder);
    result.Close();
  }
}

// The hand-made pack offers three candidates: a .pptxx, a lock file that holds plain text, and a
// .ppt. The result must be Lesson.pptx, which shows that the .pptxx was chosen over both others
// and did not stay behind under its old name.
TEST_F(PackAcceptanceTest, APresentationNamedPptxxIsReadAsPptxAndLockFilesAreSkipped) {
  Deck(1, "src/Lesson.pptx");
  std::filesystem::create_directories(Root() / "pack");
  app.GetActivePresentation().SaveCopyAs(At("pack/Lesson.pptxx"));
  std::ofstream(Root() / "pack" / "~$Lesson.pptx") << "lock";
  app.GetActivePresentation().SaveCopyAs(At("pack/Old.ppt"));
  std::string error;
  ASSERT_EQ(orva::unpaxo::PackFolder(Root() / "x.zvpx", (Root() / "pack" / "*").string(), error), 0) << error;
  PackJob job;
  ASSERT_EQ(Unpack(job, At("x.zvpx")), kUnpackSaved);
  const std::filesystem::path folder = WorkFolder() / GetFileMd5(At("x.zvpx"));
  EXPECT_EQ(job.m_strPath, FromFsPath(folder / "Lesson.pptx"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Lesson.pptxx"));
}

// Here the .ppt is the only presentation in the pack, so the unpacker has to take it. The job's
// path must then name the new .pptx, and the extracted .ppt must be gone from the folder.
TEST_F(PackAcceptanceTest, APackHoldingAPptIsSavedAsPptxBesideItAndThePptGoes) {
  Deck(1, "src/Old.pptx");
  std::filesystem::create_directories(Root() / "pack");
  app.GetActivePresentation().SaveCopyAs(At("pack/Old.ppt"));
  std::string error;
  ASSERT_EQ(orva::unpaxo::PackFolder(Root() / "old.zvpx", (Root() / "pack").string(), error), 0) << error;
  PackJob job;
  ASSERT_EQ(Unpack(job, At("old.zvpx")), kUnpackSaved);
  const std::filesystem::path folder = WorkFolder() / GetFileMd5(At("old.zvpx"));
  EXPECT_EQ(job.m_strPath, FromFsPath(folder / "Old.pptx"));
  EXPECT_TRUE(std::filesystem::exists(folder / "Old.pptx"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Old.ppt"));
}

// Two different files named model.zip are linked on one slide, but the pack carries a single copy
// under the plain name. The naming plan would call the second one "model (2).zip"; no such entry
// exists here, so both links have to end at the plain one.
TEST_F(PackAcceptanceTest, APackOfAnOlderWriterWithOneCopyForTwoFilesOfOneNameRelinksBothToIt) {
  Deck(1, "src/deck.pptx");
  AddPicture(SlideAt(1), L"[3D]" + File("a/model.zip") + L"|1");
  AddPicture(SlideAt(1), L"[3D]" + File("b/model.zip") + L"|1");
  std::filesystem::create_directories(Root() / "pack" / "3DResource" / "Slider1");
  // The copy is saved with the links still naming a/model.zip and b/model.zip, so the unpacker has
  // something to relink.
  app.GetActivePresentation().SaveCopyAs(At("pack/deck.pptx"));
  std::filesystem::copy_file(Root() / "b" / "model.zip", Root() / "pack" / "3DResource" / "Slider1" / "model.zip");
  std::string error;
  ASSERT_EQ(orva::unpaxo::PackFolder(Root() / "older.zvpx", (Root() / "pack").string(), error), 0) << error;
  PackJob job;
  ASSERT_EQ(Unpack(job, At("older.zvpx")), kUnpackSaved);
  const std::wstring copy = FromFsPath(WorkFolder() / GetFileMd5(At("older.zvpx")) / "3DResource" / "Slider1" /
                                       "model.zip");
  _Presentation result = app.GetPresentations().Open(job.m_strPath, msoFalse, msoFalse, msoFalse);
  Shapes shapes = result.GetSlides().Item(VARIANT::I4(1)).GetShapes();
  EXPECT_EQ(shapes.Item(VARIANT::I4(1)).GetAlternativeText(), L"[3D]" + copy + L"|1");
  EXPECT_EQ(shapes.Item(VARIANT::I4(2)).GetAlternativeText(), L"[3D]" + copy + L"|1");
}

}  // namespace
}  // namespace orva::test
