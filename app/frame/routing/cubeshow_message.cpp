/*
 * Parses one JSON report and turns its name into a WM_COMMAND for the frame. Begin and ChangePage
 * are posted, so the caller goes on before the frame acts on them, while End is sent and has been
 * handled when the function returns. A report lacking an expected object or field is dropped.
 */
#include "app/frame/routing/cubeshow_message.h"

#include <strings.h>

#include <cstdlib>
#include <memory>

#include "app/frame/routing/json_text.h"
#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "core/events/posted_payload.h"
#include "core/stream/byte_stream.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"

namespace {

constexpr int kPageStreamCapacity = 32;

// An integer as it is, a string read as a decimal number (0 when it is none), another type as `other`.
int NumberOf(const Json::Value& value, int other) {
  if (value.isInt()) return value.asInt();
  // strtol stops at the first character that is no digit, so "12abc" gives 12.
  if (value.isString()) return static_cast<int>(std::strtol(value.asCString(), nullptr, 10));
  return other;
}

bool Is(const std::string& name, const char* expected) { return strcasecmp(name.c_str(), expected) == 0; }

// The reader must take the fields in this order: offset, an empty text, four zeros, status. An
// offset of "3" without a status gives 3, empty, 0, 0, 0, 0, 0.
void PostPageChange(HWND frame, const Json::Value& param) {
  auto stream = std::make_unique<CByteStream>(kPageStreamCapacity);
  stream->WriteInt(NumberOf(param["offset"], 1));
  stream->WriteWString(L"");
  for (int zero = 0; zero < 4; ++zero) stream->WriteInt(0);
  stream->WriteInt(NumberOf(param["status"], 0));
  // The frame's command handler takes the stream; until then it is held for it.
  PostOwnedPayload(frame, WM_COMMAND, kCubeshowPageCommand, std::move(stream));
}

}  // namespace

void HandleCubeshowMessage(HWND frame, const std::string& text) {
  const auto root = ParseJsonText(text);
  if (!root || !root->isObject()) return;
  const Json::Value& msg = (*root)["msg"];
  if (!msg.isObject() || !msg["name"].isString()) return;
  const std::string name = msg["name"].asString();
  const Json::Value& param = msg["param"];
  if (Is(name, "Begin")) {
    // A missing or null page count ends here, so the default of 1 serves only values of another
    // type, such as 2.5.
    if (!param.isObject() || param["totalpage"].isNull()) return;
    CubeshowMessengerSlot::Get().FindPlayer();
    ::PostMessage(frame, WM_COMMAND, kCubeshowBeginCommand, NumberOf(param["totalpage"], 1));
  } else if (Is(name, "ChangePage")) {
    if (!ScreenInstrumentUISlot::Get().Exists() || !param.isObject() || param["offset"].isNull()) return;
    PostPageChange(frame, param);
  } else if (Is(name, "End")) {
    ::SendMessage(frame, WM_COMMAND, kCubeshowEndCommand, 0);
  }
}
