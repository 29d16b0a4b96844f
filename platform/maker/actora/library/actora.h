// The classroom message bus as the upgrade assistant calls it: named messages
// with JSON data between the teacher's program and the student devices.
//
// The bus is one process-wide object that links to the classroom hub named by
// ORVASHOW_CLASSROOM_HUB when first fetched, and keeps linking again while the
// hub is away. Send takes over the message. A handler runs on the thread that
// registered it, through that thread's message loop, and never after it was
// unregistered. While the link is lost, "Network_Status_Change" {"Available":
// false} is delivered once, and {"Available": true} once it is back.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <json/json.h>

class ActivityMessage {
 public:
  ActivityMessage() = default;
  explicit ActivityMessage(std::string messageName) : name(std::move(messageName)) {}

  std::string name;
  std::set<std::string> receivers;  // empty: not addressed to particular devices
  Json::Value data;                 // an object, or null
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  int32_t reserved3 = 0;
};

class IMsgHandler {
 public:
  virtual ~IMsgHandler();
};

using MsgHandlerMethod = void (IMsgHandler::*)(ActivityMessage*);

class IUIMsgDispatcher {
 public:
  static IUIMsgDispatcher* GetInstance();

  virtual void Send(ActivityMessage* message, int flags) = 0;
  virtual bool IsLinked() = 0;
  virtual void RegisterHandler(const std::string& name, IMsgHandler* handler, MsgHandlerMethod method) = 0;
  virtual void UnregisterHandler(const std::string& name, IMsgHandler* handler, MsgHandlerMethod method) = 0;

 protected:
  virtual ~IUIMsgDispatcher() = default;
};
