// Resources that play outside the slide (Flash, interactive pages, web tools,
// 3D and VR) go on as a picture that stands for them, most on a new slide
// after the current one; the shape's description names what it stands for.
// Interactive thumbnails are made before the call lock is taken: the browser
// that renders them may need the program's other threads meanwhile.
#include <cwchar>

#include "core/files/file_helpers.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/process/process_lookup.h"
#include "ppt/controller/host_windows.h"
#include "ppt/office/action_scope.h"
#include "ppt/office/picture_shapes.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"

namespace {

// Serves twice: as the prefix of a web picture's description, and as the name of the slide's user
// attribute from which ReplaceWebPicture reads the shape to replace.
constexpr wchar_t kWebTag[] = L"[CEF]";
constexpr wchar_t kFlashTag[] = L"[FLASH]";
constexpr wchar_t kFlashAttribute[] = L"AxSWF";

std::wstring Text(const wchar_t* text) { return text != nullptr ? text : L""; }

// The page's large picture, or its thumbnail where no large one was made: the browser renders the thumbnail only,
// and a page whose picture is there must not fail to go in for want of a larger one.
std::wstring LargeInteractiveThumbnail(const wchar_t* folder) {
  // Text turns a null folder into an empty one here, because the callers test for null only later,
  // inside their guarded part.
  const std::wstring thumbnail = GetOrCreateInteractiveThumbnail(Text(folder), 0);
  const std::wstring large = LargeThumbnailPath(thumbnail);
  // The small thumbnail is returned only when it exists and the large one does not. With neither
  // file there, the large path comes back although it names no file.
  return FileExists(large) || !FileExists(thumbnail) ? large : thumbnail;
}

SShapeBox WholeSlide(int width, int height) {
  return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

// Takes no guard of its own, so each caller runs it inside Guarded. The new slide follows the
// current one, and the tag becomes the picture's description, by which the picture is later
// recognised.
bool CPPTRedErezadController::InsertCoveringSlide(const wchar_t* picture, const std::wstring& tag,
                                                  bool asAddingSlide, bool boxed) {
  UNO::IUNOUIDocument* document = nullptr;
  CReleased<UNO::IDrawPage> current(EditableSlide(&document));
  if (!current || picture == nullptr) return false;
  // The scope is optional so that one code path serves both cases: with asAddingSlide it marks the
  // slide's creation as PPTActionInsertControl, without it no scope is opened.
  std::optional<SActionScope> adding;
  if (asAddingSlide) adding.emplace(PPTActionInsertControl);
  CReleased<UNO::IDrawPage> added(AddSlideAfter(document, current.get()));
  // Ends the scope as soon as the slide exists. Left to the destructor, it would also cover the
  // placing of the picture and its description.
  adding.reset();
  if (!added) return false;
  int width = 0;
  int height = 0;
  GetSlideSize(width, height);
  const SShapeBox box = boxed ? WebToolBox(static_cast<float>(width), static_cast<float>(height))
                              : WholeSlide(width, height);
  CReleased<UNO::IShape> shape(PlacePicture(added.get(), picture, box));
  if (!shape) return false;
  shape->SetDescription(tag.c_str());
  return true;
}

// Unlike the other inserts here, this one puts the picture on the current slide and adds none. The
// still picture is made from the file first, so a file that yields no snapshot leaves the slide
// unchanged.
bool CPPTRedErezadController::InsertFlash(const wchar_t* path, const wchar_t*, const wchar_t*, const wchar_t*, int) {
  return Guarded<bool>(false, [&] {
    CReleased<UNO::IDrawPage> slide(EditableSlide());
    if (!slide || path == nullptr) return false;
    const std::wstring snapshot = EnsureAnimatedImageThumbnail(path);
    if (snapshot.empty()) return false;
    int width = 0;
    int height = 0;
    GetSlideSize(width, height);
    CReleased<UNO::IShape> shape(PlacePicture(slide.get(), snapshot, WholeSlide(width, height)));
    if (!shape) return false;
    // The path is kept twice, bare in the user attribute and tagged in the description: C:\a.swf
    // gives "[FLASH]C:\a.swf" there.
    shape->SetUserAttribute(kFlashAttribute, path);
    shape->SetDescription((kFlashTag + std::wstring(path)).c_str());
    return true;
  });
}

int CPPTRedErezadController::InsertCef(const wchar_t*, const wchar_t* folder, int, int, int, int, int, bool boxed) {
  const std::wstring thumbnail = LargeInteractiveThumbnail(folder);
  // The thumbnail above must stay outside this lambda. A running show or a null folder is refused
  // here, before a slide is added.
  return Guarded<int>(0, [&] {
    if (IsSlideShowWindowValid() || folder == nullptr) return 0;
    return InsertCoveringSlide(thumbnail.c_str(), kWebTag + Text(folder), true, boxed) ? 1 : 0;
  });
}

// Replaces the web picture on the current slide in place of adding a slide. The slide itself says
// which shape to remove, through its [CEF] attribute; without a usable id nothing is removed or
// placed, and the result is 0.
int CPPTRedErezadController::ReplaceWebPicture(const wchar_t* folder) {
  const std::wstring thumbnail = LargeInteractiveThumbnail(folder);
  return Guarded<int>(0, [&] {
    if (IsSlideShowWindowValid() || folder == nullptr) return 0;
    CReleased<UNO::IDrawPage> slide(EditableSlide());
    if (!slide) return 0;
    const wchar_t* attribute = slide->GetUserAttribute(kWebTag);
    // wcstol gives 0 for text that does not start with a number, so a missing attribute and an
    // unreadable one end the same way, at the test for 0 below.
    const int shapeId = attribute != nullptr ? static_cast<int>(std::wcstol(attribute, nullptr, 10)) : 0;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::UpdateCef ishapeID:%d", shapeId);
    if (shapeId == 0) return 0;
    // The old shape goes before the new picture is placed, so the two never lie on the slide
    // together. The shape id is looked up on this slide, hence the slide's own id beside it.
    RemoveShapeFromSlide(shapeId, slide->GetUniqueID());
    int width = 0;
    int height = 0;
    GetSlideSize(width, height);
    CReleased<UNO::IShape> shape(PlacePicture(slide.get(), thumbnail, WholeSlide(width, height)));
    if (!shape) return 0;
    shape->SetDescription((kWebTag + std::wstring(folder)).c_str());
    return 1;
  });
}

// The two overloads differ in which argument carries the folder: the first here, the second in the
// one below.
int CPPTRedErezadController::UpdateCef(const wchar_t* folder, const wchar_t*, int) { return ReplaceWebPicture(folder); }

int CPPTRedErezadController::UpdateCef(const wchar_t*, const wchar_t* folder, const wchar_t*, int) {
  return ReplaceWebPicture(folder);
}

// The caller brings the picture, so no thumbnail has to be made before the guard. A null picture
// is turned down by InsertCoveringSlide before it adds a slide.
int CPPTRedErezadController::InsertWebTool(const wchar_t* address, const wchar_t* picture, int, int, int, int, int) {
  return Guarded<int>(0, [&] {
    if (IsSlideShowWindowValid()) return 0;
    return InsertCoveringSlide(picture, kWebTag + Text(address), true) ? 1 : 0;
  });
}

// The caller's prefix and the resource together form the description; prefix "[3D]" with resource
// "a|b" gives "[3D]a|b", the form ClassifyPackShape and MarkerItems read when a pack is made. The
// slide is added without an action scope, and a running show is not tested for.
bool CPPTRedErezadController::Insert3DResource(const wchar_t* resource, const wchar_t* picture, int,
                                               const wchar_t* prefix) {
  return Guarded<bool>(false, [&] { return InsertCoveringSlide(picture, Text(prefix) + Text(resource), false); });
}

// A panorama is placed exactly like a 3D resource; only the prefix in the description tells the
// two apart afterwards.
bool CPPTRedErezadController::InsertVRPanoramaImage(const wchar_t*, const wchar_t* resource, const wchar_t* picture,
                                                    int, const wchar_t* prefix) {
  return Insert3DResource(resource, picture, 0, prefix);
}

bool CPPTRedErezadController::InsertVRPanoramaVideo(const wchar_t*, const wchar_t* resource, const wchar_t* picture,
                                                    int, const wchar_t* prefix) {
  return Insert3DResource(resource, picture, 0, prefix);
}

bool CPPTRedErezadController::InsertLab(const wchar_t*, const wchar_t*, int, const wchar_t*) {
  return Guarded<bool>(true, [] { return true; });
}

int CPPTRedErezadController::InsertVRCase(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                          const wchar_t*, int) {
  return 1;
}
