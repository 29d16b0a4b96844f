// The size a text takes in a control's font, laid out as an edit control
// lays it out (words wrapped at the rectangle's width, no prefix characters).
#pragma once

#include "platform/dui/control_ui.h"

// `rect` gives the width to wrap at and receives the measured box.
void MeasureText(DuiLib::CControlUI* control, HDC dc, int font, RECT& rect, const wchar_t* text);
