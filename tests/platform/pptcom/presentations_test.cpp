// Opening, adding, saving and closing presentations, and what a saved document
// keeps when it is opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/pptcom/object_model.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

class PresentationsTest : public PresentationHostTest {};

TEST_F(PresentationsTest, AddNamesUntitledPresentationsAndMakesThemActive) {
  _Presentation first = app.GetPresentations().Add();
  _Presentation second = app.GetPresentations().Add();
  // Before the first save there is no folder: the full name is the bare name and the path is
  // empty.
  EXPECT_EQ(first.GetName(), L"Presentation1");
  EXPECT_EQ(second.GetFullName(), L"Presentation2");
  EXPECT_EQ(second.GetPath(), L"");
  EXPECT_EQ(app.GetPresentations().GetCount(), 2);
  EXPECT_EQ(app.GetActivePresentation(), second);
  EXPECT_EQ(second.GetWindows().GetCount(), 1);

  _Presentation windowless = app.GetPresentations().Add(msoFalse);
  EXPECT_EQ(windowless.GetWindows().GetCount(), 0);
  EXPECT_EQ(app.GetActivePresentation(), second) << "a presentation without a window never becomes active";
}

TEST_F(PresentationsTest, SavedDocumentOpensWithEverythingItHeld) {
  const std::wstring path = PathIn("lesson.pptx");
  // Plain text under a picture's name: adding and saving it must not depend on its being
  // decodable. The temporary stream closes at the end of the statement, so the file is complete
  // before AddPicture sees it.
  std::ofstream(Root() / "photo.png") << "not really a picture";
  int32_t keptSlideId = 0;
  {
    _Presentation presentation = app.GetPresentations().Add();
    // Written in lower case here and read back as GUID below: tag names are matched without regard
    // to case.
    presentation.GetTags().Add(L"guid", L"PPT1_42");
    presentation.GetPageSetup().PutSlideWidth(720);
    Slides slides = presentation.GetSlides();
    // This slide exists only to be deleted. The one that is kept was second and moves to index 1,
    // so an id that matches after reopening was stored and not counted anew from the position.
    slides.Add(1, ppLayoutTitle);
    _Slide slide = slides.Add(2, ppLayoutBlank);
    keptSlideId = slide.GetSlideID();
    slides.Item(1).Delete();
    slide.GetTags().Add(L"[PLUGIN]", L"[PLUGIN]");
    slide.PutFollowMasterBackground(msoFalse);
    // Three different bytes, so a mix-up of the colour channels on saving or loading would show.
    slide.GetBackground().GetFill().GetForeColor().PutRGB(0x123456);
    // The second placeholder of a notes page holds the notes text. The Chinese characters check
    // that text outside ASCII survives the file.
    slide.GetNotesPage().GetShapes().GetPlaceholders().Item(2).GetTextFrame().GetTextRange().PutText(L"注释 notes");

    Shape picture = slide.GetShapes().AddPicture((Root() / "photo.png").wstring(), msoFalse, msoTrue, 10, 20, 30, 40);
    picture.PutAlternativeText(L"[3D]C:\\model.zip|1");
    picture.GetTags().Add(L"WordCard", L"WORDCARD");
    Shape control = slide.GetShapes().AddOLEObject(0, 0, 100, 80, L"QZCEF.qzcefCtrl.1");
    std::vector<VARIANT> address{VARIANT::Bstr(L"index.html?main=/q/main.xml")};
    // Sets the control's property with dispatch id 1 through plain IDispatch. The same id is read
    // after reopening, so the control's state has to travel with the document.
    control.GetOLEFormat().GetObject()->Invoke(1, DISPATCH_PROPERTYPUT, address, nullptr);
    Shape box = slide.GetShapes().AddShape(msoShapeRectangle, 5, 5, 50, 20);
    TextRange text = box.GetTextFrame().GetTextRange();
    text.PutText(L"see the link");
    // Characters counts from 1: in "see the link" the ninth character is the l, and four
    // characters from there make "link". Only that part of the text gets the address.
    text.Characters(9, 4).GetActionSettings().Item(ppMouseClick).GetHyperlink().PutAddress(L"https://example.org");

    presentation.SaveAs(path);
    EXPECT_EQ(presentation.GetFullName(), path);
    EXPECT_EQ(presentation.GetName(), L"lesson.pptx");
    EXPECT_EQ(presentation.GetPath(), Root().wstring());
    EXPECT_EQ(presentation.GetSaved(), msoTrue);
    // Closed before the file is opened again, since opening a file that is still open would hand
    // back this same presentation and prove nothing about the file.
    presentation.Close();
  }
  EXPECT_EQ(app.GetPresentations().GetCount(), 0);

  // The path is wrapped in quotes, which Open has to accept. The second argument asks for
  // read-only, on which the refused Save at the end depends.
  _Presentation reopened = app.GetPresentations().Open(L"\"" + path + L"\"", msoTrue);
  EXPECT_EQ(reopened.GetReadOnly(), msoTrue);
  EXPECT_EQ(reopened.GetSaved(), msoTrue);
  EXPECT_EQ(reopened.GetTags().Item(L"GUID"), L"PPT1_42");
  EXPECT_EQ(reopened.GetPageSetup().GetSlideWidth(), 720);
  ASSERT_EQ(reopened.GetSlides().GetCount(), 1);
  _Slide slide = reopened.GetSlides().Item(1);
  EXPECT_EQ(slide.GetSlideID(), keptSlideId);
  EXPECT_EQ(slide.GetTags().Item(L"[plugin]"), L"[PLUGIN]");
  EXPECT_EQ(slide.GetBackground().GetFill().GetForeColor().GetRGB(), 0x123456);
  EXPECT_EQ(slide.GetNotesPage().GetShapes().GetPlaceholders().Item(2).GetTextFrame().GetTextRange().GetText(),
            L"注释 notes");
  Shapes shapes = slide.GetShapes();
  // The picture, the control and the rectangle, in the order in which they were added.
  ASSERT_EQ(shapes.GetCount(), 3);
  EXPECT_EQ(shapes.Item(1).GetName(), L"Picture 1");
  EXPECT_EQ(shapes.Item(1).GetAlternativeText(), L"[3D]C:\\model.zip|1");
  EXPECT_EQ(shapes.Item(1).GetTags().Item(L"WORDCARD"), L"WORDCARD");
  EXPECT_EQ(shapes.Item(1).GetWidth(), 30);
  EXPECT_EQ(shapes.Item(2).GetName(), L"qzcef1");
  VARIANT stored;
  std::vector<VARIANT> none;
  shapes.Item(2).GetOLEFormat().GetObject()->Invoke(1, DISPATCH_PROPERTYGET, none, &stored);
  EXPECT_EQ(stored.bstrVal, L"index.html?main=/q/main.xml");
  Hyperlinks links = slide.GetHyperlinks();
  // A link set on part of a shape's text is listed among the slide's hyperlinks, and its type
  // tells that it belongs to a text range.
  ASSERT_EQ(links.GetCount(), 1);
  EXPECT_EQ(links.Item(1).GetAddress(), L"https://example.org");
  EXPECT_EQ(links.Item(1).GetType(), msoHyperlinkRange);

  // The rectangle was added last and has the highest stored id, so a new shape must go beyond it.
  Shape added = shapes.AddShape(msoShapeRectangle, 0, 0, 1, 1);
  EXPECT_GT(added.GetId(), shapes.Item(3).GetId()) << "ids given before the save are not given again";
  EXPECT_THROW(reopened.Save(), _com_error) << "a read-only presentation is not saved";
}

