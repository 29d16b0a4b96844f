#include "platform/maker/zvceflib/message_bridge.h"

#include <webkit2/webkit2.h>

#include "platform/maker/zvceflib/page_message.h"

namespace zvcef {

namespace {

// A page may raise the event itself: only scripts of the main frame's
// document can, and that frame may post anyway.
constexpr const char* kPageSide = R"(
(() => {
  const post = (message) => document.dispatchEvent(
      new CustomEvent("orvashow-page-message", {detail: JSON.stringify(message)}));
  const handlers = Object.freeze({orvashow: Object.freeze({postMessage: post})});
  Object.defineProperty(window, "webkit", {value: Object.freeze({messageHandlers: handlers})});
})();
)";

constexpr const char* kLibrarySide = R"(
document.addEventListener("orvashow-page-message", (event) => {
  if (typeof event.detail === "string") {
    window.webkit.messageHandlers.orvashow.postMessage(event.detail);
  }
});
)";

// worldName null: the page's own world.
void AddTopFrameScript(WebKitUserContentManager* content, const char* source, const char* worldName) {
  const auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
  const auto when = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
  WebKitUserScript* script = worldName
                                 ? webkit_user_script_new_for_world(source, frames, when, worldName, nullptr, nullptr)
                                 : webkit_user_script_new(source, frames, when, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

void InstallMessageBridge(WebKitUserContentManager* content) {
  webkit_user_content_manager_register_script_message_handler_in_world(content, kPageMessageHandler, kMessageWorld);
  AddTopFrameScript(content, kPageSide, nullptr);
  AddTopFrameScript(content, kLibrarySide, kMessageWorld);
}

}  // namespace zvcef
