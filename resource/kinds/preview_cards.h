// The cards a preview pages through: those beside the card that asked, in
// the panel's order, whose handler is of the same class.
#pragma once

#include <vector>

namespace DuiLib {
class CControlUI;
}
class CStyleItemUI;

// current: the asking card's place among them (0 when it has none).
std::vector<DuiLib::CControlUI*> CardsBeside(CStyleItemUI* trigger, const wchar_t* handlerClass, int& current);
