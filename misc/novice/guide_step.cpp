/*
 * Builds one guide step from its JSON entry and carries it from its anchor control to its end.
 * Attach looks the anchor up and HookControl listens on it; the handlers and guide events then
 * open, move or close the bubble. Finish raises OnFinished, which takes the owning task to its
 * next step. ShowBubble can end the step and Detach clears both m_anchor and m_bubble, so code
 * that runs after either has to test them again.
 */
#include <cwchar>
#include <sstream>
#include <vector>

#include "app/skin/guide_anchor_registry.h"
#include "core/text/string_convert.h"
#include "misc/novice/novice_guide.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/control_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/ui_defs.h"
#include "platform/win/window.h"

namespace {

std::wstring StringOf(const Json::Value& entry, const char* key) {
  const Json::Value& value = entry[key];
  return value.isString() ? Utf8ToWide(value.asString()) : std::wstring();
}

bool BoolOf(const Json::Value& entry, const char* key, bool fallback) {
  const Json::Value& value = entry[key];
  return value.isBool() ? value.asBool() : fallback;
}

int IntOf(const Json::Value& entry, const char* key, int fallback) {
  const Json::Value& value = entry[key];
  return value.isInt() ? value.asInt() : fallback;
}

// "onSize|onClick" gives onsize and onclick; spaces are not trimmed, and an empty list gives no
// words.
std::vector<std::wstring> LowerWords(const std::wstring& list) {
  std::vector<std::wstring> words;
  std::wstringstream stream(AsciiLower(list));
  for (std::wstring word; std::getline(stream, word, L'|');) words.push_back(word);
  return words;
}

bool Has(const std::vector<std::wstring>& words, const wchar_t* word) {
  for (const std::wstring& w : words) {
    if (w == word) return true;
  }
  return false;
}

// Four base-10 integers, each followed by one separating character.
SGuideEdges EdgesOf(const std::wstring& text) {
  int values[4] = {0, 0, 0, 0};
  size_t at = 0;
  for (int& value : values) {
    if (at >= text.size()) break;
    size_t used = 0;
    try {
      value = std::stoi(text.substr(at), &used);
    } catch (const std::exception&) {
      break;
    }
    // Steps over the number and its separator: in "10,5" the first read uses 2 characters, so the
    // next starts at 3, and the two edges not given stay 0.
    at += used + 1;
  }
  return SGuideEdges{values[0], values[1], values[2], values[3]};
}

EGuideDirection DirectionOf(const std::wstring& word) {
  const std::wstring lower = AsciiLower(word);
  if (lower == L"left") return EGuideDirection::kLeft;
  if (lower == L"top") return EGuideDirection::kTop;
  if (lower == L"right") return EGuideDirection::kRight;
  if (lower == L"bottom") return EGuideDirection::kBottom;
  if (lower == L"right_bottom") return EGuideDirection::kRightBottom;
  return EGuideDirection::kUnset;
}

// "@string/N" names text N of the language table.
std::wstring TipText(const std::wstring& text) {
  const size_t marker = text.find(L"@string/");
  if (marker == std::wstring::npos) return text;
  try {
    // The marker is 8 characters long, so "@string/120" asks for text 120; a tail that is no
    // number gives an empty tip.
    return DuiLib::CLanguage::GetText(std::stoi(text.substr(marker + 8))).Str();
  } catch (const std::exception&) {
    return std::wstring();
  }
}

}  // namespace

