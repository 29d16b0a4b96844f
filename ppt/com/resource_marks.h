// The names of the marks that the inserts leave in a presentation: the kind
// tag of the presentation, written with its own name as value, and the mark of
// a slide that holds a resource. The reader of the marks is the resource-kind
// scan of the controller.
#pragma once

inline constexpr wchar_t kVideoKind[] = L"[VIDEO]";
inline constexpr wchar_t kFlashKind[] = L"[FLASH]";
inline constexpr wchar_t kWordCardKind[] = L"[WORDCARD]";
inline constexpr wchar_t kWebControlKind[] = L"[QZCEF]";
inline constexpr wchar_t kResourceSlideMark[] = L"[PLUGIN]";
