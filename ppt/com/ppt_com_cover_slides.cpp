// Cover slides for resources that sibling players show (3D models, VR scenes,
// laboratory experiments): a full-slide picture whose alternative text tells
// the slide-show side what to open; and VR classroom cases, a fitted picture
// above a caption whose address links to the case.
#include <algorithm>

#include "core/log/log.h"
#include "ppt/com/picture_source.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/com/resource_marks.h"
#include "ppt/com/shape_text.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kVRKind[] = L"[VR]";
constexpr wchar_t kLabKind[] = L"[LAB]";
constexpr size_t kCaptionLimit = 519;  // the caption's buffer holds 520 characters with the terminator
constexpr float kCaseFontSize = 24;
constexpr wchar_t kCaseTip[] = L"点击在VR教室中查看";

struct SCaption {
  std::wstring text;
  float height = 0;
  size_t addressAt = 0;  // where the address starts in the uncut text
};

SCaption CaseCaption(const std::wstring& name, const std::wstring& style, const std::wstring& address) {
  SCaption caption;
  if (style.empty()) {
    caption.text = L"名  称：" + name + L"\n地  址：";
    caption.height = 70;
  } else {
    caption.text = L"案例地址参数：\n方案名称：" + name + L"\n方案风格：" + style + L"\n地    址：";
    caption.height = 130;
  }
  caption.addressAt = caption.text.size();
  caption.text += address;
  return caption;
}

}  // namespace

bool CPPTComController::InsertCoverSlide(const wchar_t* coverPicture, const wchar_t* marker,
                                         const wchar_t* resourceText, const wchar_t* kind, int layout,
                                         int slideIndex) {
  return Guarded<bool>(false, [&] {
    std::optional<STarget> target = SelectedTarget(slideIndex, true, layout);
    if (!target) return false;
    Shape cover = target->shapes.AddPicture(coverPicture ? coverPicture : L"", msoFalse, msoTrue, 0, 0,
                                            target->width, target->height);
    if (!cover) return false;
    cover.PutAlternativeText(std::wstring(marker ? marker : L"") + (resourceText ? resourceText : L""));
    MarkResourceSlide(kind, target->slide);
    return true;
  });
}

bool CPPTComController::Insert3DResource(const wchar_t* resourceText, const wchar_t* coverPicture, int slideIndex,
                                         const wchar_t* tag) {
  const wchar_t* kind = tag ? tag : L"";
  return InsertCoverSlide(coverPicture, kind, resourceText, kind, ppLayoutBlank, slideIndex);
}

bool CPPTComController::InsertVRPanoramaImage(const wchar_t*, const wchar_t* resourceText,
                                              const wchar_t* coverPicture, int slideIndex, const wchar_t* tag) {
  return InsertCoverSlide(coverPicture, tag, resourceText, kVRKind, ppLayoutTitle, slideIndex);
}

bool CPPTComController::InsertVRPanoramaVideo(const wchar_t* ignored, const wchar_t* resourceText,
                                              const wchar_t* coverPicture, int slideIndex, const wchar_t* tag) {
  return InsertVRPanoramaImage(ignored, resourceText, coverPicture, slideIndex, tag);
}

bool CPPTComController::InsertLab(const wchar_t* coverPicture, const wchar_t* resourceText, int slideIndex,
                                  const wchar_t* tag) {
  return InsertCoverSlide(coverPicture, tag, resourceText, kLabKind, ppLayoutTitle, slideIndex);
}

