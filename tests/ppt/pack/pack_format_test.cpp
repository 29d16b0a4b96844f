// The pack's rules as writer and reader share them, case by case.
#include <gtest/gtest.h>

#include "ppt/pack/pack_entry_names.h"
#include "ppt/pack/pack_format.h"
#include "ppt/pack/pack_plan.h"
#include "ppt/pack/pack_files.h"

namespace {

// Checks the text rules that packing and unpacking share, on literal paths and without a host.
// SplitPackPath takes a path apart, and a CPackPlan is built from the parts of the deck's path.
// ClassifyPackShape decides a shape's kind; Place takes that kind with the link text and slide
// number and answers with the resource's place in the pack, or with nothing when the link must
// stay out. A plan remembers the names it has given, so the order of Place calls on one plan
// matters.
TEST(PackFormatTest, PathsSplitAsTheRuntimeSplitterDoes) {
  // Drive, folder, base and extension joined give the path again, with separators kept as written.
  // The extension starts at the last dot of the last component, so "clip.tar.gz" ends in ".gz"
  // while "a.b/c" has none. A drive alone makes a path rooted, even where the folder is empty, as
  // in "D:x.wmv".
  struct Case {
    std::wstring path, drive, folder, base, extension;
    bool rooted;
  } cases[] = {
      {L"C:\\a\\b\\clip.mp4", L"C:", L"\\a\\b\\", L"clip", L".mp4", true},
      {L"/home/t/课件 一.pptx", L"", L"/home/t/", L"课件 一", L".pptx", true},
      {L"media/clip.tar.gz", L"", L"media/", L"clip.tar", L".gz", false},
      {L"\\\\server\\share\\v.avi", L"", L"\\\\server\\share\\", L"v", L".avi", true},
      {L"noext", L"", L"", L"noext", L"", false},
      {L"a.b/c", L"", L"a.b/", L"c", L"", false},
      {L"D:x.wmv", L"D:", L"", L"x", L".wmv", true},
  };
  for (const Case& c : cases) {
    const std::optional<SPackPathParts> parts = SplitPackPath(c.path);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->drive, c.drive);
    EXPECT_EQ(parts->folder, c.folder);
    EXPECT_EQ(parts->base, c.base);
    EXPECT_EQ(parts->extension, c.extension);
    EXPECT_EQ(parts->IsRooted(), c.rooted);
  }
  // An empty path and one of 1040 characters are both refused, so callers must check the optional
  // before using it.
  EXPECT_FALSE(SplitPackPath(L"").has_value());
  EXPECT_FALSE(SplitPackPath(std::wstring(1040, L'a')).has_value());
  // A relative link is appended to the deck's folder with its own separators kept, while a rooted
  // link is taken as it stands.
  EXPECT_EQ(ResolveAgainst(*SplitPackPath(L"/t/deck.pptx"), L"media\\a.mp4"), L"/t/media\\a.mp4");
  EXPECT_EQ(ResolveAgainst(*SplitPackPath(L"/t/deck.pptx"), L"/abs/a.mp4"), L"/abs/a.mp4");
}

// Letters, digits, underscore and hyphen pass as a host. A path after the host, a dot within it or
// another scheme makes the answer false.
TEST(PackFormatTest, OnlyAddressesOfSchemeAndHostAreLeftAlone) {
  EXPECT_TRUE(IsSchemeAndHostOnly(L"http://host"));
  EXPECT_TRUE(IsSchemeAndHostOnly(L"https://my_host-1"));
  EXPECT_FALSE(IsSchemeAndHostOnly(L"https://host/video.mp4"));
  EXPECT_FALSE(IsSchemeAndHostOnly(L"ftp://host"));
  EXPECT_FALSE(IsSchemeAndHostOnly(L"https://host.example"));
}

