// CLuaEventRelay: the sending side of the classroom event sync. Each event a
// window of this program raises goes to the local audio line program twice:
// as an event message (command 1) and as a state message (command 100) that
// carries the first occurrence of every distinct event since the show last
// ended. The audio line program carries both to its peer computer.
//
// UI thread only: the windows raise events there, and unsubscribing cuts the
// history there.
#pragma once

#include <string>

#include "classroom/lua/lua_sync_messages.h"
#include "platform/win/win_types.h"

// The audio line program as the relay sees it.
class ILuaLineLink {
 public:
  virtual ~ILuaLineLink() = default;
  virtual bool IsLinked() = 0;
  virtual void Send(ULONG_PTR command, const std::string& text) = 0;
};

class CLuaEventRelay {
 public:
  static constexpr ULONG_PTR kEventCommand = 1;
  static constexpr ULONG_PTR kStateCommand = 100;
  static constexpr ULONG_PTR kLineCommand = 1002;

  explicit CLuaEventRelay(ILuaLineLink& link) : m_link(link) {}

  // Nothing is sent, counted or remembered while the audio program is not linked.
  void RelayEvent(const std::wstring& name, const std::wstring& argument);
  void SendLineCommand(const std::string& text);
  // Removes the first entry of that name and every entry after it.
  void CutHistory(const std::wstring& name);
  const LuaEventHistory& History() const { return m_history; }

 private:
  ILuaLineLink& m_link;
  int m_sentEvents = 0;
  LuaEventHistory m_history;
};

// The real link: the audio line program this program started.
class CSonmeshLineLink : public ILuaLineLink {
 public:
  bool IsLinked() override;
  void Send(ULONG_PTR command, const std::string& text) override;
};