TEST_F(PresentationsTest, OpeningSomethingThatIsNotADocumentFails) {
  // Three ways of not being a document: no file at all, a file that begins like a zip but holds
  // none of the expected content, and an empty one.
  std::ofstream(Root() / "real.pptx") << "PK\x03\x04 a zip from elsewhere";
  std::ofstream(Root() / "empty.pptx");
  for (const std::string name : {"missing.pptx", "real.pptx", "empty.pptx"}) {
    SCOPED_TRACE(name);
    try {
      app.GetPresentations().Open(PathIn(name));
      // Reached only if Open returned; the expected exception skips it.
      ADD_FAILURE() << "opened";
    } catch (const _com_error& error) {
      EXPECT_EQ(error.Error(), HOST_E_FAIL);
      // The member's name is looked for anywhere in the text, since what stands around it is not
      // the concern here.
      EXPECT_NE(error.Description().find(L"Presentations.Open : "), std::wstring::npos);
    }
  }
  EXPECT_EQ(app.GetPresentations().GetCount(), 0);
}

TEST_F(PresentationsTest, OpeningAnOpenFileHandsBackTheSamePresentation) {
  const std::wstring path = PathIn("same.pptx");
  app.GetPresentations().Add().SaveAs(path);
  // Forgets the events of adding and saving, so an empty list below means that the second Open
  // raised none.
  sink->Clear();
  _Presentation again = app.GetPresentations().Open(path);
  EXPECT_EQ(again, app.GetPresentations().Item(1));
  EXPECT_EQ(app.GetPresentations().GetCount(), 1);
  EXPECT_TRUE(sink->Dispids().empty());
}

