// The preview window over the pictures of a card's list, opened at the card:
// cloud and local picture cards differ only in the window's types and flag.
#pragma once

#include <cstdint>

namespace DuiLib {
class CControlUI;
}

void ShowPhotoGroupPreview(DuiLib::CControlUI& card, int32_t firstType, int32_t secondType, int32_t flag);
