// The slide scanner: what it keeps of the host's answers, which slides it asks
// for, and the answer of the in-memory host for a slide with a VR picture, a
// browser and a Flash control.
#include "classroom/pager/page_activex_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/stream/byte_stream.h"
#include "tests/classroom/pager/show_host.h"

namespace orva::test {
namespace {

struct SEntry {
  int32_t type;
  std::wstring text;
};

CByteStream Answer(int32_t slide, int32_t count, const std::vector<SEntry>& entries) {
  CByteStream stream(64);
  stream.WriteInt(slide);
  stream.WriteInt(count);
  for (const SEntry& entry : entries) {
    stream.WriteInt(entry.type);
    stream.WriteWString(entry.text);
  }
  stream.position = 0;
  return stream;
}

TEST(PageActiveXScannerTest, AnswersAreKeptPerSlideOfTheShow) {
  struct SCase {
    const char* name;
    int32_t slide;
    int32_t count;
    std::vector<SEntry> entries;
    bool scanned, webOrFlash, vr;
    std::wstring vrText;
  };
  const SCase cases[] = {
      {"nothing on the slide", 2, 0, {}, true, false, false, L""},
      {"slide 0 is taken", 0, 1, {{1, L""}}, true, true, false, L""},
      {"past the last slide", 6, 1, {{4, L"v"}}, false, false, false, L""},
      {"a negative slide", -1, 1, {{4, L"v"}}, false, false, false, L""},
      {"the second VR picture wins", 3, 2, {{4, L"first|a"}, {4, L"second|b"}}, true, false, true, L"second|b"},
      {"Flash counts as a control", 4, 1, {{2, L""}}, true, true, false, L""},
      {"a count beyond the entries reads nothing more", 5, 1000000, {{4, L"only"}}, true, false, true, L"only"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPageActiveXScanner scanner;
    scanner.Reset(5);
    CByteStream answer = Answer(c.slide, c.count, c.entries);
    scanner.OnPageResult(answer);
    EXPECT_EQ(scanner.IsScanned(c.slide), c.scanned);
    EXPECT_EQ(scanner.HasWebOrFlash(c.slide), c.webOrFlash);
    EXPECT_EQ(scanner.HasVR(c.slide), c.vr);
    EXPECT_EQ(scanner.GetVRText(c.slide), c.vrText);
  }
}

TEST(PageActiveXScannerTest, AResetForgetsEverySlideAndRequestsStayInsideTheShow) {
  CPageActiveXScanner scanner;
  scanner.Reset(5);
  CByteStream answer = Answer(3, 1, {{4, L"scene"}});
  scanner.OnPageResult(answer);
  ASSERT_TRUE(scanner.IsScanned(3));
  scanner.SetCurrentSlide(3);
  scanner.Reset(5);
  EXPECT_FALSE(scanner.IsScanned(3));
  EXPECT_EQ(scanner.GetVRText(3), L"");
  EXPECT_EQ(scanner.CurrentSlide(), 1);
  EXPECT_FALSE(scanner.RequestScan(6));
  EXPECT_FALSE(scanner.RequestScan(0));
  EXPECT_FALSE(scanner.RequestScan(1)) << "no controller manager to queue it at";
}

class PageScanHostTest : public ShowHostTest {};

TEST_F(PageScanHostTest, TheHostTellsWhatASlideCarries) {
  PowerPoint::_Presentation presentation = Show(4);
  const std::wstring picture = SomePicture();
  PowerPoint::_Slide slide = presentation.GetSlides().Item(VARIANT::I4(3));
  slide.GetShapes().AddPicture(picture, 0, -1, 0, 0, 10, 10).PutAlternativeText(L"[VR]Ocean|pkg|act|1|x");
  slide.GetShapes().AddOLEObject(0, 0, 10, 10, L"ShockwaveFlash.ShockwaveFlash");
  CPageActiveXScanner scanner;
  scanner.Reset(4);
  ASSERT_TRUE(scanner.RequestScan(3));
  std::unique_ptr<CByteStream> result = WaitForControlResult(34);
  ASSERT_NE(result, nullptr);
  scanner.OnPageResult(*result);
  EXPECT_TRUE(scanner.IsScanned(3));
  EXPECT_TRUE(scanner.HasVR(3));
  EXPECT_EQ(scanner.GetVRText(3), L"Ocean|pkg|act|1|x");
  EXPECT_TRUE(scanner.HasWebOrFlash(3));
  EXPECT_FALSE(scanner.IsScanned(2));
}

}  // namespace
}  // namespace orva::test