// The order shows where a shape meets two tests: "Picture 4" has the word card tag and a [3D] text
// and counts as a word card. "Rectangle 8" has the same two but another name and type, and gets no
// kind. Control names match in either case, and a marker must match in full, so "[3DCW]" is not
// "[3D]".
TEST(PackFormatTest, ShapesAreKindedByTheSevenTestsInOrder) {
  using K = EPackKind;
  struct Case {
    SPackShapeFacts shape;
    EPackKind kind;
  } cases[] = {
      {{L"WindowsMediaPlayer1", 12, L"", L"", L""}, K::MediaPlayerVideo},
      {{L"QZPlayer2", 12, L"", L"", L""}, K::PlayerVideo},
      {{L"qzcef1", 12, L"", L"", L"x/index.html?main=/q/main.xml"}, K::Question},
      {{L"QZCEF3", 12, L"", L"", L"/t/tools/ruler/index.html?frm=selftool"}, K::WebTool},
      {{L"Picture 4", 13, L"WORDCARD", L"[3D]/m.zip", L""}, K::WordCard},
      {{L"Picture 5", 14, L"", L"[VR]/v.mp4|1|2|3|4", L""}, K::VR},
      {{L"Picture 6", 13, L"", L"[3D]/m.zip|1", L""}, K::ThreeD},
      {{L"Picture 7", 13, L"", L"[3DCW]/m.zip", L""}, K::None},
      {{L"Rectangle 8", 1, L"WORDCARD", L"[3D]/m.zip", L""}, K::None},
      {{L"Picture 9", 13, L"", L"[LAB]x", L""}, K::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyPackShape(c.shape), c.kind) << c.shape.name;
}

TEST(PackFormatTest, LinksGiveTheirFolderAndFileNames) {
  // The value of "main" is cut at the "&", loses its last component and gets single backslashes:
  // "//c/Question/q1/main.xml" gives "\c\Question\q1".
  EXPECT_EQ(QuestionFolderPart(L"/app/index.html?main=//c/Question/q1/main.xml&sys=pavlet"), L"\\c\\Question\\q1");
  EXPECT_EQ(QuestionFolderPart(L"C:/q/q2/main.xml"), L"C:\\q\\q2");
  EXPECT_EQ(QuestionFolderPart(L"/app/index.html?page=1"), L"") << "neither a question nor a tool";
  EXPECT_EQ(LastComponent(L"\\c\\Question\\q1"), L"q1");
  EXPECT_EQ(ToolFolderName(L"C:\\tools\\ruler\\index.html?frm=selftool"), L"ruler");
  EXPECT_EQ(ToolFolderName(L"/t/tools/clock/page.html"), L"clock");
  // Without a folder in the address, the page's own name without its extension stands in.
  EXPECT_EQ(ToolFolderName(L"page.html"), L"page");

  // The text is split around resourceRoot: the prefix ends before its "&", and the tail keeps its
  // own leading "&". The identifier is read out but also stays in the prefix.
  const SWordCardInfo card = ParseWordCardInfo(L"a=1&identify=apple&b=2&resourceRoot=/w/apple&content=x");
  EXPECT_EQ(card.identifier, L"apple");
  EXPECT_EQ(card.prefix, L"a=1&identify=apple&b=2");
  EXPECT_EQ(card.resourceFolder, L"/w/apple");
  EXPECT_EQ(card.tail, L"&content=x");
  EXPECT_TRUE(card.hasIdentifier);
  EXPECT_EQ(ParseWordCardInfo(L"identify=pear&resourceRoot=/w/pear").resourceFolder, L"/w/pear");

  // Empty items in the middle keep their place, while the empty one after a final bar is dropped.
  EXPECT_EQ(MarkerItems(L"[VR]a||c|"), (std::vector<std::wstring>{L"a", L"", L"c"}));
  EXPECT_TRUE(MarkerItems(L"[3D]").empty());
}

// Such names become folder names in the pack, so a name that is empty, a dot name or holds a
// separator is refused.
TEST(PackFormatTest, NamesFromTagsAndAddressesMustBeOneComponent) {
  for (const wchar_t* name : {L"", L".", L"..", L"a/b", L"a\\b", L"..\\x"}) EXPECT_FALSE(IsSingleComponent(name));
  EXPECT_TRUE(IsSingleComponent(L"苹果 1"));
  CPackPlan plan(*SplitPackPath(L"/t/deck.pptx"));
  std::wstring skipped;
  EXPECT_FALSE(plan.Place(EPackKind::WordCard, L"identify=..&resourceRoot=/w/x", 1, &skipped));
  EXPECT_NE(skipped.find(L"identifier"), std::wstring::npos);
  // The question's folder is "\q\..", whose last component is "..", so it cannot name a folder in
  // the pack.
  EXPECT_FALSE(plan.Place(EPackKind::Question, L"/i.html?main=//q/../main.xml", 1, &skipped));
  EXPECT_FALSE(plan.Place(EPackKind::Question, L"/app/index.html?page=1", 1, &skipped)) << "own folder not packed";
  EXPECT_FALSE(plan.Place(EPackKind::MediaPlayerVideo, L"https://host", 1));
  EXPECT_FALSE(plan.Place(EPackKind::VR, L"[VR]a|b|c|d", 1)) << "a VR text needs five items";
}

// Names are compared without regard to case, so "Model.zip" collides with "model.zip" and becomes
// "Model (2).zip", with the number before the extension. Numbering is separate for each slide, as
// slide 3 shows, but the two kinds of video share one folder and therefore one set of names.
TEST(PackFormatTest, TheSecondFileOfOneNameOnASlideGetsANumber) {
  CPackPlan plan(*SplitPackPath(L"/t/deck.pptx"));
  EXPECT_EQ(plan.Place(EPackKind::ThreeD, L"[3D]/a/model.zip|1", 2)->entry, L"3DResource\\Slider2\\model.zip");
  const SPackedResource second = *plan.Place(EPackKind::ThreeD, L"[3D]/b/Model.zip|1", 2);
  EXPECT_EQ(second.entry, L"3DResource\\Slider2\\Model (2).zip");
  // The unnumbered name is kept beside the numbered one, which lets a reader find the file in a
  // pack that holds one copy for both.
  EXPECT_EQ(second.plainEntry, L"3DResource\\Slider2\\Model.zip");
  EXPECT_EQ(plan.Place(EPackKind::ThreeD, L"[3D]/c/model.zip", 3)->entry, L"3DResource\\Slider3\\model.zip");
  EXPECT_EQ(plan.Place(EPackKind::PlayerVideo, L"clip.mp4", 2)->entry, L"Video\\Slider2\\clip.mp4");
  EXPECT_EQ(plan.Place(EPackKind::MediaPlayerVideo, L"x/clip.mp4", 2)->entry, L"Video\\Slider2\\clip (2).mp4");
  // The source is the relative link resolved against the deck's folder "/t/"; numbering does not
  // affect it.
  EXPECT_EQ(plan.Place(EPackKind::PlayerVideo, L"x/clip.mp4", 2)->source, L"/t/x/clip.mp4");
}

// The three places take drive, folder and base name, here "C:", "\lessons\" and "Week 1", and the
// extension is dropped. A text with too few places, an extra one or one of another type is not
// used for formatting; the three parts are then simply joined.
TEST(PackFormatTest, TheDefaultPackPathFillsTheTextsThreePlaces) {
  const SPackPathParts parts = *SplitPackPath(L"C:\\lessons\\Week 1.ppt");
  struct Case {
    const wchar_t* text;
    const wchar_t* path;
  } cases[] = {
      {L"%s%s%s (pack)", L"C:\\lessons\\Week 1 (pack)"},
      {L"%s%s%s", L"C:\\lessons\\Week 1"},
      {L"%s%s", L"C:\\lessons\\Week 1"},
      {L"%s%s%s%n", L"C:\\lessons\\Week 1"},
      {L"%d%s%s", L"C:\\lessons\\Week 1"},
      {L"", L"C:\\lessons\\Week 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultPackPath(c.text, parts), c.path) << c.text;
}

}  // namespace
