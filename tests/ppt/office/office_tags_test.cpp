// Resource tags read back from a real deck, placeholders removed for real, and
// the replace family: each removes the placeholder and calls its insert with
// the arguments the table of inserts expects, or gives -1 for a placeholder
// whose slide is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/text/string_convert.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/ppt/office/office_fixture.h"

namespace orva::test {
namespace {

// The office controller with its inserts (built elsewhere) recorded instead.
class CRecordingInserts : public CPPTRedErezadController {
 public:
  CRecordingInserts() : CPPTRedErezadController(1) {}
  // A value other than -1, 0 and 1, so a replace that returns 7 has handed on its insert's own
  // result instead of making up a success code.
  static constexpr int kInserted = 7;

  // The pair is recorded by the values its pointers lead to, so both must be non-null here. With
  // placeholder pair 41 and 42 the picture case records "InsertPicture(p.png,41,42,1,2,3,4,0,0)".
  int InsertPicture(const wchar_t* path, int* slide, int* shape, int x, int y, int w, int h, int index,
                    int flag) override {
    return Record("InsertPicture", {W(path), N(*slide), N(*shape), N(x), N(y), N(w), N(h), N(index), N(flag)});
  }
  // The stream is recorded only as present or "null", since an address would differ from run to
  // run and could not stand in an expected string.
  int InsertEBook(CByteStream* pages, int* slide, int* shape, int index) override {
    return Record("InsertEBook", {pages != nullptr ? "pages" : "null", N(*slide), N(*shape), N(index)});
  }
  int InsertWordCard(const wchar_t* word, const wchar_t* info, int* slide, int* shape, int index) override {
    return Record("InsertWordCard", {W(word), W(info), N(*slide), N(*shape), N(index)});
  }
  int InsertVideo(const wchar_t* path, int x, int y, int w, int h, int index) override {
    return Record("InsertVideo", {W(path), N(x), N(y), N(w), N(h), N(index)});
  }
  int InsertAudio(const wchar_t* path, int x, int y, int w, int h, int index) override {
    return Record("InsertAudio", {W(path), N(x), N(y), N(w), N(h), N(index)});
  }
  int InsertOLEObject(const wchar_t* path, int x, int y, int w, int h, int index) override {
    return Record("InsertOLEObject", {W(path), N(x), N(y), N(w), N(h), N(index)});
  }
  // A yes-or-no insert turns the recorded 7 into true. Its replace returns int, so these cases
  // expect 1.
  bool InsertFlash(const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d, int index) override {
    return Record("InsertFlash", {W(a), W(b), W(c), W(d), N(index)}) != 0;
  }
  // The bool goes through N as an int, so true is recorded as "1".
  int InsertCef(const wchar_t* url, const wchar_t* folder, int x, int y, int w, int h, int index,
                bool isTool) override {
    return Record("InsertCef", {W(url), W(folder), N(x), N(y), N(w), N(h), N(index), N(isTool)});
  }
  bool Insert3DResource(const wchar_t* text, const wchar_t* picture, int index, const wchar_t* tag) override {
    return Record("Insert3DResource", {W(text), W(picture), N(index), W(tag)}) != 0;
  }
  bool InsertVRPanoramaImage(const wchar_t* a, const wchar_t* b, const wchar_t* c, int index,
                             const wchar_t* tag) override {
    return Record("InsertVRPanoramaImage", {W(a), W(b), W(c), N(index), W(tag)}) != 0;
  }
  bool InsertVRPanoramaVideo(const wchar_t* a, const wchar_t* b, const wchar_t* c, int index,
                             const wchar_t* tag) override {
    return Record("InsertVRPanoramaVideo", {W(a), W(b), W(c), N(index), W(tag)}) != 0;
  }
  int InsertBackground(const wchar_t* path, int all) override { return Record("InsertBackground", {W(path), N(all)}); }

  // One string for each insert called, in call order. The tests clear it before each case and
  // compare the whole vector, so a second or unexpected insert fails as surely as a wrong
  // argument.
  std::vector<std::string> calls;

