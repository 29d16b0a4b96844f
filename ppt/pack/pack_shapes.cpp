#include "ppt/pack/pack_shapes.h"

#include "ppt/com/control_dispatch.h"

using namespace PowerPoint;

namespace {

constexpr wchar_t kWordCardTag[] = L"WORDCARD";

IDispatchPtr ControlOf(Shape& shape) {
  if (shape.GetType() != msoOLEControlObject) return nullptr;
  return shape.GetOLEFormat().GetObject();
}

}  // namespace

SPackShapeFacts ReadPackShapeFacts(Shape& shape) {
  SPackShapeFacts facts;
  facts.name = shape.GetName();
  facts.type = shape.GetType();
  if (facts.type == msoPicture || facts.type == msoPlaceholder) {
    facts.wordCardTag = shape.GetTags().Item(kWordCardTag);
    facts.alternativeText = shape.GetAlternativeText();
  }
  if (NameHoldsBrowserControl(facts.name)) facts.address = ReadControlText(shape, kBrowserAddress);
  return facts;
}

std::wstring ReadControlText(Shape& shape, DISPID dispid) {
  const std::optional<VARIANT> value = GetControlProperty(ControlOf(shape), dispid);
  return value && value->vt == VT_BSTR ? value->bstrVal : std::wstring();
}

bool PutControlText(Shape& shape, DISPID dispid, const std::wstring& text) {
  return PutControlProperty(ControlOf(shape), dispid, VARIANT::Bstr(text));
}

std::wstring ReadPackLink(Shape& shape, EPackKind kind) {
  switch (kind) {
    case EPackKind::MediaPlayerVideo:
    case EPackKind::PlayerVideo:
      return ReadControlText(shape, VideoLinkDispid(kind));
    case EPackKind::Question:
    case EPackKind::WebTool:
      return ReadControlText(shape, kBrowserAddress);
    case EPackKind::WordCard:
      return shape.GetTags().Item(kWordCardInfoTag);
    case EPackKind::VR:
    case EPackKind::ThreeD:
      return shape.GetAlternativeText();
    case EPackKind::Flash:
    case EPackKind::QuestionFolder:
    case EPackKind::None:
      break;
  }
  return std::wstring();
}

void ForEachPackShape(_Slide& slide, const std::function<void(Shape& shape, EPackKind kind)>& visit) {
  Shapes shapes = slide.GetShapes();
  const int count = shapes.GetCount();
  for (int index = 1; index <= count; ++index) {
    Shape shape = shapes.Item(VARIANT::I4(index));
    if (!shape) continue;
    const EPackKind kind = ClassifyPackShape(ReadPackShapeFacts(shape));
    if (kind != EPackKind::None) visit(shape, kind);
  }
}
