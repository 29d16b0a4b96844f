#include "account/options/option_texts.h"

#include "platform/dui/language.h"

std::wstring OptionText(int id) { return DuiLib::CLanguage::GetText(id).Str(); }
