// The resource tags the program keeps in shape descriptions, undo and redo of
// the teacher's steps, and the removal and replacement of download
// placeholders (named by slide unique id and shape object id).
#include "core/log/log.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"

namespace {

// Recognises the program's shapes by tags in their descriptions, and swaps download placeholders
// for the finished content. GetResourceKindFlags walks the slides and joins the bits that
// ResourceBitOf gives for their shapes. The ReplacePlaceHolder methods share Replace, which
// removes the placeholder and then runs the insert it is given, so they differ in that insert and
// in whether a missing slide stops them. Undo and redo share StepUndo, which does nothing while an
// office dialog is open.
struct SResourceTag {
  const wchar_t* text;
  int bit;
};

// Tested in this order; the first tag a description contains gives its bit.
constexpr SResourceTag kResourceTags[] = {
    {L"[VR]", 0x8},   {L"[3D]", 0x4},     {L"[3DCW]", 0x80}, {L"[LAB]", 0x10},
    {L"[CEF]", 0x40}, {L"WORDCARD", 0x20}, {L"[FLASH]", 0x2}, {L"[VIDEO]", 0x1},
};
constexpr int kMediaBit = 0x1;

int ResourceBitOf(UNO::IShape* shape) {
  const int kind = shape->GetShapeKind();
  if (kind == UNO::kMediaShape) return kMediaBit;
  // Tags count only on pictures; another kind of shape whose description holds a tag gives 0.
  if (kind != UNO::kGraphicObjectShape) return 0;
  const wchar_t* text = shape->GetDescription();
  if (text == nullptr || *text == L'\0') return 0;
  const std::wstring description = text;
  for (const SResourceTag& tag : kResourceTags) {
    // The table's order decides when several tags are present: a description with both [VR] and
    // [VIDEO] gives 0x8. The closing bracket keeps [3D] from matching [3DCW].
    if (description.find(tag.text) != std::wstring::npos) return tag.bit;
  }
  return 0;
}

void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

}  // namespace

int CPPTRedErezadController::GetResourceKindFlags(int, int) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) {
      Log(L"CPPTRedErezadController::GetAllExistOld GetOperateDoc Failed");
      return 0;
    }
    int kinds = 0;
    const int slides = document->GetSlideCount();
    for (int number = 1; number <= slides; ++number) {
      CReleased<UNO::IDrawPage> slide(document->GetSlide(number - 1));
      if (!slide.Valid()) {
        // Half an answer would tell the caller a kind is absent when it may not be.
        Log(L"CPPTRedErezadController::GetAllExistOld pDrawPage Failed");
        return 0;
      }
      const int shapes = slide->GetShapeCount();
      for (int index = 0; index < shapes; ++index) {
        CReleased<UNO::IShape> shape(slide->GetShape(index));
        // Bits are joined, so repeats change nothing: two videos and a word card give 0x1 | 0x20 =
        // 0x21. A null shape is skipped, unlike an invalid slide.
        if (shape) kinds |= ResourceBitOf(shape.get());
      }
    }
    return kinds;
  });
}

namespace {

// The teacher's last step undone or redone, only while no office dialog is open.
template <class Step>
int StepUndo(CPPTRedErezadController& controller, Step step) {
  if (controller.IsPPTActive() != 1) return 0;
  UNO::IUNOUIDocument* document = controller.GetDocument(0);
  UNO::IModel* model = document != nullptr ? document->GetModel() : nullptr;
  UNO::IUndoManager* undo = model != nullptr ? model->GetUndoManager() : nullptr;
  if (undo == nullptr) return 0;
  step(undo);
  // The step was asked for; whether there was anything to undo or redo is not reported.
  return 1;
}

}  // namespace

int CPPTRedErezadController::RedoUserAction() {
  return Guarded<int>(0, [&] { return StepUndo(*this, [](UNO::IUndoManager* undo) { undo->Redo(); }); });
}

// The argument is not used: one call asks for one undo.
int CPPTRedErezadController::UndoUserActions(int) {
  return Guarded<int>(0, [&] { return StepUndo(*this, [](UNO::IUndoManager* undo) { undo->Undo(); }); });
}

// The answer tells whether the slide was found, not whether the shape was: a placeholder already
// deleted by hand still gives 1, so Replace goes on to insert.
int CPPTRedErezadController::RemoveShapeFromSlide(int shapeId, int slideId) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return 0;
    CReleased<UNO::IDrawPage> slide(document->GetSlideByUniqueID(slideId));
    if (!slide.Valid()) return 0;
    CReleased<UNO::IShape> shape(slide->GetShapeByGObjID(shapeId));
    if (shape.Valid()) slide->RemoveShapeByGObjID(shapeId);
    return 1;
  });
}

// The ids come in the opposite order to RemoveShapeFromSlide. Both are plain integers, so the
// compiler would not notice a swap.
bool CPPTRedErezadController::DeleteShape(int slideId, int shapeId) {
  return Guarded<bool>(false, [&] { return RemoveShapeFromSlide(shapeId, slideId) == 1; });
}

// Removes first and inserts second, so a failed insert leaves the placeholder gone. An answer of
// -1 means the slide was not found and nothing was inserted; an insert that throws gives 0.
template <class Insert>
int CPPTRedErezadController::Replace(int slideId, int shapeId, bool insertWithoutSlide, Insert insert) {
  try {
    const bool slideFound = RemoveShapeFromSlide(shapeId, slideId) == 1;
    if (!slideFound && !insertWithoutSlide) return -1;
    return static_cast<int>(insert());
  } catch (...) {
    OnFailure(kCatchText);
    return 0;
  }
}

