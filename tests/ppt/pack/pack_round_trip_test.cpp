// A presentation with one resource shape of each kind packs into exactly the
// pack's entries, unpacks under another cache with every link pointing at a
// copy of the original file, and packs again into the same entries.
#include <gtest/gtest.h>

#include "core/text/string_convert.h"
#include "ppt/pack/presentation_packer.h"
#include "ppt/pack/presentation_unpacker.h"
#include "tests/ppt/pack/pack_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

std::set<std::string> WithoutPresentation(std::set<std::string> entries) {
  entries.erase("lesson one.pptx");
  return entries;
}

class PackRoundTripTest : public PackTest {
 protected:
  std::wstring CardInfo() const { return L"word=apple&identify=apple&resourceRoot=" + At("cards/apple") + L"&content=red"; }
  // Slides 1 to 4 with videos, a question and a tool, a word card and a VR
  // file with its package, two 3D files of one name and a plain picture.
  void BuildDeck() {
    Deck(4, "lesson/lesson one.pptx");
    File("lesson/media/clip one.mp4");
    AddControl(SlideAt(1), L"WMPlayer.OCX.7", 1, L"media/clip one.mp4");
    AddControl(SlideAt(1), L"QZPlayer.1", 26, File("videos/intro.mp4"));
    File("questions/q1/main.xml");
    File("questions/q1/main.xml.jpg");
    AddControl(SlideAt(2), L"QZCEF.qzcefCtrl.1", 1,
               GetPlayerIndexPath() + L"?main=/" + At("questions/q1") + L"/main.xml&sys=pavlet");
    AddControl(SlideAt(2), L"QZCEF.qzcefCtrl.1", 1, File("tools/ruler/index.html") + L"?frm=selftool");
    File("tools/ruler/thumb.jpg");
    File("cards/apple/a.png");
    AddWordCard(SlideAt(3), CardInfo());
    AddPicture(SlideAt(3), L"[VR]" + File("vr/scene.mp4") + L"|1|2|3|4");
    File("vr/app.apk");
    AddPicture(SlideAt(4), L"[3D]" + File("models/模型.zip") + L"|1");
    AddPicture(SlideAt(4), L"[3D]" + File("models2/模型.zip") + L"|0");
    AddPicture(SlideAt(4), L"plain picture");
    SlideAt(4).GetTags().Add(L"[PLUGIN]", L"[PLUGIN]");
  }
};

std::vector<std::wstring> TagsOf(Tags tags) {
  std::vector<std::wstring> all;
  for (int index = 1; index <= tags.GetCount(); ++index) all.push_back(tags.Name(index) + L"=" + tags.Value(index));
  return all;
}

// Slides, shapes, tags and texts are the original's; only the links differ.
void ExpectSameApartFromLinks(_Presentation original, _Presentation result) {
  ASSERT_EQ(result.GetSlides().GetCount(), original.GetSlides().GetCount());
  EXPECT_EQ(TagsOf(result.GetTags()), TagsOf(original.GetTags()));
  for (int slide = 1; slide <= original.GetSlides().GetCount(); ++slide) {
    _Slide before = original.GetSlides().Item(VARIANT::I4(slide));
    _Slide after = result.GetSlides().Item(VARIANT::I4(slide));
    EXPECT_EQ(TagsOf(after.GetTags()), TagsOf(before.GetTags()));
    ASSERT_EQ(after.GetShapes().GetCount(), before.GetShapes().GetCount());
    for (int index = 1; index <= before.GetShapes().GetCount(); ++index) {
      Shape a = after.GetShapes().Item(VARIANT::I4(index));
      Shape b = before.GetShapes().Item(VARIANT::I4(index));
      EXPECT_EQ(a.GetName(), b.GetName());
      EXPECT_EQ(a.GetType(), b.GetType());
      EXPECT_EQ(TagsOf(a.GetTags()), TagsOf(b.GetTags()));
      EXPECT_EQ(a.GetAlternativeText().substr(0, 4), b.GetAlternativeText().substr(0, 4));
    }
  }
}

const std::set<std::string> kEntries = {
    "lesson one.pptx",
    "3DResource/", "3DResource/Slider4/", "3DResource/Slider4/模型.zip", "3DResource/Slider4/模型 (2).zip",
    "NewWord/", "NewWord/Slider3/", "NewWord/Slider3/apple.pkg/", "NewWord/Slider3/apple.pkg/a.png",
    "Question/", "Question/q1/", "Question/q1/main.xml", "Question/q1/main.xml.jpg",
    "VRResource/", "VRResource/Slider3/", "VRResource/Slider3/app.apk", "VRResource/Slider3/scene.mp4",
    "Video/", "Video/Slider1/", "Video/Slider1/clip one.mp4", "Video/Slider1/intro.mp4",
    "WebTool/", "WebTool/ruler/", "WebTool/ruler/index.html", "WebTool/ruler/thumb.jpg",
};