 private:
  // A null pointer must not reach WideToUtf8 or the stream, so it becomes the word "null". A text
  // that really reads "null" would look the same, and the table uses none.
  static std::string W(const wchar_t* text) { return text != nullptr ? WideToUtf8(text) : "null"; }
  static std::string N(int value) { return std::to_string(value); }
  // Writes the call as name(argument,argument), with commas and no blanks, which is the exact form
  // the insert strings in ReplaceCases must have. No shape is made, which the shape counts in the
  // last test rely on.
  int Record(const char* name, std::initializer_list<std::string> arguments) {
    std::ostringstream call;
    call << name << "(";
    bool first = true;
    for (const std::string& argument : arguments) {
      call << (first ? "" : ",") << argument;
      first = false;
    }
    call << ")";
    calls.push_back(call.str());
    return kInserted;
  }
};

// One member of the replace family with the single insert call it should lead to. The same entry
// serves both tests, once with no slide to be found and once on a real one.
struct SReplaceCase {
  const char* name;
  // Takes the ids by value. The e-book case passes pointers to these copies, so anything written
  // back through them stays in the lambda.
  std::function<int(CPPTController&, int slide, int shape)> replace;
  std::string insert;  // "{slide}" and "{shape}" stand for the placeholder's pair
  // What happens when the slide is not found: true means the insert is still called and its result
  // returned, false means -1 and no insert.
  bool insertsWithoutSlide;
  // An entry that leaves this out gets 7; those whose insert returns bool give 1 explicitly.
  int inserted = CRecordingInserts::kInserted;  // the insert's result; 1 for those that answer yes or no
};

// The expected strings also pin what is not passed on: the picture link's L"link" is missing from
// its InsertPicture call, and both VR cases are given L"x" but expect the tag [VR], while 3D hands
// its own tag through. Only video and 3D insert without a slide.
std::vector<SReplaceCase> ReplaceCases() {
  return {
      {"picture", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithPicture(L"p.png", sl, sh, 1, 2, 3, 4); },
       "InsertPicture(p.png,{slide},{shape},1,2,3,4,0,0)", false},
      {"e-book", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithEBook(nullptr, &sl, &sh); },
       "InsertEBook(null,{slide},{shape},0)", false},
      {"word card", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithWordCard(L"w", L"i", sl, sh); },
       "InsertWordCard(w,i,{slide},{shape},0)", false},
      {"picture link",
       [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithPictureLink(L"p.png", sl, sh, L"link", 1, 2, 3, 4); },
       "InsertPicture(p.png,{slide},{shape},1,2,3,4,0,0)", false},
      {"video", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithVideo(L"v.mp4", sl, sh, 1, 2, 3, 4); },
       "InsertVideo(v.mp4,1,2,3,4,0)", true},
      {"audio", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithAudio(L"a.mp3", sl, sh, 1, 2, 3, 4); },
       "InsertAudio(a.mp3,1,2,3,4,0)", false},
      {"flash", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithFlash(L"f", L"b", L"c", sl, sh, L"d"); },
       "InsertFlash(f,b,c,d,0)", false, 1},
      {"web page",
       [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithCef(L"u", L"dir", sl, sh, 1, 2, 3, 4, true); },
       "InsertCef(u,dir,1,2,3,4,0,1)", false},
      {"object", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithOLEObject(L"o", sl, sh, 1, 2, 3, 4); },
       "InsertOLEObject(o,1,2,3,4,0)", false},
      {"3D", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWith3DResource(L"r", L"p", sl, sh, L"[3DCW]"); },
       "Insert3DResource(r,p,0,[3DCW])", true, 1},
      {"VR video",
       [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithVRPanoramaVideo(L"a", L"b", L"c", sl, sh, L"x"); },
       "InsertVRPanoramaVideo(a,b,c,0,[VR])", false, 1},
      {"VR picture",
       [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithVRPanoramaImage(L"a", L"b", L"c", sl, sh, L"x"); },
       "InsertVRPanoramaImage(a,b,c,0,[VR])", false, 1},
      {"background", [](CPPTController& c, int sl, int sh) { return c.ReplacePlaceHolderWithBackground(L"bg", sl, sh, 1); },
       "InsertBackground(bg,1)", false},
  };
}

// Fills in the ids, so "InsertEBook(null,{slide},{shape},0)" with 41 and 42 becomes
// "InsertEBook(null,41,42,0)". Only the first of each mark is replaced, and a text without marks,
// such as the video's, comes back unchanged.
std::string WithPair(std::string text, int slide, int shape) {
  for (const auto& [mark, value] : {std::pair{std::string("{slide}"), slide}, std::pair{std::string("{shape}"), shape}}) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(value));
  }
  return text;
}

class OfficeTagsTest : public OfficeControllerTest {
 protected:
  // A picture on the slide, described as given; its object id.
  int AddShape(UNO::IDrawPage* slide, const wchar_t* description, bool media = false) {
    // The same two names are written anew on each call, so a test may add many shapes without
    // gathering files.
    const fs::path file = Home() / (media ? "clip.mp4" : "picture.png");
    if (media) {
      // The stream is a temporary, closed at the end of this statement, so the file is complete
      // before InsertMedia opens it.
      std::ofstream(file, std::ios::binary) << "not really a film";
    } else {
      WritePicture(file);
    }
    const UNO::Pair size{3000, 2000}, position{1000, 1000};
    Held<UNO::IShape> shape(media ? slide->InsertMedia(file.wstring().c_str(), &size, &position)
                                  : slide->InsertPicture(file.wstring().c_str(), &size, &position));
    // 0 stands for a shape that could not be inserted.
    if (shape.pointer == nullptr) return 0;
    // With a null description the shape keeps whatever the insert itself gave it, as the media
    // shape in the first test does.
    if (description != nullptr) shape->SetDescription(description);
    return shape->GetGObjID();
  }
};

