// What the packer and the unpacker read of, and write back into, a resource
// shape of the presentation host: its kind facts, the link its kind keeps
// (a control's property, the word card's information tag or the alternative
// text), and the slides' walk in the order both sides share.
#pragma once

#include <functional>
#include <string>

#include "platform/pptcom/object_model.h"
#include "ppt/pack/pack_format.h"

inline constexpr wchar_t kWordCardInfoTag[] = L"WORDCARD_INFO";
inline constexpr DISPID kControlThumbnail = 6;

SPackShapeFacts ReadPackShapeFacts(PowerPoint::Shape& shape);
// The link a kind keeps; empty when the shape holds none.
std::wstring ReadPackLink(PowerPoint::Shape& shape, EPackKind kind);
std::wstring ReadControlText(PowerPoint::Shape& shape, DISPID dispid);
bool PutControlText(PowerPoint::Shape& shape, DISPID dispid, const std::wstring& text);

// Calls visit for every shape of the slide, first to last, with its kind.
void ForEachPackShape(PowerPoint::_Slide& slide,
                      const std::function<void(PowerPoint::Shape& shape, EPackKind kind)>& visit);