TEST_F(PackRoundTripTest, EveryKindPacksUnpacksAndPacksAgainIntoTheSameEntries) {
  BuildDeck();
  PackJob job;
  ASSERT_EQ(Pack(job, At("lesson/lesson one.pptx")), kPackWritten) << WideToUtf8(job.m_strFailedFile);
  EXPECT_EQ(job.m_strPath, At("lesson/lesson one (pack).zvpx")) << "the default path of text 141014";
  EXPECT_EQ(ArchiveEntries(job.m_strPath), kEntries);
  EXPECT_TRUE(std::filesystem::is_empty(WorkFolder())) << "the pack folder goes once the pack is written";
  EXPECT_EQ(app.GetActivePresentation().GetFullName(), At("lesson/lesson one.pptx")) << "the document never moves";

  UseCache("cacheB");
  PackJob unpack;
  ASSERT_EQ(Unpack(unpack, job.m_strPath), kUnpackSaved);
  const std::wstring folder = FromFsPath(WorkFolder() / GetFileMd5(job.m_strPath));
  EXPECT_EQ(unpack.m_strPath, folder + L"/lesson one.pptx");
  EXPECT_EQ(app.GetPresentations().GetCount(), 1) << "the unpacked presentation is closed again";

  _Presentation result = app.GetPresentations().Open(unpack.m_strPath, msoFalse, msoFalse, msoFalse);
  ExpectSameApartFromLinks(app.GetPresentations().Item(1), result);
  const auto same = [&](const std::wstring& copy, const std::string& original) {
    EXPECT_EQ(copy.rfind(folder + L"/", 0), 0u) << WideToUtf8(copy);
    EXPECT_EQ(GetFileMd5(copy), GetFileMd5(At(original))) << WideToUtf8(copy);
  };
  Shapes one = result.GetSlides().Item(VARIANT::I4(1)).GetShapes();
  same(ControlText(one.Item(VARIANT::I4(1)), 1), "lesson/media/clip one.mp4");
  same(ControlText(one.Item(VARIANT::I4(2)), 26), "videos/intro.mp4");
  Shapes two = result.GetSlides().Item(VARIANT::I4(2)).GetShapes();
  const std::wstring question = ControlText(two.Item(VARIANT::I4(1)), 1);
  EXPECT_EQ(question, GetPlayerIndexPath() + L"?main=/" + folder + L"/Question/q1/main.xml&sys=pavlet");
  same(ControlText(two.Item(VARIANT::I4(1)), 6), "questions/q1/main.xml.jpg");
  EXPECT_EQ(ControlText(two.Item(VARIANT::I4(2)), 1), folder + L"/WebTool/ruler/index.html?frm=selftool");
  same(folder + L"/WebTool/ruler/index.html", "tools/ruler/index.html");
  same(ControlText(two.Item(VARIANT::I4(2)), 6), "tools/ruler/thumb.jpg");
  Shapes three = result.GetSlides().Item(VARIANT::I4(3)).GetShapes();
  Shape card = three.Item(VARIANT::I4(1));
  EXPECT_EQ(card.GetActionSettings().Item(ppMouseClick).GetHyperlink().GetAddress(),
            L"zezudovudiza://LinkType=WORDCARD&word=apple&identify=apple&resourceRoot=" + folder +
                L"/NewWord/Slider3/apple.pkg&content=red");
  EXPECT_EQ(card.GetActionSettings().Item(ppMouseClick).GetHyperlink().GetScreenTip(),
            L"Click to open the word card");
  EXPECT_EQ(card.GetTags().Item(L"WORDCARD_INFO"), CardInfo()) << "the tag itself stays";
  same(folder + L"/NewWord/Slider3/apple.pkg/a.png", "cards/apple/a.png");
  EXPECT_EQ(three.Item(VARIANT::I4(2)).GetAlternativeText(),
            L"[VR]" + folder + L"/VRResource/Slider3/scene.mp4|1|2|3|4|||0|") << "five items: item 5 empty";
  same(folder + L"/VRResource/Slider3/scene.mp4", "vr/scene.mp4");
  Shapes four = result.GetSlides().Item(VARIANT::I4(4)).GetShapes();
  EXPECT_EQ(four.Item(VARIANT::I4(1)).GetAlternativeText(), L"[3D]" + folder + L"/3DResource/Slider4/模型.zip|1");
  EXPECT_EQ(four.Item(VARIANT::I4(2)).GetAlternativeText(),
            L"[3D]" + folder + L"/3DResource/Slider4/模型 (2).zip|0");
  same(folder + L"/3DResource/Slider4/模型.zip", "models/模型.zip");
  same(folder + L"/3DResource/Slider4/模型 (2).zip", "models2/模型.zip");
  EXPECT_EQ(four.Item(VARIANT::I4(3)).GetAlternativeText(), L"plain picture");
  EXPECT_EQ(four.GetCount(), 3);
  EXPECT_EQ(result.GetSlides().Item(VARIANT::I4(4)).GetTags().Item(L"[PLUGIN]"), L"[PLUGIN]");

  // The unpacked presentation, now the only one open, packs into the same entries.
  result.Close();
  app.GetPresentations().Item(1).Close();
  app.GetPresentations().Open(unpack.m_strPath);
  PackJob again;
  ASSERT_EQ(Pack(again, unpack.m_strPath), kPackWritten) << WideToUtf8(again.m_strFailedFile);
  EXPECT_EQ(WithoutPresentation(ArchiveEntries(again.m_strPath)), WithoutPresentation(kEntries));
  EXPECT_EQ(ArchiveEntries(again.m_strPath).count("lesson one.pptx"), 1u);
}

}  // namespace
}  // namespace orva::test