TEST_F(OfficeTagsTest, ResourceKindsAreTheFirstTagOfEachDescriptionOverAllSlides) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  EXPECT_EQ(controller.GetResourceKindFlags(0, 0), 0) << "an empty deck";
  UNO::IUNOUIDocument* document = CurrentDocument();
  {
    Held<UNO::IDrawPage> first(document->GetSlide(0));
    AddShape(first.pointer, nullptr, true);
    AddShape(first.pointer, L"WORDCARD resourceRoot=cards/1");
  }
  // Two bits, 0x20 and 0x01, for the two shapes.
  EXPECT_EQ(controller.GetResourceKindFlags(0, 0), 0x21);
  {
    Held<UNO::IDrawPage> second(document->InsertSlide(-1));
    AddShape(second.pointer, L"[VR]tour [VIDEO]clip");
    AddShape(second.pointer, L"untagged");
  }
  // The second slide adds the single bit 0x08 to the 0x21 of the first: 0x21 | 0x08 is 0x29. The
  // untagged shape adds nothing.
  EXPECT_EQ(controller.GetResourceKindFlags(0, 0), 0x29) << "[VR] before [VIDEO] counts as VR only";
}

TEST_F(OfficeTagsTest, DeleteShapeRemovesThePlaceholderWhileItsSlideExists) {
  PlaceLibrary("Deckedit");
  CPPTController& controller = MakeController();
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  Held<UNO::IDrawPage> slide(CurrentDocument()->GetSlide(0));
  const int placeholder = AddShape(slide.pointer, L"placeholder");
  // Counted after the placeholder is added, so shapes the new slide may already have do not
  // matter.
  const int before = slide->GetShapeCount();
  EXPECT_TRUE(controller.DeleteShape(slide->GetUniqueID(), placeholder));
  EXPECT_EQ(slide->GetShapeCount(), before - 1);
  // The placeholder is already gone here, so the result tells whether the slide was found, not
  // whether a shape was removed.
  EXPECT_TRUE(controller.DeleteShape(slide->GetUniqueID(), placeholder)) << "the slide still exists";
  EXPECT_FALSE(controller.DeleteShape(slide->GetUniqueID() + 1000, placeholder));
}

TEST_F(OfficeTagsTest, ReplacingAPlaceholderWhoseSlideIsGoneInsertsOnlyWhereTheInsertNeedsNoSlide) {
  MakeManager();
  CRecordingInserts controller;  // no office: no slide is ever found
  for (const SReplaceCase& entry : ReplaceCases()) {
    controller.calls.clear();
    // 41 and 42 are arbitrary; with no document open, they match nothing.
    const int result = entry.replace(controller, 41, 42);
    if (entry.insertsWithoutSlide) {
      EXPECT_EQ(result, entry.inserted) << entry.name;
      EXPECT_EQ(controller.calls, std::vector<std::string>{WithPair(entry.insert, 41, 42)}) << entry.name;
    } else {
      EXPECT_EQ(result, -1) << entry.name;
      EXPECT_TRUE(controller.calls.empty()) << entry.name;
    }
  }
  // These two have no recorded insert and so stay out of the table. Without a slide the lab gives
  // -1, while the VR case still answers 1.
  EXPECT_EQ(controller.ReplacePlaceHolderWithLab(L"p", L"r", 1, 2, L"[LAB]"), -1);
  EXPECT_EQ(controller.ReplacePlaceHolderWithVRCase(L"a", L"b", L"c", L"d", L"e", 1, 2), 1);
}

TEST_F(OfficeTagsTest, ReplacingAPlaceholderRemovesItAndPassesTheArgumentsToItsInsert) {
  PlaceLibrary("Deckedit");
  MakeManager();
  // The recording controller takes the fixture's place for the controller, so New opens a real
  // deck and removal is real while the inserts are only written down. The cast below holds because
  // this line has just made that type.
  m_controller = std::make_unique<CRecordingInserts>();
  auto& controller = static_cast<CRecordingInserts&>(*m_controller);
  std::wstring title;
  ASSERT_TRUE(controller.New(title));
  Held<UNO::IDrawPage> slide(CurrentDocument()->GetSlide(0));
  for (const SReplaceCase& entry : ReplaceCases()) {
    const int placeholder = AddShape(slide.pointer, L"placeholder");
    const int before = slide->GetShapeCount();
    controller.calls.clear();
    // The slide is named by its unique id, not by its index. EXPECT instead of ASSERT lets the
    // remaining cases run after one fails.
    EXPECT_EQ(entry.replace(controller, slide->GetUniqueID(), placeholder), entry.inserted) << entry.name;
    // Inserts that take the pair get the ids of the placeholder just removed.
    EXPECT_EQ(controller.calls, std::vector<std::string>{WithPair(entry.insert, slide->GetUniqueID(), placeholder)})
        << entry.name;
    // One less than before, because the recorded insert adds no shape in its place. Each case
    // therefore leaves the slide as it found it for the next.
    EXPECT_EQ(slide->GetShapeCount(), before - 1) << entry.name << ": the placeholder is gone";
  }
}

}  // namespace
}  // namespace orva::test
