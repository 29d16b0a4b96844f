// New, open, save in the three formats, find and close, against the shared office.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "office_test.h"

namespace orva::test {
namespace {

using DocumentsTest = OfficeTest;

// The string starts as count zero bytes so that read has room to write, then shrinks to what
// gcount says arrived. A file of 2 bytes asked for 4 gives 2, and a file that cannot be opened
// gives an empty string, so a comparison with a format's magic fails cleanly instead of matching
// padding.
std::string FileStart(const std::filesystem::path& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// One row for each saved format. The kind is what SaveAs receives, and name becomes the last part
// of the test's name, so it must be unique and hold only letters, digits or underscores.
struct SaveCase {
  const char* name;
  int kind;
  const char* extension;
  // The test takes the length from the C string itself, so a magic must not contain a zero byte:
  // "PK\x03\x04" compares 4 bytes.
  const char* magic;  // how the file begins
  bool keepsShapeNames;  // the 97 format keeps neither shape names nor descriptions
  const char* entry;      // a zip entry the second slide needs; empty for the 97 format
};

// Reads raw bytes through the stream buffer, zeros included, so a search in the result runs over
// the whole archive and does not stop at the first zero.
std::string WholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveAsTest : public OfficeTest, public ::testing::WithParamInterface<SaveCase> {};

// Runs once for each SaveCase: builds a second slide with one described picture, saves, checks the
// file and the document's new location, then closes and opens the file again. The close matters,
// because what is read afterwards comes from the file and not from the document still in memory.
TEST_P(SaveAsTest, SavedFileReopensWithItsSlidesAndShapes) {
  const SaveCase& format = GetParam();
  auto* document = NewPresentation();
  ASSERT_NE(document, nullptr);
  Released<UNO::IDrawPage> second(document->InsertSlide(-1));
  ASSERT_TRUE(second);
  UNO::Pair size{4000, 3000};
  UNO::Pair position{1000, 1000};
  WritePng(Folder() / "dot.png", 8, 8);
  Released<UNO::IShape> picture(second->InsertPicture(Wide(Folder() / "dot.png").c_str(), &size, &position));
  ASSERT_TRUE(picture);
  picture->SetDescription(L"[VIDEO]lesson");

  auto target = Folder() / (std::string("Unit 1") + format.extension);
  document->SaveAs(format.kind, Wide(target).c_str(), false);
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(FileStart(target, std::string(format.magic).size()), format.magic);
  // An empty entry skips the search; the two zip formats name a part that must be in the archive.
  if (*format.entry) {
    EXPECT_NE(WholeFile(target).find(format.entry), std::string::npos) << "zip entry names are stored as they are";
  }
  EXPECT_FALSE(document->IsModified());
  // With false as the last argument SaveAs moves the document to the target, so path, name and
  // folder follow it and the modified flag is cleared.
  EXPECT_EQ(std::wstring(document->GetFilePath()), Wide(target));
  EXPECT_EQ(std::wstring(document->GetFileName()), L"Unit 1" + Wide(format.extension));
  EXPECT_EQ(std::wstring(document->GetFolderPath()), Wide(Folder()) + L"/");

  // CloseDocument sets the caller's pointer to null, so it needs a variable of exactly the base
  // pointer type. The variable document still holds the old address afterwards and must not be
  // used again.
  UNO::IUNODocument* closing = document;
  Documents().CloseDocument(closing);
  EXPECT_EQ(closing, nullptr);

  auto* reopened = Documents().OpenDocumentEx(0, Wide(target).c_str());
  ASSERT_NE(reopened, nullptr);
  // The slide a new presentation starts with plus the inserted one make two; slides count from 0,
  // so index 1 is the one with the picture.
  EXPECT_EQ(reopened->GetSlideCount(), 2);
  Released<UNO::IDrawPage> page(reopened->GetSlide(1));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->GetShapeCount(), 1);
  Released<UNO::IShape> shape(page->GetShape(0));
  EXPECT_EQ(shape->GetShapeKind(), UNO::kGraphicObjectShape);
  if (format.keepsShapeNames) {
    EXPECT_EQ(std::wstring(shape->GetDescription()), L"[VIDEO]lesson");
    EXPECT_GT(shape->GetGObjID(), 0) << "the program's shapes keep their identity";
  }
}

// The lambda turns each row's name into a suffix, giving
// SavedFileReopensWithItsSlidesAndShapes/odp, so a failure shows its format at once.
INSTANTIATE_TEST_SUITE_P(Formats, SaveAsTest,
                         ::testing::Values(SaveCase{"odp", UNO::kImpressFilter, ".odp", "PK\x03\x04", true, "content.xml"},
                                           SaveCase{"ppt", UNO::kPowerPoint97Filter, ".ppt", "\xD0\xCF\x11\xE0", false, ""},
                                           SaveCase{"pptx", UNO::kPowerPoint2007Filter, ".pptx", "PK\x03\x04", true, "ppt/slides/slide2.xml"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentsTest, SaveAsCopyKeepsTheLocationAndAnUnknownKindWritesNothing) {
  auto* document = NewPresentation();
  auto original = Folder() / "lesson.odp";
  document->SaveAs(UNO::kImpressFilter, Wide(original).c_str(), false);
  // The slide is inserted just to make the document modified after its first save.
  Released<UNO::IDrawPage>(document->InsertSlide(-1));
  ASSERT_TRUE(document->IsModified());

  auto copy = Folder() / "copy.pptx";
  document->SaveAs(UNO::kPowerPoint2007Filter, Wide(copy).c_str(), true);
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(std::wstring(document->GetFilePath()), Wide(original));
  EXPECT_FALSE(document->IsModified());

  // Saving the copy cleared the flag, so it is set again here; without this, the last check could
  // not tell an ignored kind from a successful save.
  document->SetModified(true);
  document->SaveAs(3, Wide(Folder() / "none.x").c_str(), false);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "none.x"));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentsTest, ARelativePathIsSavedInTheWorkingFolder) {
  auto* document = NewPresentation();
  auto previous = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back before the check and later
  // tests start from the folder they expect.
  std::filesystem::current_path(Folder());
  document->SaveAs(UNO::kImpressFilter, L"relative.odp", false);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "relative.odp"));
}

