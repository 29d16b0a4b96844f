// Pictures on the slide shown in the editor: pictures and download
// placeholders where they were dropped, e-book pages one per new slide, word
// cards in columns from the top right corner, fixed pictures standing for
// videos and audio, and slide backgrounds. Sizes are worked out in the
// slide's millimetres and handed to the office in 1/100 mm.
#include <chrono>
#include <thread>

#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "ppt/com/picture_source.h"
#include "ppt/controller/ebook_pages.h"
#include "ppt/office/picture_shapes.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"

namespace {

// Gets the slide being edited, works out a box for the picture and hands both to PlacePicture,
// then marks word cards and media so that later code can recognise them. EditableSlide is the
// common gate: it gives no slide while an office dialog is open, and nothing is placed then. The
// hyperlink written on one word card is how the next finds where to go. E-book pages get their
// slides from AddSlideAfter, while a background sets the slide's own image and places no shape.
constexpr wchar_t kWordCardTag[] = L"WORDCARD";
constexpr wchar_t kVideoTag[] = L"[VIDEO]";
constexpr float kCardMargin = 10;

void Put(int* out, int value) {
  if (out != nullptr) *out = value;
}

// Sizes the caller gives in pixels at 720 dots reach the office as 280.
int FromCallerScale(int value) { return value == kNotGiven ? value : value * 280 / 720; }

std::wstring WordCardLink(const std::wstring& info) {
  return L"zezudovudiza://LinkType=" + std::wstring(kWordCardTag) + L"&" + info + L"/";
}

// The top-left corner of the last word card on the slide in 1/100 mm; 0, 0 without one.
UNO::Pair LastWordCard(UNO::IDrawPage* slide) {
  // Going from the highest index down makes the first match the card latest in shape order; with
  // cards at 2 and 5, the one at 5 gives the position.
  for (int index = slide->GetShapeCount() - 1; index >= 0; --index) {
    CReleased<UNO::IShape> shape(slide->GetShape(index));
    if (!shape) continue;
    const wchar_t* link = shape->GetHyperlink();
    if (link != nullptr && std::wstring(link).find(kWordCardTag) != std::wstring::npos) return shape->GetPosition();
  }
  return {0, 0};
}

}  // namespace

// The caller owns the returned slide and must release it, which the callers here do through
// CReleased. The document is handed out as well, and is set even when no valid slide follows.
UNO::IDrawPage* CPPTRedErezadController::EditableSlide(UNO::IUNOUIDocument** documentOut) {
  if (IsPPTActive() != 1) return nullptr;
  UNO::IUNOUIDocument* document = GetDocument(0);
  if (document == nullptr) return nullptr;
  if (documentOut != nullptr) *documentOut = document;
  UNO::IDrawPage* slide = document->GetCurrentSlide();
  if (slide == nullptr || slide->IsValid()) return slide;
  slide->Release();
  return nullptr;
}

SShapeBox CPPTRedErezadController::PlaceOnEditedSlide(int x, int y, int width, int height) {
  int slideWidth = 0;
  int slideHeight = 0;
  GetSlideSize(slideWidth, slideHeight);
  SSlidePoint anchor;
  // Both coordinates are needed for a drop point; with one missing the anchor keeps its defaults.
  // A drop 72 points from the slide's left edge gives 25.4 mm.
  if (x != kNotGiven && y != kNotGiven) {
    // The slide point comes in points; the office's slide size, and so its
    // placement, counts in millimetres.
    constexpr float kMillimetresPerPoint = 25.4f / 72;
    const FloatPair point = ScreenToSlidePoint(x, y);
    anchor = {point.first * kMillimetresPerPoint, point.second * kMillimetresPerPoint};
  }
  return PlaceOnSlide(static_cast<float>(slideWidth), static_cast<float>(slideHeight), x, y, width, height, anchor);
}

int CPPTRedErezadController::InsertPicture(const wchar_t* path, int* slideId, int* shapeId, int x, int y, int width,
                                           int height, int, int) {
  return Guarded<int>(0, [&] {
    CReleased<UNO::IDrawPage> slide(EditableSlide());
    if (!slide || path == nullptr) return 0;
    // Integer division drops the fraction: 360 becomes 140, and 1 becomes 0. The position is left
    // in screen pixels, since PlaceOnEditedSlide converts it itself.
    width = FromCallerScale(width);
    height = FromCallerScale(height);
    Put(slideId, slide->GetUniqueID());
    const SShapeBox box = PlaceOnEditedSlide(x, y, width, height);
    std::optional<SPictureSource> picture = ScreenFittedPicture(path);
    if (!picture) return 0;
    CReleased<UNO::IShape> shape(PlacePicture(slide.get(), picture->path, box));
    if (!shape) return 0;
    Put(shapeId, shape->GetGObjID());
    return 1;
  });
}

// True comes back even when no shape was made; shapeId tells more, because InsertPicture writes it
// only after the shape exists.
bool CPPTRedErezadController::InsertPlaceHolder(const wchar_t* path, int* slideId, int* shapeId, HWND*, int x, int y,
                                                int width, int height, int slide) {
  return Guarded<bool>(true, [&] {
    // The placeholder stands in for a download that goes on either way.
    InsertPicture(path, slideId, shapeId, x, y, width, height, slide, 0);
    return true;
  });
}

