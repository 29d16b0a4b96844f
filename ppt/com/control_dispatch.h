// Driving an ActiveX control on a slide by dispatch id, as the inserts of
// media, web and Flash controls do: adding the control shape, putting and
// reading its properties and calling its methods, each telling whether the
// control took it.
#pragma once

#include <optional>
#include <string>

#include "ppt/com/shape_placement.h"
#include "platform/pptcom/object_model.h"

// The program's browser control: its class, the text every one of its shape
// names holds, and the page address it shows.
inline constexpr wchar_t kBrowserClass[] = L"QZCEF.qzcefCtrl.1";
inline constexpr wchar_t kBrowserName[] = L"qzcef";
inline constexpr DISPID kBrowserAddress = 1;
bool IsBrowserControl(PowerPoint::Shape& shape);

// An ActiveX control of the class filling the box, not as an icon and not linked.
PowerPoint::Shape AddControlShape(PowerPoint::Shapes& shapes, const SShapeBox& box, const wchar_t* className);
bool PutControlProperty(const IDispatchPtr& control, DISPID dispid, VARIANT value);
bool CallControlMethod(const IDispatchPtr& control, DISPID dispid, VARIANT argument);
std::optional<VARIANT> GetControlProperty(const IDispatchPtr& control, DISPID dispid);
// Takes a control that refused its properties off its slide again; the insert's result (0).
int RemoveRefusedControl(PowerPoint::Shape& shape, const wchar_t* className);
