/*
 * Holds the text rules of the pack format: how a path is split, what kind of resource a shape
 * stands for, what its address or description says about it, and which entry its copy gets.
 * ClassifyPackShape comes first; its kind decides which parser suits the shape's text, and the
 * parsed name then goes into one of the entry functions. Everything here works on strings alone
 * and touches no file, so the same input gives the same entry to writer and reader.
 */
#include "ppt/pack/pack_format.h"

#include <cwctype>
#include <regex>

#include "platform/pptcom/object_model.h"

namespace {

constexpr wchar_t kMainMarker[] = L"main=/";
constexpr wchar_t kMainXml[] = L"/main.xml";
constexpr wchar_t kSelfTool[] = L"frm=selftool";
constexpr wchar_t kIdentify[] = L"identify=";
constexpr wchar_t kResourceRoot[] = L"resourceRoot=";
constexpr wchar_t kAmpResourceRoot[] = L"&resourceRoot=";
constexpr wchar_t kContent[] = L"&content=";
constexpr wchar_t kWordCardValue[] = L"WORDCARD";
// The length of "[VR]" and "[3D]"; both the comparison in ClassifyPackShape and the cut in
// MarkerItems depend on it, so a marker of another length needs a change in both.
constexpr size_t kMarkerChars = 4;
constexpr int32_t kMediaPlayerLink = 1;
constexpr int32_t kPlayerLink = 26;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

bool IsPictureOrPlaceholder(int32_t type) { return type == PowerPoint::msoPicture || type == PowerPoint::msoPlaceholder; }

// A missing end mark is no error: the rest of the text is taken.
std::wstring Between(const std::wstring& text, size_t start, const wchar_t* end) {
  const size_t stop = text.find(end, start);
  return text.substr(start, stop == std::wstring::npos ? std::wstring::npos : stop - start);
}

}  // namespace

// Folds letter by letter, so the length stays the same and positions in the folded text hold in
// the original.
std::wstring FoldPackCase(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

bool SPackPathParts::IsRooted() const { return !drive.empty() || (!folder.empty() && IsSeparator(folder.front())); }

// "D:\a\b.c.ppt" splits into "D:", "\a\", "b.c" and ".ppt"; joined again, the parts give the path
// back. Empty or overlong paths and those holding a null character are refused.
std::optional<SPackPathParts> SplitPackPath(const std::wstring& path) {
  if (path.empty() || path.size() > kPackPathChars || path.find(L'\0') != std::wstring::npos) return std::nullopt;
  SPackPathParts parts;
  size_t start = 0;
  if (path.size() >= 2 && path[1] == L':') {
    parts.drive = path.substr(0, 2);
    start = 2;
  }
  const size_t last = path.find_last_of(L"\\/");
  // The second test matters for a path such as "/:x", whose separator lies inside the part taken
  // as the drive; without it the length below would wrap around.
  if (last != std::wstring::npos && last >= start) {
    parts.folder = path.substr(start, last + 1 - start);
    start = last + 1;
  }
  const std::wstring rest = path.substr(start);
  // The dot is looked for after the folder was cut off, so a dot in a folder name never starts the
  // extension.
  const size_t dot = rest.rfind(L'.');
  parts.base = dot == std::wstring::npos ? rest : rest.substr(0, dot);
  parts.extension = dot == std::wstring::npos ? std::wstring() : rest.substr(dot);
  return parts;
}

bool IsSchemeAndHostOnly(const std::wstring& link) {
  static const std::wregex kPattern(L"^(http[s]{0,1})://[a-zA-Z0-9_-]+$");
  return std::regex_match(link, kPattern);
}

bool IsSingleComponent(const std::wstring& name) {
  return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"\\/") == std::wstring::npos &&
         name.find(L'\0') == std::wstring::npos;
}

// A link that cannot be split is treated like a relative one and put behind the presentation's
// folder. A drive alone makes a link rooted, so "C:v.mp4" is returned unchanged.
std::wstring ResolveAgainst(const SPackPathParts& presentation, const std::wstring& link) {
  const std::optional<SPackPathParts> parts = SplitPackPath(link);
  return parts && parts->IsRooted() ? link : presentation.DriveAndFolder() + link;
}

bool NameHoldsBrowserControl(const std::wstring& shapeName) { return Contains(FoldPackCase(shapeName), L"qzcef"); }

// The order decides. Names are tested before the type because controls need not be pictures, and
// the word card tag wins over a marker in the description. Names match in any case, markers and
// the tag only as written.
EPackKind ClassifyPackShape(const SPackShapeFacts& shape) {
  const std::wstring name = FoldPackCase(shape.name);
  if (Contains(name, L"windowsmediaplayer")) return EPackKind::MediaPlayerVideo;
  if (Contains(name, L"qzplayer")) return EPackKind::PlayerVideo;
  if (Contains(name, L"qzcef")) return Contains(shape.address, kSelfTool) ? EPackKind::WebTool : EPackKind::Question;
  if (!IsPictureOrPlaceholder(shape.type)) return EPackKind::None;
  if (shape.wordCardTag == kWordCardValue) return EPackKind::WordCard;
  const std::wstring marker = shape.alternativeText.substr(0, kMarkerChars);
  if (marker == L"[VR]") return EPackKind::VR;
  if (marker == L"[3D]") return EPackKind::ThreeD;
  return EPackKind::None;
}