TEST_F(PresentationsTest, SavingNeedsANameAndAFailedSaveKeepsTheOldFile) {
  _Presentation presentation = app.GetPresentations().Add();
  // Never saved, so there is no file name to save under.
  EXPECT_THROW(presentation.Save(), _com_error);

  const std::wstring path = PathIn("kept.pptx");
  presentation.GetSlides().Add(1, ppLayoutBlank);
  presentation.SaveAs(path);
  const auto before = std::filesystem::file_size(Root() / "kept.pptx");
  // The extra slide marks the presentation as changed and would alter the file's size if the
  // failing save wrote anything.
  presentation.GetSlides().Add(2, ppLayoutBlank);
  EXPECT_EQ(presentation.GetSaved(), msoFalse);

  // The fault is for one call. After it the file must have its old size and the presentation must
  // still count as unsaved, so the change is not taken for stored.
  host->InjectFault(L"_Presentation.Save", HOST_E_FAIL, L"disk full", 1);
  EXPECT_THROW(presentation.Save(), _com_error);
  EXPECT_EQ(std::filesystem::file_size(Root() / "kept.pptx"), before);
  EXPECT_EQ(presentation.GetSaved(), msoFalse);

  // Fails because the folder is missing, without an injected fault.
  EXPECT_THROW(presentation.SaveAs(PathIn("no-such-folder/x.pptx")), _com_error);
  EXPECT_EQ(presentation.GetFullName(), path) << "a failed save-as keeps the old name";
}

TEST_F(PresentationsTest, SaveCopyAsWritesACopyAndKeepsTheName) {
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  presentation.SaveCopyAs(PathIn("copy.pptx"));
  EXPECT_EQ(presentation.GetFullName(), L"Presentation1");
  // The slide added above left the presentation unsaved, and writing a copy does not change that.
  EXPECT_EQ(presentation.GetSaved(), msoFalse);
  EXPECT_EQ(app.GetPresentations().Open(PathIn("copy.pptx")).GetSlides().GetCount(), 1);
}

TEST_F(PresentationsTest, NamesOutsideAsciiSaveOpenAndExportUnderTheDefaultLocale) {
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  // PathIn turns the UTF-8 name into a wide one, while the checks below use the narrow name. Both
  // must lead to the same file.
  presentation.SaveAs(PathIn("课件.pptx"));
  presentation.SaveCopyAs(PathIn("课件 副本.pptx"));
  EXPECT_TRUE(std::filesystem::exists(Root() / "课件.pptx"));
  EXPECT_EQ(app.GetPresentations().Open(PathIn("课件 副本.pptx")).GetSlides().GetCount(), 1);
  presentation.SaveAs(PathIn("幻灯片.jpg"), ppSaveAsJPG, msoFalse);
  EXPECT_TRUE(std::filesystem::exists(Root() / "幻灯片" / "Slide1.JPG"));
}

TEST_F(PresentationsTest, SavingAsPicturesWritesOnePicturePerSlide) {
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  presentation.GetSlides().Add(2, ppLayoutBlank);
  // For pictures the name given becomes a folder: out.jpg loses its extension and the slides go
  // into out as Slide1.JPG and Slide2.JPG. The presentation is not renamed.
  presentation.SaveAs(PathIn("out.jpg"), ppSaveAsJPG, msoFalse);
  EXPECT_TRUE(std::filesystem::exists(Root() / "out" / "Slide1.JPG"));
  EXPECT_TRUE(std::filesystem::exists(Root() / "out" / "Slide2.JPG"));
  EXPECT_EQ(presentation.GetFullName(), L"Presentation1");

  // A width and height of 0 leave the size to the host.
  presentation.GetSlides().Item(1).Export(PathIn("one.png"), L"PNG", 0, 0);
  std::ifstream picture(Root() / "one.png", std::ios::binary);
  char signature[8] = {};
  picture.read(signature, 8);
  // The first byte of a PNG file is not a letter; the three after it spell PNG. The zeroed buffer
  // fails the comparison if the file is missing.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(PresentationsTest, ClosingTheActivePresentationActivatesTheOneLeft) {
  _Presentation first = app.GetPresentations().Add();
  _Presentation second = app.GetPresentations().Add();
  // The second presentation was the active one, having been added last, so closing it forces a new
  // choice.
  second.Close();
  EXPECT_EQ(app.GetActivePresentation(), first);
  EXPECT_THROW(second.GetName(), _com_error) << "a closed presentation is gone";
  first.Close();
  // With nothing open, asking for the active presentation throws instead of giving an empty
  // object.
  EXPECT_THROW(app.GetActivePresentation(), _com_error);
}

}  // namespace
}  // namespace orva::test