namespace {
constexpr bool kNeedsSlide = false;
// Content is inserted even when the placeholder's slide is gone; video and 3D resources use this.
constexpr bool kInsertsAnyway = true;
}  // namespace

// The ids are copies, so those InsertPicture writes do not reach the caller. The picture goes to
// the slide now being edited, which need not be the one the placeholder was on.
int CPPTRedErezadController::ReplacePlaceHolderWithPicture(const wchar_t* path, int slideId, int shapeId, int x,
                                                           int y, int width, int height) {
  return Replace(slideId, shapeId, kNeedsSlide,
                 [&] { return InsertPicture(path, &slideId, &shapeId, x, y, width, height, 0, 0); });
}

// The ids name the placeholder on the way in and receive the last page's slide and shape on the
// way out, so both pointers are required. Replace takes their values before InsertEBook overwrites
// them.
int CPPTRedErezadController::ReplacePlaceHolderWithEBook(CByteStream* pages, int* slideId, int* shapeId) {
  if (slideId == nullptr || shapeId == nullptr) return 0;
  return Replace(*slideId, *shapeId, kNeedsSlide, [&] { return InsertEBook(pages, slideId, shapeId, 0); });
}

int CPPTRedErezadController::ReplacePlaceHolderWithWordCard(const wchar_t* word, const wchar_t* info, int slideId,
                                                            int shapeId) {
  return Replace(slideId, shapeId, kNeedsSlide, [&] { return InsertWordCard(word, info, &slideId, &shapeId, 0); });
}

// The unnamed text is not used, so the result is the same as for a plain picture.
int CPPTRedErezadController::ReplacePlaceHolderWithPictureLink(const wchar_t* path, int slideId, int shapeId,
                                                               const wchar_t*, int x, int y, int width, int height) {
  return Replace(slideId, shapeId, kNeedsSlide,
                 [&] { return InsertPicture(path, &slideId, &shapeId, x, y, width, height, 0, 0); });
}

int CPPTRedErezadController::ReplacePlaceHolderWithVideo(const wchar_t* path, int slideId, int shapeId, int x, int y,
                                                         int width, int height) {
  return Replace(slideId, shapeId, kInsertsAnyway, [&] { return InsertVideo(path, x, y, width, height, 0); });
}

// Unlike a video, audio gives -1 when the placeholder's slide is gone.
int CPPTRedErezadController::ReplacePlaceHolderWithAudio(const wchar_t* path, int slideId, int shapeId, int x, int y,
                                                         int width, int height) {
  return Replace(slideId, shapeId, kNeedsSlide, [&] { return InsertAudio(path, x, y, width, height, 0); });
}

int CPPTRedErezadController::ReplacePlaceHolderWithFlash(const wchar_t* swf, const wchar_t* text2,
                                                         const wchar_t* text3, int slideId, int shapeId,
                                                         const wchar_t* text4) {
  return Replace(slideId, shapeId, kNeedsSlide, [&] { return InsertFlash(swf, text2, text3, text4, 0); });
}

int CPPTRedErezadController::ReplacePlaceHolderWithCef(const wchar_t* url, const wchar_t* folder, int slideId,
                                                       int shapeId, int x, int y, int width, int height, bool isTool) {
  return Replace(slideId, shapeId, kNeedsSlide,
                 [&] { return InsertCef(url, folder, x, y, width, height, 0, isTool); });
}

int CPPTRedErezadController::ReplacePlaceHolderWithOLEObject(const wchar_t* path, int slideId, int shapeId, int x,
                                                             int y, int width, int height) {
  return Replace(slideId, shapeId, kNeedsSlide, [&] { return InsertOLEObject(path, x, y, width, height, 0); });
}

int CPPTRedErezadController::ReplacePlaceHolderWith3DResource(const wchar_t* text, const wchar_t* picture,
                                                              int slideId, int shapeId, const wchar_t* tag) {
  return Replace(slideId, shapeId, kInsertsAnyway, [&] { return Insert3DResource(text, picture, 0, tag); });
}

// The caller's last text is ignored and [VR] is passed instead, the tag ListSlideObjects looks
// for.
int CPPTRedErezadController::ReplacePlaceHolderWithVRPanoramaVideo(const wchar_t* text, const wchar_t* resource,
                                                                   const wchar_t* picture, int slideId, int shapeId,
                                                                   const wchar_t*) {
  return Replace(slideId, shapeId, kNeedsSlide,
                 [&] { return InsertVRPanoramaVideo(text, resource, picture, 0, L"[VR]"); });
}

int CPPTRedErezadController::ReplacePlaceHolderWithVRPanoramaImage(const wchar_t* text, const wchar_t* resource,
                                                                   const wchar_t* picture, int slideId, int shapeId,
                                                                   const wchar_t*) {
  return Replace(slideId, shapeId, kNeedsSlide,
                 [&] { return InsertVRPanoramaImage(text, resource, picture, 0, L"[VR]"); });
}

// No new shape takes the placeholder's place; with applyToAll 0 the image goes to the slide now
// being edited.
int CPPTRedErezadController::ReplacePlaceHolderWithBackground(const wchar_t* path, int slideId, int shapeId,
                                                              int applyToAll) {
  return Replace(slideId, shapeId, kNeedsSlide, [&] { return InsertBackground(path, applyToAll); });
}