int CPPTRedErezadController::InsertEBook(CByteStream* pages, int* slideId, int* shapeId, int) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = nullptr;
    CReleased<UNO::IDrawPage> current(EditableSlide(&document));
    if (!current || pages == nullptr) return 0;
    const std::vector<std::wstring> paths = ReadEBookPages(*pages);
    // A stream with no pages counts as done: the answer is 1, no slide is added and neither id is
    // written.
    if (paths.empty()) return 1;
    Put(slideId, current->GetUniqueID());
    int slideWidth = 0;
    int slideHeight = 0;
    GetSlideSize(slideWidth, slideHeight);
    const auto [pageWidth, pageHeight] = GetImageFitSize(paths.front(), slideWidth, slideHeight);
    // The first page's fit sets one box for all pages. On a 254 by 190 mm slide a page fitted to
    // 134 by 190 gets left 60 and top 0.
    const SShapeBox box{(slideWidth - pageWidth) * 0.5f, (slideHeight - pageHeight) * 0.5f,
                        static_cast<float>(pageWidth), static_cast<float>(pageHeight)};
    UNO::IDrawPage* last = current.get();
    std::optional<CReleased<UNO::IDrawPage>> made;
    for (const std::wstring& path : paths) {
      UNO::IDrawPage* added = AddSlideAfter(document, last);
      if (added == nullptr) return 0;
      // Holds the newest slide until the next one exists, because last points at it and
      // AddSlideAfter reads its number. Letting go of it sooner would leave last pointing at a
      // released slide.
      made.emplace(added);
      last = added;
      Put(slideId, added->GetUniqueID());
      CReleased<UNO::IShape> shape(PlacePicture(added, path, box));
      if (!shape) return 0;
      Put(shapeId, shape->GetGObjID());
    }
    return 1;
  });
}

int CPPTRedErezadController::InsertWordCard(const wchar_t* word, const wchar_t* info, int*, int*, int) {
  return Guarded<int>(0, [&] {
    CReleased<UNO::IDrawPage> slide(EditableSlide());
    if (!slide || word == nullptr) return 0;
    std::optional<SPictureSource> card = WordCardPicture(word);
    if (!card) return 0;
    int slideWidth = 0;
    int slideHeight = 0;
    GetSlideSize(slideWidth, slideHeight);
    // The card's measures are points; the slide's width in points gives 1/100 mm per point.
    const float width = slideWidth * 100.0f;
    const float height = slideHeight * 100.0f;
    const int points = HundredthMmToPoints(static_cast<int>(width));
    // The unit below divides by this count, so a slide without a usable width ends here. For a
    // slide 254 mm wide, 25400 makes 720 points and a unit of about 35.28.
    if (points == 0) return 0;
    const float unit = width / points;
    const UNO::Pair last = LastWordCard(slide.get());
    // NextWordCardPosition works in points, so the sizes and the last card's corner are divided by
    // unit, and its answer is multiplied back below.
    const SSlidePoint at = NextWordCardPosition(width / unit, height / unit, last.First / unit, last.Second / unit);
    const UNO::Pair size{static_cast<int>(kWordCardWidth * unit), static_cast<int>(kWordCardHeight * unit)};
    const UNO::Pair position{static_cast<int>(at.x * unit), static_cast<int>(at.y * unit)};
    CReleased<UNO::IShape> shape(PlacePicture(slide.get(), card->path, size, position));
    if (!shape) return 0;
    const std::wstring data = info != nullptr ? info : L"";
    shape->SetHyperlink(WordCardLink(data).c_str());
    // The link lets LastWordCard find the card; the description, WORDCARD followed by info, is
    // what GetResourceKindFlags recognises.
    shape->SetDescription((kWordCardTag + data).c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1;
  });
}

int CPPTRedErezadController::InsertMediaPicture(const wchar_t* path, const wchar_t* standIn, int x, int y, int width,
                                                int height) {
  return Guarded<int>(0, [&] {
    if (OfficeState().application == nullptr || path == nullptr) return 0;
    CReleased<UNO::IDrawPage> slide(EditableSlide());
    if (!slide) return 0;
    const SShapeBox box = PlaceOnEditedSlide(x, y, width, height);
    CReleased<UNO::IShape> shape(PlacePicture(slide.get(), ProgramPath(L"bin\\CommonFont", standIn), box));
    if (!shape) return 0;
    // The media path is only recorded here, not opened. GetResPath later reports the shape to the
    // show by this tag.
    shape->SetDescription((kVideoTag + std::wstring(path)).c_str());
    return 1;
  });
}

int CPPTRedErezadController::InsertVideo(const wchar_t* path, int x, int y, int width, int height, int) {
  return InsertMediaPicture(path, L"imagesample.jpg", x, y, width, height);
}

int CPPTRedErezadController::InsertAudio(const wchar_t* path, int x, int y, int width, int height, int) {
  return InsertMediaPicture(path, L"examplevolume.jpg", x, y, width, height);
}

int CPPTRedErezadController::InsertBackground(const wchar_t* path, int applyToAll) {
  return Guarded<int>(0, [&] {
    if (path == nullptr) return 0;
    if (applyToAll == 0) {
      CReleased<UNO::IDrawPage> slide(EditableSlide());
      if (!slide) return 0;
      slide->SetBackgroundImage(path);
      return 1;
    }
    if (IsPPTActive() != 1) return 0;
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return 0;
    const int slides = document->GetSlideCount();
    for (int number = 1; number <= slides; ++number) {
      CReleased<UNO::IDrawPage> slide(document->GetSlide(number - 1));
      if (!slide.Valid()) return 0;
      slide->SetBackgroundImage(path);
    }
    return 1;
  });
}