int CPPTComController::InsertVRCase(const wchar_t* picture, const wchar_t* caseName, const wchar_t* schemeStyle,
                                    const wchar_t* address, const wchar_t* linkAddress, int slideIndex) {
  return Guarded<int>(0, [&] {
    // Refused before the slide is made: a picture without a size cannot be fitted.
    std::optional<SPictureSource> source = ReadablePicture(picture ? picture : L"");
    if (!source) return 0;
    std::optional<STarget> target = SelectedTarget(slideIndex, true, ppLayoutBlank);
    if (!target) return 0;
    Shapes& shapes = target->shapes;
    const float width = target->width;
    const float height = target->height;
    SCaption caption = CaseCaption(caseName ? caseName : L"", schemeStyle ? schemeStyle : L"",
                                   address ? address : L"");
    if (caption.text.size() > kCaptionLimit) caption.text.resize(kCaptionLimit);

    const float above = height - caption.height;
    const float naturalWidth = source->width / kPixelsPerPoint;
    const float naturalHeight = source->height / kPixelsPerPoint;
    const float ratio = std::max(naturalWidth / width, naturalHeight / above);
    const float w = naturalWidth / ratio;
    const float h = naturalHeight / ratio;
    Shape shown = shapes.AddPicture(source->path, msoFalse, msoTrue, (width - w) * 0.5f, (above - h) * 0.5f + 0.5f,
                                    w, h);
    if (!shown) return 0;
    Shape box = shapes.AddShape(msoShapeRectangle, 0, above, width, caption.height);
    if (!box) return 0;
    WriteTextOnWhite(box, caption.text, kCaseFontSize);
    TextFrame frame = box.GetTextFrame();
    frame.PutAutoSize(1);
    frame.PutHorizontalAnchor(1);
    frame.PutVerticalAnchor(3);
    frame.GetTextRange().GetParagraphFormat().PutAlignment(1);
    // The address ends the caption; a cut caption links what is left of it.
    if (caption.addressAt < caption.text.size()) {
      const auto start = static_cast<int32_t>(caption.addressAt + 1);
      const auto length = static_cast<int32_t>(caption.text.size() - caption.addressAt);
      Hyperlink link =
          frame.GetTextRange().Characters(start, length).GetActionSettings().Item(ppMouseClick).GetHyperlink();
      link.PutAddress(linkAddress ? linkAddress : L"");
      link.PutScreenTip(kCaseTip);
    }
    return 1;
  });
}

int CPPTComController::ReplacePlaceHolderWith3DResource(const wchar_t* resourceText, const wchar_t* coverPicture,
                                                        int slideId, int shapeId, const wchar_t* tag) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    return Insert3DResource(resourceText, coverPicture, slideIndex, tag) ? 1 : 0;
  });
}

int CPPTComController::ReplacePlaceHolderWithVRPanoramaVideo(const wchar_t* ignored, const wchar_t* resourceText,
                                                             const wchar_t* coverPicture, int slideId, int shapeId,
                                                             const wchar_t*) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    return InsertVRPanoramaVideo(ignored, resourceText, coverPicture, slideIndex, kVRKind) ? 1 : 0;
  });
}

int CPPTComController::ReplacePlaceHolderWithVRPanoramaImage(const wchar_t* ignored, const wchar_t* resourceText,
                                                             const wchar_t* coverPicture, int slideId, int shapeId,
                                                             const wchar_t*) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    return InsertVRPanoramaImage(ignored, resourceText, coverPicture, slideIndex, kVRKind) ? 1 : 0;
  });
}

int CPPTComController::ReplacePlaceHolderWithLab(const wchar_t* coverPicture, const wchar_t* resourceText,
                                                 int slideId, int shapeId, const wchar_t*) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    return InsertLab(coverPicture, resourceText, slideIndex, kLabKind) ? 1 : 0;
  });
}

int CPPTComController::ReplacePlaceHolderWithVRCase(const wchar_t* picture, const wchar_t* caseName,
                                                    const wchar_t* schemeStyle, const wchar_t* address,
                                                    const wchar_t* linkAddress, int slideId, int shapeId) {
  return ReplacePlaceHolder(slideId, shapeId, [&](int slideIndex) {
    return InsertVRCase(picture, caseName, schemeStyle, address, linkAddress, slideIndex);
  });
}
