// Slides exported as picture files from the real office, the letterbox of the
// show's monitor, and the slide queries and edits the phone and the insert
// dispatcher make.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "platform/win/display.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/show_geometry.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/picture_files.h"

namespace orva::test {
namespace {

// Reads at most count bytes. The result is cut to what was really read, so a short file gives a
// short string and a missing one an empty string, and the comparison with a signature then fails.
std::string Head(const fs::path& file, size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string head(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  return head.substr(0, static_cast<size_t>(in.gcount()));
}

// A directory is walked in no fixed order, so the names are sorted before tests compare whole
// lists. The order is plain text: Slide_10 would come before Slide_2. A folder that does not exist
// gives the same empty list as an empty one.
std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kJpeg("\xFF\xD8\xFF", 3);
const std::string kPng("\x89PNG", 4);

TEST(OfficeShowLetterbox, WholePixelsOfTheDrawnSlideAndItsBars) {
  // 280 x 158 mm on 1024 x 768: drawn 577 high, bars of 95 above and below.
  const SShowGeometry wide{1024, 768, 280, 158, true};
  EXPECT_EQ(wide.FractionToPixels(0, 0), (std::pair{0.0f, 95.0f}));
  // 1024 * 158 / 280 is 577.8, cut to 577; (768 - 577) / 2 is 95.5, cut to 95. The lower edge is
  // 95 + 577 = 672, so the odd row left over falls to the lower bar.
  EXPECT_EQ(wide.FractionToPixels(1, 1), (std::pair{1024.0f, 672.0f}));
  EXPECT_EQ(wide.FractionToPixels(-3, 7), (std::pair{0.0f, 672.0f})) << "clamped first";
  EXPECT_EQ(wide.PixelsToFraction(512, 40, false), (std::pair{0.5f, 0.0f})) << "inside the bar";
  // The two ends differ: a point before the slide gives 0, but one beyond it is not held at 1.
  // Here (700 - 95) / 577 is about 1.05.
  EXPECT_GT(wide.PixelsToFraction(512, 700, false)->second, 1.0f) << "past the far edge";
  EXPECT_EQ(wide.PixelsToFraction(512, 192, true), (std::pair{0.5f, 0.25f})) << "plain ignores the aspect";
  // A tall slide gets bars left and right: 158 x 280 on 1024 x 768 is drawn 433 wide.
  const SShowGeometry tall{1024, 768, 158, 280, true};
  EXPECT_EQ(tall.FractionToPixels(0, 1), (std::pair{295.0f, 768.0f}));
  EXPECT_EQ(tall.PixelsToFraction(100, 384, false), (std::pair{0.0f, 0.5f}));
  // A monitor without width or a slide without size leaves nothing to scale by, so both directions
  // return no value.
  for (const SShowGeometry& empty : {SShowGeometry{0, 768, 280, 158, true}, SShowGeometry{1024, 768, 0, 0, true}}) {
    EXPECT_FALSE(empty.FractionToPixels(0.5f, 0.5f).has_value());
    EXPECT_FALSE(empty.PixelsToFraction(5, 5, false).has_value());
  }
}

// Each test starts with a new document in a real office. Its files lie under the test's home
// folder, which the base fixture removes in TearDown.
class OfficeExportsTest : public OfficeDocumentTest {
 protected:
  // The current document with slides up to count, saved under the name.
  std::wstring SavedDeck(int count, const char* name) {
    while (CurrentDocument()->GetSlideCount() < count) Held<UNO::IDrawPage> added(CurrentDocument()->InsertSlide(-1));
    const std::wstring path = HomeFile(name);
    // Saving also makes this path the current document's, so an export of the returned path finds
    // the file already open, unless the test saves under another name afterwards.
    EXPECT_EQ(m_controller->SaveAs(path.c_str(), false, 0), 1);
    return path;
  }
  fs::path Out() const { return Home() / "out"; }
  std::wstring OutFolder() const { return FromFsPath(Out()); }
};

TEST_F(OfficeExportsTest, EverySlideIsEncodedAsItsExtensionSaysAndNoBitmapStays) {
  const std::wstring deck = SavedDeck(3, "deck.odp");
  int count = 0;
  // The pair -1, -1 asks for all slides. The exact list of names below also proves that no
  // intermediate file is left in the folder.
  ASSERT_EQ(m_controller->ExportToImages(deck.c_str(), OutFolder().c_str(), L"jpg", nullptr, &count, -1, -1, 0, 0, 0),
            1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Files(Out()), (std::vector<std::string>{"Slide_1.jpg", "Slide_2.jpg", "Slide_3.jpg"}));
  for (const std::string& name : Files(Out())) EXPECT_EQ(Head(Out() / name, 3), kJpeg) << name;
  // Clears the JPEG files so that the next list holds only the second export, which must create
  // the folder again by itself.
  fs::remove_all(Out());

  // The range counts from 1 and includes both ends. Files keep the slide's number in the deck, so
  // the first one here is Slide_2, not Slide_1.
  ASSERT_EQ(m_controller->ExportToImages(deck.c_str(), OutFolder().c_str(), L"png", nullptr, &count, 2, 3, 0, 0, 0),
            1);
  EXPECT_EQ(Files(Out()), (std::vector<std::string>{"Slide_2.png", "Slide_3.png"}));
  for (const std::string& name : Files(Out())) EXPECT_EQ(Head(Out() / name, 4), kPng) << name;
  const auto [width, height] = PictureSize(FromFsPath(Out() / "Slide_2.png"));
  EXPECT_EQ(width, 1000) << "the renderer's box";
  // The height is a whole number of pixels, so the ratio cannot be exact: 1000 / 562 is 1.779
  // against 1.778.
  EXPECT_NEAR(static_cast<double>(width) / height, 280.0 / 157.5, 0.01) << "the slide's aspect";
}

TEST_F(OfficeExportsTest, AFileOpenedForTheExportIsClosedOnEveryWayOut) {
  // This deck is saved first and then left by the second SaveAs, so the export has to open it
  // itself and is the one that must close it.
  const std::wstring other = SavedDeck(2, "other.odp");
  const std::wstring current = HomeFile("current.odp");
  ASSERT_EQ(m_controller->SaveAs(current.c_str(), false, 0), 1) << "the open document is now another file";
  const fs::path lock = Home() / ".~lock.other.odp#";
  // Without this check, a missing lock file later on could merely mean that the office writes none
  // here.
  ASSERT_TRUE(fs::exists(Home() / ".~lock.current.odp#")) << "the office marks the files it holds open";
  int count = 0;
  ASSERT_EQ(m_controller->ExportToImages(other.c_str(), OutFolder().c_str(), L"png", nullptr, &count, 1, 2, 0, 0, 0),
            1);
  EXPECT_EQ(Files(Out()).size(), 2u);
  EXPECT_FALSE(fs::exists(lock)) << "closed after the export";
  EXPECT_EQ(m_controller->ExportToImages(other.c_str(), OutFolder().c_str(), L"png", nullptr, &count, 2, 5, 0, 0, 0),
            0)
      << "slide 3 is missing";
  EXPECT_FALSE(fs::exists(lock)) << "closed after the failed export too";
  EXPECT_EQ(std::wstring(CurrentDocument()->GetFilePath()), current) << "the teacher's document is untouched";
  // The same file with a different path text. An export that compared only the text would take it
  // for another file and could close the document the user is working in.
  const std::wstring spelledOtherwise = HomeFile("./current.odp");
  ASSERT_EQ(m_controller->ExportToImages(spelledOtherwise.c_str(), OutFolder().c_str(), L"png", nullptr, &count, 1, 1,
                                         0, 0, 0),
            1);
  ASSERT_NE(CurrentDocument(), nullptr);
  EXPECT_EQ(CurrentDocument()->GetSlideCount(), 2) << "the open file named another way stays open";

  const std::atomic<bool> cancelled{true};
  fs::remove_all(Out());
  // Zeroed so that a count left by an earlier call cannot pass. An export cancelled before it
  // starts still returns 1 and reports the 2 slides of its range, though it writes no file: count
  // is not the number of files written.
  count = 0;
  EXPECT_EQ(m_controller->ExportToImages(other.c_str(), OutFolder().c_str(), L"png", &cancelled, &count, -1, -1, 0, 0,
                                         0),
            1);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(Files(Out()).empty());
  EXPECT_EQ(m_controller->ExportToImages(HomeFile("missing.odp").c_str(), OutFolder().c_str(), L"png", nullptr, &count,
                                         -1, -1, 0, 0, 0),
            0);
  EXPECT_EQ(m_controller->ExportToImages(other.c_str(), OutFolder().c_str(), L"gif", nullptr, &count, 1, 1, 0, 0, 0),
            1)
      << "a format that cannot be written skips the slide";
  EXPECT_TRUE(Files(Out()).empty());
}

// This overload takes no deck path and works on the current document, so SavedDeck's result is not
// needed. A range past the last slide fails here as well.
TEST_F(OfficeExportsTest, TheShowVariantExportsTheDocumentWithoutAShow) {
  SavedDeck(2, "deck.odp");
  ASSERT_EQ(m_controller->ExportToImages(OutFolder().c_str(), L"png", 2, 2, 0, 0, nullptr), 1);
  EXPECT_EQ(Files(Out()), std::vector<std::string>{"Slide_2.png"});
  EXPECT_EQ(m_controller->ExportToImages(OutFolder().c_str(), L"png", 2, 4, 0, 0, nullptr), 0);
}

TEST_F(OfficeExportsTest, ShowPixelsFollowTheSlideOnTheMonitor) {
  orva::win::SetOffScreenMonitorSize(SIZE{1024, 768});
  float x = 0, y = 0;
  m_controller->SlideFractionToShowPixels(x, y);
  // The bar of 95 follows from a slide height of 158 whole millimetres. With 157.5 the slide would
  // be drawn 576 high and the bar would be 96.
  EXPECT_EQ(std::pair(x, y), (std::pair{0.0f, 95.0f}));
  // The call overwrites its arguments, so they are set anew each time. 100 is far outside the
  // range of a fraction and is clamped to 1, the far corner.
  x = y = 100;
  m_controller->SlideFractionToShowPixels(x, y);
  EXPECT_EQ(std::pair(x, y), (std::pair{1024.0f, 672.0f}));
  EXPECT_EQ(m_controller->ShowPixelsToSlideFraction(512, 95, false), (FloatPair{0.5f, 0.0f}));
  EXPECT_EQ(m_controller->ShowPixelsToSlideFraction(256, 192, true), (FloatPair{0.25f, 0.25f}));
  orva::win::SetOffScreenMonitorSize(SIZE{0, 0});
  x = -1, y = 0.5f;
  m_controller->SlideFractionToShowPixels(x, y);
  EXPECT_EQ(std::pair(x, y), (std::pair{0.0f, 0.5f})) << "no monitor: the clamped fractions";
  EXPECT_EQ(m_controller->ShowPixelsToSlideFraction(5, 5, false), (FloatPair{0, 0}));
  // The monitor size is not part of the fixture and would outlast this test. The checks above are
  // all EXPECT, so this line is reached even when one of them fails.
  orva::win::SetOffScreenMonitorSize(SIZE{1920, 1080});
}

TEST_F(OfficeExportsTest, ANewSlideFollowsTheCurrentOneAndIsShown) {
  SavedDeck(10, "ten.odp");
  // GoToSlide counts from 0, while GetNumber counts from 1: index 2 is slide 3, so the slide added
  // after it is number 4.
  CurrentDocument()->GoToSlide(2);
  ASSERT_EQ(m_controller->AddSlide(), 1);
  EXPECT_EQ(CurrentDocument()->GetSlideCount(), 11);
  Held<UNO::IDrawPage> current(CurrentDocument()->GetCurrentSlide());
  EXPECT_EQ(current->GetNumber(), 4);
  EXPECT_EQ(m_controller->GetSlideCount(), 11);
  std::vector<std::pair<int, std::wstring>> pages;
  EXPECT_EQ(m_controller->GetWebControlUrls(&pages), 1);
  EXPECT_TRUE(pages.empty());
}

TEST_F(OfficeExportsTest, TheVRReportOfASlideIsItsNumberFlagAndTaggedText) {
  SavedDeck(2, "vr.odp");
  const fs::path picture = Home() / "pano.png";
  WritePicture(picture);
  {
    // Index 1 is the slide that ListSlideObjects calls 2. The inner block releases both wrappers
    // before the report is made.
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetSlide(1));
    const UNO::Pair size{3000, 2000}, position{0, 0};
    Held<UNO::IShape> shape(slide->InsertPicture(picture.wstring().c_str(), &size, &position));
    shape->SetDescription(L"[VR]/vr/tour.jpg,p");
  }
  CByteStream stream(16);
  ASSERT_EQ(m_controller->ListSlideObjects(2, &stream), 1);
  // The report carries two bytes a character, and wchar_t is wider on this platform, so the
  // expected text is spelled in char16_t. The [VR] tag is not part of it.
  std::u16string text = u"/vr/tour.jpg,p";
  std::string expected;
  for (int32_t value : {2, 1, 4}) expected.append(reinterpret_cast<const char*>(&value), 4);
  // The terminating zero is included: 14 characters and the zero make 30 bytes, after 12 bytes of
  // integers.
  expected.append(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.data), static_cast<size_t>(stream.size)), expected);
  // The stream is handed back at its start, ready to be read.
  EXPECT_EQ(stream.position, 0);
  // A slide without a tagged picture, a number below the first and one past the last all return 0,
  // yet the stream still gets eight bytes: the number asked for and a zero.
  for (int number : {1, 0, 9}) {
    CByteStream none(16);
    EXPECT_EQ(m_controller->ListSlideObjects(number, &none), 0) << number;
    std::string head;
    for (int32_t value : {number, 0}) head.append(reinterpret_cast<const char*>(&value), 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(none.data), static_cast<size_t>(none.size)), head) << number;
  }
}

}  // namespace
}  // namespace orva::test
