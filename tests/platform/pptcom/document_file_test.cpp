// The host's document file is read one shape at a time: a large deck loads
// within a few times its file's size, and a deck past what a document may
// hold is refused with a text that names the bound.
#include <gtest/gtest.h>
#include <json/json.h>
#include <malloc.h>

#include <fstream>
#include <random>
#include <string>

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;
namespace fs = std::filesystem;

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
uint64_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

// From here on VmHWM tells the peak.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Base64 of random bytes: what a document holds for a picture of its own.
std::string RandomPictureText(std::mt19937& random, size_t digits) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text(digits, 'A');
  for (char& c : text) c = kDigits[random() % 64];
  return text;
}

class DocumentFileTest : public PresentationHostTest {
 protected:
  // The shapes the host itself writes, a picture and a text box with a link, as templates.
  std::pair<Json::Value, Json::Value> SavedShapes() {
    std::ofstream(Root() / "tiny.png") << "tiny picture";
    {
      _Presentation deck = app.GetPresentations().Add();
      Shapes shapes = deck.GetSlides().Add(1, ppLayoutBlank).GetShapes();
      shapes.AddPicture(PathIn("tiny.png"), msoFalse, msoTrue, 10, 20, 30, 40).PutAlternativeText(L"[3D]model.zip|1");
      Shape box = shapes.AddTextbox(1, 10, 100, 300, 40);
      box.GetTextFrame().GetTextRange().PutText(L"Evaporation, condensation and precipitation");
      box.GetActionSettings().Item(1).GetHyperlink().PutAddress(L"https://example.org/lessons/water-cycle");
      deck.SaveAs(PathIn("template.pptx"));
      deck.Close();
    }
    std::ifstream in(Root() / "template.pptx");
    Json::Value document;
    in >> document;
    const Json::Value& shapes = document["slides"][0]["shapes"];
    return {shapes[0], shapes[1]};
  }

  // A document with slides × perSlide shapes, half pictures of their own and half text boxes, written as
  // the host writes one; the file's size.
  uint64_t WriteDeck(const fs::path& file, int slides, int perSlide, const std::string& textOfBoxes = {}) {
    auto [picture, box] = SavedShapes();
    if (!textOfBoxes.empty()) box["text"]["text"] = textOfBoxes;
    std::ofstream out(file, std::ios::binary);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    out << R"({"kind":"orvashow-host-document","version":1,"nextSlideId":256,"pictures":[)";
    std::mt19937 random(5);
    const int pictures = slides * perSlide / 2;
    for (int index = 0; index < pictures; ++index) {
      out << (index ? "," : "") << '"' << RandomPictureText(random, 800) << '"';
    }
    out << R"(],"slides":[)";
    int shape = 0;
    for (int slide = 0; slide < slides; ++slide) {
      out << (slide ? "," : "") << R"({"id":)" << 256 + slide << R"(,"layout":12,"shapes":[)";
      for (int at = 0; at < perSlide; ++at, ++shape) {
        Json::Value value = at % 2 == 0 ? picture : box;
        value["id"] = at + 2;
        value["name"] = "Shape " + std::to_string(at + 2);
        if (at % 2 == 0) value["pictureData"] = shape / 2;
        out << (at ? "," : "");
        writer->write(value, &out);
      }
      out << "]}";
    }
    out << "]}";
    out.close();
    return fs::file_size(file);
  }

  // The description of the error that opening the file raised; empty when it opened.
  std::wstring OpenError(const std::string& name) {
    try {
      app.GetPresentations().Open(PathIn(name)).Close();
    } catch (const _com_error& error) {
      return error.Description();
    }
    return {};
  }
};

TEST_F(DocumentFileTest, ALargeDeckLoadsWithinAFewTimesItsFileSize) {
  const uint64_t fileBytes = WriteDeck(Root() / "large.pptx", 100, 800);
  ASSERT_GT(fileBytes, 40u << 20);
  malloc_trim(0);
  const uint64_t before = StatusBytes("VmRSS");
  ResetPeakMemory();
  _Presentation deck = app.GetPresentations().Open(PathIn("large.pptx"));
  const uint64_t peak = StatusBytes("VmHWM");
  EXPECT_LT(peak - before, 3 * fileBytes) << "file " << fileBytes << " bytes, peak " << peak << ", before " << before;
  ASSERT_EQ(deck.GetSlides().GetCount(), 100);
  Shapes last = deck.GetSlides().Item(100).GetShapes();
  EXPECT_EQ(last.GetCount(), 800);
  EXPECT_EQ(last.Item(1).GetAlternativeText(), L"[3D]model.zip|1");
  EXPECT_EQ(last.Item(2).GetActionSettings().Item(1).GetHyperlink().GetAddress(),
            L"https://example.org/lessons/water-cycle");
}

TEST_F(DocumentFileTest, ADeckPastWhatADocumentMayHoldIsRefusedByItsBound) {
  WriteDeck(Root() / "shapes.pptx", 2, 50001);
  WriteDeck(Root() / "text.pptx", 1, 2, std::string(1000001, 'a'));
  struct Case {
    const char* name;
    const wchar_t* said;
  } cases[] = {
      {"shapes.pptx", L"more than 100000 shapes"},
      {"text.pptx", L"longer than 1000000 characters"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(OpenError(c.name).find(c.said), std::wstring::npos) << c.name;
  }
  {
    std::ofstream links(Root() / "link.pptx");
    links << R"({"kind":"orvashow-host-document","version":1,"slides":[{"shapes":[{"actions":[{"action":7,"address":")"
          << std::string(8193, 'l') << R"("}]}]}]})";
  }
  EXPECT_NE(OpenError("link.pptx").find(L"link of the presentation is longer than 8192"), std::wstring::npos);
  EXPECT_EQ(app.GetPresentations().GetCount(), 0);
}

}  // namespace
}  // namespace orva::test
