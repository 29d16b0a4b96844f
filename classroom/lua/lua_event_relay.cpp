/*
 * Turns each raised event into two JSON texts and sends them over the link, the event first and
 * the state second. The history behind the state gains one entry per distinct name and is emptied
 * by the show-end event.
 */
#include "classroom/lua/lua_event_relay.h"

#include <algorithm>

#include "app/tools/sonmesh_helper.h"

namespace {

constexpr const wchar_t* kShowEndEvent = L"lua_OverPlayPPT";
constexpr const wchar_t* kSyncCourseEvent = L"lua_StartSyncCourse";
constexpr int kLinkedState = 1;

}  // namespace

void CLuaEventRelay::RelayEvent(const std::wstring& name, const std::wstring& argument) {
  if (!m_link.IsLinked()) return;
  ++m_sentEvents;
  const std::string event = WriteLuaEventMessage(name, argument);
  std::string state;
  if (name == kShowEndEvent) {
    m_history.clear();
    state = WriteLuaStateMessage(name, argument, m_sentEvents, nullptr);
  } else {
    // The state is written before the name is remembered, so it carries only earlier events as
    // levels. A repeat keeps its first argument: after A=1, B=2, A=3 the history still holds A=1,
    // B=2.
    state = WriteLuaStateMessage(name, argument, m_sentEvents, &m_history);
    const bool known = std::any_of(m_history.begin(), m_history.end(), [&](const auto& entry) { return entry.first == name; });
    if (!known) m_history.emplace_back(name, argument);
  }
  m_link.Send(kEventCommand, event);
  // The peer opens the course from the event itself; its state would only repeat it.
  m_link.Send(kStateCommand, name == kSyncCourseEvent ? std::string() : state);
}

void CLuaEventRelay::SendLineCommand(const std::string& text) {
  if (m_link.IsLinked()) m_link.Send(kLineCommand, text);
}

void CLuaEventRelay::CutHistory(const std::wstring& name) {
  const auto first = std::find_if(m_history.begin(), m_history.end(), [&](const auto& entry) { return entry.first == name; });
  // With no entry of that name, first is the end and nothing is erased.
  m_history.erase(first, m_history.end());
}

bool CSonmeshLineLink::IsLinked() { return CSonmeshHelper::GetInstance()->FindWindow() == kLinkedState; }

// A command other than the three sends nothing.
void CSonmeshLineLink::Send(ULONG_PTR command, const std::string& text) {
  CSonmeshHelper* sonmesh = CSonmeshHelper::GetInstance();
  if (command == CLuaEventRelay::kEventCommand) sonmesh->SendCommand(text);
  if (command == CLuaEventRelay::kStateCommand) sonmesh->SendCommand2(text);
  if (command == CLuaEventRelay::kLineCommand) sonmesh->SendCommand3(text);
}
