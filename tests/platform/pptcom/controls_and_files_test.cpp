// ActiveX controls on slides answer by dispatch id; the host's document file
// refuses what is not one of its documents and repairs ids a hand edit broke.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class ControlsAndFilesTest : public PresentationHostTest {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the host opens the file.
  void Write(const std::string& name, const std::string& text) { std::ofstream(Root() / name) << text; }
};

// A failed call is reported without ending the test, and the result is then whatever Invoke left
// in it. Calls that are meant to fail must therefore go to Invoke directly.
VARIANT Call(const IDispatchPtr& object, DISPID dispid, WORD flags, std::vector<VARIANT> args = {}) {
  VARIANT result;
  EXPECT_EQ(object->Invoke(dispid, flags, args, &result), S_OK);
  return result;
}

TEST_F(ControlsAndFilesTest, ControlsKeepPropertiesRecordCallsAndOfferChildObjects) {
  Shapes shapes = app.GetPresentations().Add().GetSlides().Add(1, ppLayoutBlank).GetShapes();
  Shape player = shapes.AddOLEObject(0, 0, 100, 100, L"QZPlayer.1");
  EXPECT_EQ(player.GetOLEFormat().GetProgID(), L"QZPlayer.1");
  IDispatchPtr control = player.GetOLEFormat().GetObject();
  Call(control, 27, DISPATCH_PROPERTYPUT, {VARIANT::Bool(false)});
  Call(control, 26, DISPATCH_PROPERTYPUT, {VARIANT::Bstr(L"/media/a.mp4")});
  EXPECT_EQ(Call(control, 26, DISPATCH_PROPERTYGET).bstrVal, L"/media/a.mp4");

  // The cast reaches the host's own control class, which lets a test set what a method returns and
  // read which calls were made.
  auto object = std::static_pointer_cast<COleControlObject>(control);
  object->SetMethodResult(13, VARIANT::I8(1234));
  EXPECT_EQ(Call(control, 13, DISPATCH_METHOD).llVal, 1234);
  Call(control, 2, DISPATCH_METHOD, {VARIANT::Bstr(L"/media/a.mp4")});
  const auto calls = object->Calls();
  // Only the two method calls, 13 and 2, are recorded. The property puts and gets before them
  // leave no entry.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].first, 2);
  EXPECT_EQ(calls[1].second.at(0).bstrVal, L"/media/a.mp4");

  IDispatchPtr mediaPlayer = shapes.AddOLEObject(0, 0, 10, 10, L"WMPlayer.OCX.7").GetOLEFormat().GetObject();
  // This property returns another control object, which keeps a call list of its own: 51 is the
  // first entry there.
  VARIANT controls = Call(mediaPlayer, 4, DISPATCH_PROPERTYGET);
  ASSERT_EQ(controls.vt, VT_DISPATCH);
  Call(controls.pdispVal, 51, DISPATCH_METHOD);
  EXPECT_EQ(std::static_pointer_cast<COleControlObject>(controls.pdispVal)->Calls().at(0).first, 51);

  // A plain shape holds no control, so asking for its OLE format is an error.
  EXPECT_THROW(shapes.AddShape(msoShapeRectangle, 0, 0, 1, 1).GetOLEFormat(), _com_error);
}

TEST_F(ControlsAndFilesTest, AControlMadeToFailRefusesOneDispatchIdAsOftenAsAsked) {
  Shapes shapes = app.GetPresentations().Add().GetSlides().Add(1, ppLayoutBlank).GetShapes();
  IDispatchPtr control = shapes.AddOLEObject(0, 0, 100, 100, L"QZPlayer.1").GetOLEFormat().GetObject();
  // The fault is keyed by the control's ProgID, a dot and the dispatch id: here QZPlayer.1 and 26.
  // The last argument is how many calls fail.
  host->InjectFault(L"QZPlayer.1.26", HOST_E_FAIL, L"", 1);
  std::vector<VARIANT> file{VARIANT::Bstr(L"/media/a.mp4")};
  EXPECT_EQ(control->Invoke(26, DISPATCH_PROPERTYPUT, file, nullptr), HOST_E_FAIL);
  Call(control, 27, DISPATCH_PROPERTYPUT, {VARIANT::Bool(false)});
  // The refused put must not have stored its value.
  EXPECT_EQ(std::static_pointer_cast<COleControlObject>(control)->Properties().count(26), 0u);
  // The single failure is used up, so the same put now succeeds.
  Call(control, 26, DISPATCH_PROPERTYPUT, {VARIANT::Bstr(L"/media/a.mp4")});
  EXPECT_EQ(Call(control, 26, DISPATCH_PROPERTYGET).bstrVal, L"/media/a.mp4");
}

TEST_F(ControlsAndFilesTest, FilesThatAreNotOurDocumentsAreRefused) {
  // The rows differ in what is wrong: a foreign kind, a version too new, text cut off in the
  // middle, and a root that is no object.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"other-kind", R"({"kind":"something-else","slides":[]})"},
      {"newer", R"({"kind":"orvashow-host-document","version":99,"slides":[]})"},
      {"not-json", "{\"kind\": \"orvashow-host-document\","},
      {"array", "[1,2,3]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.text);
    EXPECT_THROW(app.GetPresentations().Open(PathIn(c.name)), _com_error);
  }
  // A refused file must not leave a half-opened presentation in the collection.
  EXPECT_EQ(app.GetPresentations().GetCount(), 0);
}

TEST_F(ControlsAndFilesTest, IdsThatAHandEditBrokeAreMadeUniqueAgain) {
  // Slide ids repeat and one is negative, two shapes share id 5 and a third has none. The stored
  // next id, 257, also lies below the 300 already in use.
  Write("edited.pptx", R"({"kind":"orvashow-host-document","version":1,"nextSlideId":257,"slides":[
      {"id":300,"shapes":[{"id":5,"name":"A"},{"id":5,"name":"B"},{"name":"C"}]},
      {"id":300,"shapes":[]},
      {"id":-4,"shapes":[]}]})");
  _Presentation presentation = app.GetPresentations().Open(PathIn("edited.pptx"));
  Slides slides = presentation.GetSlides();
  std::set<int32_t> slideIds;
  for (int32_t i = 1; i <= slides.GetCount(); ++i) slideIds.insert(slides.Item(i).GetSlideID());
  EXPECT_EQ(slideIds.size(), 3u);
  EXPECT_EQ(slides.Item(1).GetSlideID(), 300) << "the first holder of an id keeps it";
  // The new id has to pass the highest one in use; taking the file's 257 at its word would give a
  // smaller one.
  EXPECT_GT(slides.Add(4, ppLayoutBlank).GetSlideID(), 300);

  Shapes shapes = slides.Item(1).GetShapes();
  std::set<int32_t> shapeIds;
  for (int32_t i = 1; i <= shapes.GetCount(); ++i) shapeIds.insert(shapes.Item(i).GetId());
  EXPECT_EQ(shapeIds.size(), 3u);
  EXPECT_EQ(shapes.Item(1).GetId(), 5);
}

}  // namespace
}  // namespace orva::test