int32_t VideoLinkDispid(EPackKind kind) { return kind == EPackKind::PlayerVideo ? kPlayerLink : kMediaPlayerLink; }

// "x?main=/a/b/main.xml" gives "a\b". Without "main=/" the folder starts at the beginning of the
// address; without "/main.xml" after that point the result is empty, which callers must take as no
// folder.
std::wstring QuestionFolderPart(const std::wstring& address) {
  const size_t marker = address.find(kMainMarker);
  const size_t start = marker == std::wstring::npos ? 0 : marker + std::char_traits<wchar_t>::length(kMainMarker);
  const size_t end = address.find(kMainXml, start);
  if (end == std::wstring::npos) return std::wstring();
  std::wstring folder = address.substr(start, end - start);
  for (wchar_t& c : folder) {
    if (c == L'/') c = L'\\';
  }
  return folder;
}

// A path ending in a separator gives an empty name.
std::wstring LastComponent(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  return last == std::wstring::npos ? path : path.substr(last + 1);
}

std::wstring ToolFolderName(const std::wstring& address) {
  const size_t last = address.find_last_of(L"\\/");
  // Stops before computing last - 1 when the only separator is the first character, where it would
  // wrap to a search of the whole text.
  const size_t before = last == std::wstring::npos || last == 0 ? std::wstring::npos
                                                                 : address.find_last_of(L"\\/", last - 1);
  if (before == std::wstring::npos) {
    const std::optional<SPackPathParts> parts = SplitPackPath(address);
    return parts ? parts->base : std::wstring();
  }
  return address.substr(before + 1, last - before - 1);
}

// "t=1&identify=42&resourceRoot=C:\r&content=x" gives identifier "42", folder "C:\r", prefix
// "t=1&identify=42" and tail "&content=x". Prefix, "&resourceRoot=", a folder and the tail make a
// full text again, so the folder can be exchanged without touching the rest.
SWordCardInfo ParseWordCardInfo(const std::wstring& info) {
  SWordCardInfo card;
  const size_t identify = info.find(kIdentify);
  if (identify != std::wstring::npos) {
    const size_t start = identify + std::char_traits<wchar_t>::length(kIdentify);
    const size_t amp = info.find(L'&', start);
    // Set only when an "&" closes the value. An identifier that runs to the end of the text is
    // still stored, but with the flag false.
    card.hasIdentifier = amp != std::wstring::npos;
    card.identifier = info.substr(start, amp == std::wstring::npos ? std::wstring::npos : amp - start);
  }
  const size_t root = info.find(kResourceRoot);
  card.hasResourceRoot = root != std::wstring::npos;
  if (card.hasResourceRoot) {
    card.resourceFolder = Between(info, root + std::char_traits<wchar_t>::length(kResourceRoot), kContent);
  }
  const size_t ampRoot = info.find(kAmpResourceRoot);
  card.prefix = ampRoot == std::wstring::npos ? std::wstring() : info.substr(0, ampRoot);
  const size_t content = info.find(kContent);
  card.tail = content == std::wstring::npos ? std::wstring() : info.substr(content);
  return card;
}

// "[3D]a||b" gives "a", an empty item and "b", so items keep their positions. A bar at the very
// end adds no empty item, and text no longer than the marker gives none.
std::vector<std::wstring> MarkerItems(const std::wstring& alternativeText) {
  std::vector<std::wstring> items;
  const std::wstring text = alternativeText.size() > kMarkerChars ? alternativeText.substr(kMarkerChars) : L"";
  size_t start = 0;
  while (start < text.size()) {
    const size_t bar = text.find(L'|', start);
    items.push_back(text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  return items;
}

std::wstring PresentationEntry(const std::wstring& base) { return base + L".pptx"; }

std::wstring SlideEntryFolder(EPackKind kind, int slideNumber) {
  // The default covers both video kinds. For a VR resource on slide 3 the result is
  // "VRResource\Slider3".
  const wchar_t* folder = L"Video";
  if (kind == EPackKind::VR) folder = L"VRResource";
  if (kind == EPackKind::ThreeD) folder = L"3DResource";
  if (kind == EPackKind::WordCard) folder = L"NewWord";
  if (kind == EPackKind::Flash) folder = L"FLASHResource";
  return std::wstring(folder) + L"\\Slider" + std::to_wstring(slideNumber);
}

// The trailing backslash marks the entry as a folder, as in WebToolEntry; word cards are single
// files and end in ".pkg" instead.
std::wstring QuestionEntry(const std::wstring& name) { return L"Question\\" + name + L"\\"; }

std::wstring WebToolEntry(const std::wstring& name) { return L"WebTool\\" + name + L"\\"; }

std::wstring WordCardEntry(int slideNumber, const std::wstring& identifier) {
  return SlideEntryFolder(EPackKind::WordCard, slideNumber) + L"\\" + identifier + L".pkg";
}
