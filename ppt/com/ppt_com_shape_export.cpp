// One picture shape of the presentation as a PNG for the image tool, with
// where it sits on its slide as fractions. The shape is parked off the slide
// at the asked size for the export and put back exactly as it was (position,
// size to the fraction of a point, visibility) and the saved state with it, on
// every way out: a teacher never finds a picture hidden, moved or cut down.
#include <cwctype>

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"

using namespace PowerPoint;

namespace {

constexpr int32_t kShapeFormatPng = 2;
constexpr float kParkingMargin = 1000;

void Log(const wchar_t* text, const std::wstring& path) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: %s", text, path.c_str());
}

// digits_digits_digits.png: the slide id, shape id and CRC the frame names the file after.
bool IsCacheName(const std::wstring& name) {
  constexpr wchar_t kExtension[] = L".png";
  constexpr size_t kExtensionLength = 4;
  if (name.size() <= kExtensionLength || name.compare(name.size() - kExtensionLength, kExtensionLength, kExtension))
    return false;
  int groups = 1;
  bool digitBefore = false;
  for (size_t at = 0; at < name.size() - kExtensionLength; ++at) {
    const wchar_t c = name[at];
    if (c == L'_' && digitBefore) {
      ++groups;
      digitBefore = false;
    } else if (std::iswdigit(c)) {
      digitBefore = true;
    } else {
      return false;
    }
  }
  return groups == 3 && digitBefore;
}

// The path when it names a cache picture directly in the program's
// Cache\Background folder; the link that gave it comes from a document.
std::optional<std::wstring> CachePicturePath(const wchar_t* path) {
  if (!path) return std::nullopt;
  std::wstring native(path);
  for (wchar_t& c : native) {
    if (c == L'\\') c = kPathSeparator;
  }
  const std::filesystem::path file = ToFsPath(native).lexically_normal();
  const std::filesystem::path folder = ToFsPath(ProgramPath(L"Cache\\Background")).lexically_normal();
  if (file.parent_path() != folder || !IsCacheName(FromFsPath(file.filename()))) return std::nullopt;
  return FromFsPath(file);
}

Shape FindShapeFromLast(_Slide& slide, int shapeId) {
  Shapes shapes = slide.GetShapes();
  for (int index = shapes.GetCount(); index >= 1; --index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    if (shape.GetId() == shapeId) return shape;
  }
  return Shape();
}

struct SGeometry {
  float left, top, width, height;
  int32_t visible;
};

SGeometry GeometryOf(Shape& shape) {
  return {shape.GetLeft(), shape.GetTop(), shape.GetWidth(), shape.GetHeight(), shape.GetVisible()};
}

void Apply(Shape& shape, float left, float top, float width, float height) {
  shape.PutWidth(width);
  shape.PutHeight(height);
  shape.PutLeft(left);
  shape.PutTop(top);
}

// Puts the shape and the saved state back when it goes, whatever failed
// between; a failure of its own is logged, never thrown.
class CParkedShape {
 public:
  CParkedShape(Shape& shape, _Presentation& presentation)
      : m_shape(shape), m_presentation(presentation), m_saved(presentation.GetSaved()), m_was(GeometryOf(shape)) {}
  ~CParkedShape() {
    try {
      m_shape.PutVisible(msoFalse);
      Apply(m_shape, m_was.left, m_was.top, m_was.width, m_was.height);
      m_shape.PutVisible(m_was.visible);
      if (m_saved == msoTrue) m_presentation.PutSaved(msoTrue);
    } catch (const _com_error&) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A shape exported as a picture could not be put back");
    }
  }
  CParkedShape(const CParkedShape&) = delete;
  CParkedShape& operator=(const CParkedShape&) = delete;

  const SGeometry& Was() const { return m_was; }

 private:
  Shape& m_shape;
  _Presentation& m_presentation;
  int32_t m_saved;
  SGeometry m_was;
};

}  // namespace

int CPPTComController::ExportShapeAsPicture(const wchar_t* path, int slideId, int shapeId, float* width,
                                            float* height, float position[2]) {
  return Guarded<int>(0, [&] {
    const std::optional<std::wstring> picture = CachePicturePath(path);
    if (!picture) {
      Log(L"A shape picture is only written as a cache picture under Cache\\Background", path ? path : L"");
      return 0;
    }
    if (!width || !height || !position) return 0;
    const bool cached = FileExists(*picture);
    if (!cached) CreateDirectoryTree(ProgramPath(L"Cache\\Background"));
    if (!cached && (!m_spApplication || !m_spApplication.GetActivePresentation())) return 0;
    _Presentation presentation = cached ? _Presentation() : m_spApplication.GetActivePresentation();
    if (!cached && GetOfficeVersionType() > 0 && presentation.GetFinal() == VARIANT_TRUE) return 0;
    _Slide slide = FindSlideById(slideId);
    if (!slide) return 0;
    Shape shape = FindShapeFromLast(slide, shapeId);
    int slideWidth = 0;
    int slideHeight = 0;
    GetSlideSize(slideWidth, slideHeight);
    if (!shape || slideWidth <= 0 || slideHeight <= 0) return 0;
    SGeometry was = GeometryOf(shape);
    if (was.width <= 0) return 0;
    if (!cached) {
      CParkedShape parked(shape, presentation);
      shape.PutVisible(msoFalse);
      Apply(shape, -*width - kParkingMargin, -*height - kParkingMargin, *width, *height);
      shape.PutVisible(msoTrue);
      try {
        shape.Export(*picture, kShapeFormatPng, 0, 0, 1);
      } catch (const _com_error& error) {
        // The image tool reports the missing file; the shape is put back all the same.
        RecordError(error, EReport::Quiet);
      }
    }
    *width = was.width / slideWidth;
    *height = was.height / was.width;
    position[0] = was.left / slideWidth;
    position[1] = was.top / slideHeight;
    return 1;
  });
}
