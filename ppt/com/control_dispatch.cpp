#include "ppt/com/control_dispatch.h"

#include <vector>

#include "core/log/log.h"

using namespace PowerPoint;

bool IsBrowserControl(Shape& shape) {
  return shape.GetType() == msoOLEControlObject && shape.GetName().find(kBrowserName) != std::wstring::npos;
}

Shape AddControlShape(Shapes& shapes, const SShapeBox& box, const wchar_t* className) {
  return shapes.AddOLEObject(box.left, box.top, box.width, box.height, className, L"", msoFalse, L"", 0, L"",
                             msoFalse);
}

bool PutControlProperty(const IDispatchPtr& control, DISPID dispid, VARIANT value) {
  std::vector<VARIANT> args{std::move(value)};
  return control && SUCCEEDED(control->Invoke(dispid, DISPATCH_PROPERTYPUT, args, nullptr));
}

bool CallControlMethod(const IDispatchPtr& control, DISPID dispid, VARIANT argument) {
  std::vector<VARIANT> args{std::move(argument)};
  VARIANT ignored;
  return control && SUCCEEDED(control->Invoke(dispid, DISPATCH_METHOD, args, &ignored));
}

std::optional<VARIANT> GetControlProperty(const IDispatchPtr& control, DISPID dispid) {
  std::vector<VARIANT> none;
  VARIANT value;
  if (!control || FAILED(control->Invoke(dispid, DISPATCH_PROPERTYGET, none, &value))) return std::nullopt;
  return value;
}

int RemoveRefusedControl(Shape& shape, const wchar_t* className) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"The %s control refused its properties; it was removed",
           className);
  shape.Delete();
  return 0;
}
