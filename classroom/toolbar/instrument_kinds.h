// What the tool bar's columns are made of, and the sizes it lays them out
// with: the nine tool kinds in column order with their caption texts and
// icons, the two layouts chosen by the monitor's height, and the small
// answers the bar gives from them (a kind by its caption, the open column's
// place as JSON for the plug-in).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

enum EInstrumentKind : int {
  kSubjectKind = 0,
  kNewWordKind,
  kInteractKind,
  kArrowKind,
  kPencelKind,
  kEraseKind,
  kCleanInkKind,
  kReturnToDesktopKind,
  kExitKind,
};
inline constexpr int kInstrumentKinds = 9;

struct SInstrumentKind {
  int textId;  // 0: no caption (the new-word kind, which belongs to the subject item)
  const wchar_t* icon;
};
inline constexpr std::array<SInstrumentKind, kInstrumentKinds> kInstrumentKindTable{{
    {131004, L"icon_xkgj.png"},
    {0, L""},
    {131005, L"icon_hdgj.png"},
    {131007, L"icon_jt.png"},
    {131008, L"icon_hb.png"},
    {131009, L"icon_xpc.png"},
    {131010, L"icon_qcmj.png"},
    {142012, L"icon_fhzm.png"},
    {131011, L"icon_tcqp.png"},
}};

// The caption of a kind in the loaded language; empty for the new-word kind.
std::wstring InstrumentCaption(int kind);
// The first kind whose caption equals `name` exactly, -1 when none; an empty name is the new-word kind.
int InstrumentIndexByName(const std::wstring& name);

// The record broadcast with event 1043; the reserved word is never set.
struct SInstrumentLayout {
  int32_t hoverHeight;
  int32_t itemWidth;
  int32_t iconSize;
  int32_t reserved;
  int32_t fontId;
};
static_assert(sizeof(SInstrumentLayout) == 20);
SInstrumentLayout InstrumentLayoutFor(int monitorHeight);

// Where the open column is, as styled JSON for the plug-in; empty when both are closed.
struct SColumnPlace {
  bool visible = false;
  RECT rect{};
};
std::wstring ToolbarPosJson(const SColumnPlace& left, const SColumnPlace& right);
