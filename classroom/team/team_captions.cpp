/*
 * Builds the marked-up strings by pouring words from the language table and numbers into fixed
 * patterns. Text fetches a word by its id, Format fills the pattern, and the public functions
 * choose the pattern from the team count or the entry's look. No state is kept here, so a caption
 * reflects the language table at the moment of the call and has to be built again after a change.
 */
#include "classroom/team/team_captions.h"

#include <cstdarg>
#include <cwchar>

#include "platform/dui/language.h"

namespace team_captions {
namespace {

// Returns an owned string, so the c_str() pointers handed to Format stay valid until that call has
// finished.
std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

// The progress texts fit 1024 characters, the finished caption 256.
std::wstring Format(size_t capacity, const wchar_t* format, ...) {
  // The capacity includes the terminating null, so 256 leaves room for 255 characters. A text that
  // does not fit makes vswprintf return a negative value, and the caller then gets an empty
  // string, not a shortened one.
  std::wstring text(capacity, L'\0');
  va_list args;
  va_start(args, format);
  const int length = vswprintf(text.data(), capacity, format, args);
  va_end(args);
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

// Team 0 gives 'A' and team 19 gives 'T'; the index is not checked.
wchar_t Letter(int team) { return static_cast<wchar_t>(L'A' + team); }

}  // namespace

std::wstring FinishedCaption() { return Format(256, L"{f 362000}{c #333333}%ls{/c}{/f}", Text(211010).c_str()); }

std::wstring DrawingCaption(int teamCount, int membersPerTeam, int progress) {
  if (teamCount == 2) {
    return Format(1024,
                  L"{f 362000}{c #333333}%ls{/c}{/f}{f 362000}{c #56b100} %d {/c}{/f}{f 362000}{c #333333}%ls，%ls{/c}{/f}"
                  L"{f 362000}{c #56b100} %d {/c}{/f}{f 362000}{c #333333}%ls{/c}{/f}",
                  Text(211011).c_str(), teamCount, Text(211001).c_str(), Text(211012).c_str(), membersPerTeam,
                  Text(211013).c_str());
  }
  // Variadic arguments are not converted to match the pattern, so their order and types must
  // follow its placeholders. For 3 teams of 4 at progress 1 the numbers appear as 1, 3, 4.
  return Format(1024,
                L"{f 362000}{c #333333}%ls{/c}{/f}{f 362000}{c #56b100} %d {/c}{/f}{f 362000}{c #333333}%ls{/c}{/f}"
                L"{f 362000}{c #56b100} %d {/c}{/f}{f 362000}{c #333333}%ls，%ls{/c}{/f}{f 362000}{c #56b100} %d {/c}{/f}"
                L"{f 362000}{c #333333}%ls）{/c}{/f}",
                Text(211014).c_str(), progress, Text(211015).c_str(), teamCount, Text(211001).c_str(),
                Text(211012).c_str(), membersPerTeam, Text(211013).c_str());
}

std::wstring LeftBarEntry(int team, EntryLook look) {
  const std::wstring word = Text(211001);
  switch (look) {
    case EntryLook::Drawing:
      return Format(1024, L"{f 362000}{c #f56118}%lc%ls{/c}{/f}{f 282000}{c #f56118} %ls {/c}{/f}", Letter(team),
                    word.c_str(), Text(211017).c_str());
    case EntryLook::Waiting:
      return Format(1024, L"{f 362000}{c #b6b6b6}%lc%ls{/c}{/f}{f 282000}{c #b6b6b6} %ls {/c}{/f}", Letter(team),
                    word.c_str(), Text(211018).c_str());
    case EntryLook::Fixed:
      return Format(1024, L"{f 362000}{c #333333}%lc%ls{/c}{/f}{f 282000}{c #56b100} %ls {/c}{/f}", Letter(team),
                    word.c_str(), Text(211016).c_str());
    // Leaves the switch for the plain form below: letter and word without a status.
    case EntryLook::Result:
      break;
  }
  return Format(1024, L"{f 362000}{c #333333}%lc%ls{/c}{/f}", Letter(team), word.c_str());
}

std::wstring PraiseMessage(const std::vector<std::wstring>& names, int membersPerTeam) {
  // The second colour span stays open here and is closed after the names. The names are appended
  // outside Format, so they neither count against its capacity nor have a percent sign read as a
  // placeholder.
  std::wstring message = Format(1024, L"{f 240000}{c #000001}%ls{/c}{/f}{f 240000}{c #649c01}", Text(211020).c_str());
  for (size_t i = 0; i < names.size() && i < 5; ++i) {
    if (i > 0) message += L'\u3001';
    message += names[i];
  }
  message += L"{/c}{/f}";
  if (names.size() > 5) message += L"{f 240000}{c #000001}...{/c}{/f}";
  // The size in the accent orange: the colour needs its "#" to be read as one.
  message += Format(1024, L"{f 240000}{c #000001}%ls{/c}{/f}{f 240000}{c #f56118}%d{/c}{/f}{f 240000}{c #000001}%ls{/c}{/f}",
                    Text(211021).c_str(), membersPerTeam, Text(211022).c_str());
  return message;
}

}  // namespace team_captions