std::wstring AsciiLower(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

CGuideStep::CGuideStep(CNoviceGuide& task, const Json::Value& entry) : m_task(task) {
  m_id = IntOf(entry, "id", 0);
  m_nextId = IntOf(entry, "next_id", 0);
  m_anchorName = StringOf(entry, "attach_ctrl");
  m_direction = DirectionOf(StringOf(entry, "direction"));
  const std::vector<std::wstring> triggers = LowerWords(StringOf(entry, "trigger_source"));
  m_onSize = Has(triggers, L"onsize");
  m_onEnable = Has(triggers, L"onenable");
  m_onPerform = Has(triggers, L"onperform");
  m_onSpecialShow = Has(triggers, L"onspecialevent");
  m_onAdjust = Has(triggers, L"onadjust");
  const std::vector<std::wstring> disposes = LowerWords(StringOf(entry, "dispose_source"));
  m_disposeClick = Has(disposes, L"onclick");
  m_disposeInvisible = Has(disposes, L"oninvisible");
  m_disposeSpecial = Has(disposes, L"onspecialevent");
  m_dynamic = BoolOf(entry, "attach_dynamic", false);
  m_topmost = BoolOf(entry, "guide_topmost", false);
  m_attachWnd = BoolOf(entry, "attach_wnd", false);
  m_attachGui = BoolOf(entry, "attach_gui", false) || m_attachWnd;
  m_windowClass = StringOf(entry, "attach_wnd_class");
  m_specialEvent = IntOf(entry, "special_event", -1);
  m_allowClose = BoolOf(entry, "allow_btn_close", true);
  m_skin = StringOf(entry, "guide_style");
  m_padding = EdgesOf(StringOf(entry, "padding"));
  m_arrowPadding = EdgesOf(StringOf(entry, "arrow_padding"));
  m_canRollback = BoolOf(entry, "can_rollback", false);
  const Json::Value& tip = entry["tip"];
  if (tip.isObject()) {
    m_tip = TipText(StringOf(tip, "text"));
    m_font = IntOf(tip, "font", -1);
    m_html = BoolOf(tip, "showhtml", false);
  }
}

CGuideStep::~CGuideStep() {
  Detach();
  // Detach comes first, so the hooks are off the anchor before the registry is told to remove it;
  // the removal passes the anchor's name as a base-10 number.
  if (m_ownsWindowAnchor) CGuideAnchorRegistry::GetInstance()->RemoveAnchor(static_cast<int>(std::wcstol(m_anchorName.c_str(), nullptr, 10)));
}

void CGuideStep::Attach() {
  // Attach runs again when a guided window comes back, so the earlier registration is taken off
  // first and one finish reaches the task once.
  OnFinished -= &m_task;
  OnFinished += DuiLib::MakeDelegate(&m_task, &CNoviceGuide::OnStepFinished);
  CGuideAnchorRegistry& registry = *CGuideAnchorRegistry::GetInstance();
  if (m_attachWnd) {
    if (HWND window = CNoviceGuideManager::GetInstance()->FindGuideWindow(m_windowClass)) {
      registry.CreateWindowAnchor(window, m_anchorName);
      m_ownsWindowAnchor = true;
    }
  }
  DuiLib::CControlUI* anchor = m_attachGui ? registry.FindAnchor(m_anchorName)
                                           : CNoviceGuideManager::GetInstance()->FindControlIn(m_task.ClassName(),
                                                                                               m_anchorName);
  // Without an anchor the step stays current and unhooked; an attach_dynamic step can still find
  // one on event 1.
  if (anchor == nullptr) return;
  HookControl(anchor);
  if (m_onPerform) ShowBubble(true);
}

void CGuideStep::HookControl(DuiLib::CControlUI* anchor) {
  m_anchor = anchor;
  if (m_onSize) {
    anchor->OnSize += DuiLib::MakeDelegate(this, &CGuideStep::OnAnchorSize);
  } else if (m_onEnable) {
    anchor->OnPostPaint += DuiLib::MakeDelegate(this, &CGuideStep::OnAnchorPaint);
  }
  // An onadjust step shares the size handler, which opens a bubble only for onsize, so here it
  // just moves one; the m_onSize test keeps the handler from being added twice.
  if (m_onAdjust && !m_onSize) anchor->OnSize += DuiLib::MakeDelegate(this, &CGuideStep::OnAnchorSize);
  if (m_disposeClick) anchor->OnNotify += DuiLib::MakeDelegate(this, &CGuideStep::OnAnchorNotify);
}

void CGuideStep::Detach() {
  if (INoviceGuideBubble* bubble = m_bubble) {
    // Cleared before Close, so whatever runs while the window closes finds no bubble here and a
    // nested Detach does not close it twice.
    m_bubble = nullptr;
    bubble->Close();
  }
  if (m_anchor != nullptr) {
    m_anchor->OnSize -= this;
    m_anchor->OnPostPaint -= this;
    m_anchor->OnNotify -= this;
    m_anchor = nullptr;
  }
}

void CGuideStep::Finish() { OnFinished(this); }

bool CGuideStep::OnAnchorSize(void*) {
  if (m_anchor == nullptr) return true;
  if (m_bubble == nullptr && m_onSize) ShowBubble(false);
  // ShowBubble may have ended the step and cleared m_anchor, hence the second test; a new bubble
  // was opened with Show(false) and gets its visibility from this placing.
  if (m_bubble != nullptr && m_anchor != nullptr && !m_frozen) m_bubble->UpdatePosition(m_anchor->GetPos());
  return true;
}

bool CGuideStep::OnAnchorPaint(void*) {
  if (m_anchor == nullptr) return true;
  if (m_anchor->IsEnabled()) {
    ShowBubble(true);
  } else if (m_canRollback && m_bubble != nullptr) {
    INoviceGuideBubble* bubble = m_bubble;
    m_bubble = nullptr;
    bubble->Close();
  }
  return true;
}

bool CGuideStep::OnAnchorNotify(void* message) {
  const auto* notice = static_cast<DuiLib::TNotifyUI*>(message);
  if (notice != nullptr && notice->sType == L"click" && m_disposeClick) {
    Detach();
    Finish();
  }
  return true;
}

void CGuideStep::ShowBubble(bool show) {
  if (m_task.IsComplete()) return;
  // With oninvisible a hidden or absent anchor ends the step instead of opening a bubble.
  if (m_disposeInvisible && (m_anchor == nullptr || !m_anchor->IsVisible())) {
    Detach();
    Finish();
    return;
  }
  if (m_bubble != nullptr) {
    if (m_anchor != nullptr) m_bubble->UpdatePosition(m_anchor->GetPos());
    return;
  }
  // A step ended by Finish alone, as on event 1, keeps its bubble and hooks until the following
  // step gets here.
  if (m_task.m_lastFinished != nullptr && m_task.m_lastFinished != this) m_task.m_lastFinished->Detach();
  m_bubble = CNoviceGuideManager::GetInstance()->MakeBubble(*this, m_anchor);
  if (m_bubble != nullptr) m_bubble->Show(show);
}

void CGuideStep::OnGuideEvent(int kind, DuiLib::CControlUI* container) {
  switch (kind) {
    case 1:
      // A dynamic step looks for its anchor again; any other step finishes on event 1 and the task
      // moves on.
      if (m_dynamic && m_task.m_lastFinished != this) {
        DuiLib::CControlUI* anchor = nullptr;
        if (auto* box = dynamic_cast<DuiLib::CContainerUI*>(container)) {
          anchor = box->FindSubControl(m_anchorName.c_str());
        } else {
          anchor = m_attachGui ? CGuideAnchorRegistry::GetInstance()->FindAnchor(m_anchorName)
                               : CNoviceGuideManager::GetInstance()->FindControlIn(m_task.ClassName(), m_anchorName);
        }
        if (anchor != nullptr) {
          // The old hooks come off before HookControl overwrites m_anchor, since Detach later
          // reaches only the anchor stored there; when nothing was found, the old anchor stays.
          if (m_anchor != nullptr) {
            m_anchor->OnSize -= this;
            m_anchor->OnPostPaint -= this;
            m_anchor->OnNotify -= this;
          }
          HookControl(anchor);
        }
      } else {
        Finish();
      }
      return;
    case 2:
      if (m_canRollback && m_bubble != nullptr) {
        INoviceGuideBubble* bubble = m_bubble;
        m_bubble = nullptr;
        bubble->Close();
      }
      return;
    case 3:
      // Freezing only keeps OnAnchorSize from moving the bubble, so event 7 moves nothing until
      // the thaw.
      m_frozen = true;
      return;
    case 4:
      m_frozen = false;
      return;
    case 7:
      if (m_anchor != nullptr) OnAnchorSize(m_anchor);
      return;
    default:
      break;
  }
  // Kinds 1 to 4 and 7 have returned by now, so a special_event with one of those numbers never
  // matches.
  if (kind != m_specialEvent) return;
  if (m_onSpecialShow) ShowBubble(true);
  if (m_disposeSpecial) {
    // Set before Finish, because finishing saves the task and SaveTaskStatus reads the mark to
    // decide whether the linked tasks end too.
    m_task.SetEndedBySpecialEvent();
    Detach();
    Finish();
  }
}