TEST_F(DocumentsTest, NeverSavedDocumentReportsItsTitleAsAConfinedName) {
  auto* document = NewPresentation();
  EXPECT_STREQ(document->GetFilePath(), L"");
  EXPECT_STREQ(document->GetFolderPath(), L"");
  std::wstring name = document->GetFileName();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find(L'/'), std::wstring::npos);
}

TEST_F(DocumentsTest, KeysFindDocumentsExactlyAndCloseEmptiesThePointer) {
  auto* first = NewPresentation();
  auto* second = NewPresentation();
  ASSERT_TRUE(first != nullptr && second != nullptr);
  // Copied into a string because the key is looked up again after its document has been closed.
  std::wstring firstKey = first->GetKey();
  EXPECT_EQ(firstKey.size(), 36u);
  EXPECT_NE(firstKey, std::wstring(second->GetKey()));
  EXPECT_EQ(Documents().FindDocument(firstKey.c_str()), first);

  std::wstring upper = firstKey;
  for (auto& c : upper) {
    c = static_cast<wchar_t>(std::towupper(c));
  }
  // The lookup compares case as well, so the upper-case form of a key finds nothing.
  EXPECT_EQ(Documents().FindDocument(upper.c_str()), nullptr);

  UNO::IUNODocument* closing = Documents().FindDocument(firstKey.c_str());
  Documents().CloseDocument(closing);
  EXPECT_EQ(closing, nullptr);
  EXPECT_EQ(Documents().FindDocument(firstKey.c_str()), nullptr);
  Documents().CloseDocument(closing);  // a null pointer does nothing

  // CloseAll ends the document that owns this key, so the key is copied first.
  std::wstring secondKey = second->GetKey();
  Documents().CloseAll();
  EXPECT_EQ(Documents().FindDocument(secondKey.c_str()), nullptr);
}

TEST_F(DocumentsTest, OpenOfAMissingFileGivesNull) {
  EXPECT_EQ(Documents().OpenDocumentEx(0, Wide(Folder() / "missing.pptx").c_str()), nullptr);
  EXPECT_EQ(Documents().OpenDocument(Wide(Folder() / "missing.pptx").c_str()), nullptr);
}

TEST_F(DocumentsTest, HiddenOpenLoadsWithoutAWindow) {
  auto* document = NewPresentation();
  auto path = Folder() / "hidden.odp";
  document->SaveAs(UNO::kImpressFilter, Wide(path).c_str(), false);
  UNO::IUNODocument* closing = document;
  Documents().CloseDocument(closing);

  auto* hidden = Documents().OpenDocument(Wide(path).c_str());
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetSlideCount(), 1);
  EXPECT_FALSE(hidden->IsReadOnly());
  EXPECT_EQ(hidden->GetWindowHandle(), 0) << "headless and hidden: no window";
  EXPECT_EQ(hidden->GetController(), nullptr) << "a bare model: no view to build up and tear down";
  EXPECT_EQ(hidden->GetFrame(), nullptr);
}

TEST_F(DocumentsTest, HiddenOpenReadsAFileByItsContentAndStoresIt) {
  auto* document = NewPresentation();
  Released<UNO::IDrawPage>(document->InsertSlide(-1));
  auto path = Folder() / "named-as-old-format.ppt";
  // Writes the 2007 format under a .ppt name. Choosing the reader by extension would pick the
  // wrong one; finding both slides after the open shows that the content decided.
  document->SaveAs(UNO::kPowerPoint2007Filter, Wide(path).c_str(), false);
  UNO::IUNODocument* closing = document;
  Documents().CloseDocument(closing);

  auto* hidden = Documents().OpenDocument(Wide(path).c_str());
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetSlideCount(), 2);
  auto copy = Folder() / "stored.odp";
  // A document opened without a view can still be stored in another format, and it takes the new
  // location just as a visible one does.
  hidden->SaveAs(UNO::kImpressFilter, Wide(copy).c_str(), false);
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(std::wstring(hidden->GetFilePath()), Wide(copy));
  closing = hidden;
  Documents().CloseDocument(closing);
  EXPECT_EQ(closing, nullptr);
}

}  // namespace
}  // namespace orva::test
