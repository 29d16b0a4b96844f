// Text that the controller writes into a shape of its own: black type of the
// given size on a white fill, as the inserts that add a text shape want it.
#pragma once

#include <string>

#include "platform/pptcom/object_model.h"

void WriteTextOnWhite(PowerPoint::Shape& shape, const std::wstring& text, float fontSize);
