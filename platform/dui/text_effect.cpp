#include "platform/dui/text_effect.h"

#include "platform/dui/attribute_values.h"

namespace DuiLib {

namespace {

template <typename T>
struct SField {
  const wchar_t* key;
  T TTextEffect::*field;
};

const SField<bool> kSwitches[] = {
    {L"enabledeffect", &TTextEffect::enabled},
    {L"enabledstroke", &TTextEffect::stroke},
    {L"enabledshadow", &TTextEffect::shadow},
};

const SField<DWORD> kColors[] = {
    {L"textcolor1", &TTextEffect::color1},
    {L"strokecolor", &TTextEffect::strokeColor},
    {L"textshadowcolora", &TTextEffect::shadowColorA},
    {L"textshadowcolorb", &TTextEffect::shadowColorB},
};

const SField<int> kNumbers[] = {
    {L"transtext", &TTextEffect::transText},         {L"transtext1", &TTextEffect::transText1},
    {L"gradientangle", &TTextEffect::gradientAngle}, {L"gradientlength", &TTextEffect::gradientLength},
    {L"textrenderinghint", &TTextEffect::renderingHint},
};

}  // namespace

bool SetTextEffectAttribute(TTextEffect& effect, std::wstring_view key, std::wstring_view text) {
  for (const auto& entry : kSwitches) {
    if (key == entry.key) return (effect.*entry.field = ParseBool(text), true);
  }
  for (const auto& entry : kColors) {
    if (key != entry.key) continue;
    if (auto color = ParseColor(text)) effect.*entry.field = *color;
    return true;
  }
  for (const auto& entry : kNumbers) {
    if (key != entry.key) continue;
    if (auto number = ParseInt(text)) effect.*entry.field = static_cast<int>(*number);
    return true;
  }
  if (key != L"shadowoffset") return false;
  if (auto size = ParseSize(text)) effect.shadowOffset = POINT{size->cx, size->cy};
  return true;
}

}  // namespace DuiLib
