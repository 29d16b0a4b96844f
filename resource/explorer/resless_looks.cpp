/*
 * Looks up the picture, text id and sizes of the empty layout for a resource kind in one constant
 * table, and builds the coloured markup line that names the kind.
 */
#include "resource/explorer/resless_looks.h"

#include <algorithm>
#include <iterator>

#include "platform/dui/language.h"

namespace {

struct SReslessRow {
  // A row for a single kind repeats it: a slot left at 0 would match kind 0, which now falls to
  // kOther.
  int kinds[2];
  SReslessLook look;
};

const SReslessRow kRows[] = {
    {{1, 1}, {123010, L"RightBar\\Explorer\\resless_icon_course.png", 150, 130}},
    {{2, 2}, {123011, L"RightBar\\Explorer\\resless_icon_video.png", 284, 166}},
    {{3, 3}, {123012, L"RightBar\\Explorer\\resless_icon_photo.png", 284, 166}},
    {{4, 4}, {123013, L"RightBar\\Explorer\\resless_icon_flash.png", 284, 166}},
    {{5, 5}, {123014, L"RightBar\\Explorer\\resless_icon_volume.png", 284, 166}},
    {{6, 6}, {123015, L"RightBar\\Explorer\\resless_icon_question.png", 185, 170}},
    {{7, 7}, {123016, L"RightBar\\Explorer\\resless_icon_interaction.png", 185, 170}},
    {{8, 8}, {123017, L"RightBar\\Explorer\\resless_icon_ppt_model.png", 185, 170}},
    {{10, 14}, {123054, L"RightBar\\Explorer\\resless_icon_3d.png", 185, 170}},
    {{12, 12}, {123055, L"RightBar\\Explorer\\resless_icon_vr.png", 185, 170}},
};

const SReslessLook kOther{0, nullptr, 150, 130};

}  // namespace

// The first row holding the kind in either slot wins: 14 finds the row {10, 14}, while 9 finds
// none and gets kOther, whose icon is null. The reference is to static data.
const SReslessLook& ReslessLookOf(int kind) {
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows),
                                 [kind](const SReslessRow& r) { return r.kinds[0] == kind || r.kinds[1] == kind; });
  return row == std::end(kRows) ? kOther : row->look;
}

std::wstring ReslessSentence(const std::wstring& kind) {
  return L"{f 160000}{c #7F7F7F}" + DuiLib::CLanguage::GetText(123009).Str() + L"{/c}{c #6B8F2F}" +
         kind + L"{/c}{c #7F7F7F}" + DuiLib::CLanguage::GetText(123008).Str() + L"{/c}{/f}";
}
