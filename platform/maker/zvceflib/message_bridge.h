// How a page's messages reach the program, and only from a view's main frame.
//
// The message handler lives in a script world of the library's own, which no
// page script can reach. Into the main frame alone (never an inner frame) go
// two small scripts before the page's own: one gives the page its
//   window.webkit.messageHandlers.orvashow.postMessage(message)
// which hands the message, as JSON text, to the document in an event; the
// other, in the library's world, takes that event and posts the text to the
// handler. An inner frame of another origin can reach neither the handler nor
// the main frame's document, so nothing it posts arrives.
#pragma once

typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace zvcef {

// The world the handler is registered in.
inline constexpr const char* kMessageWorld = "orvashow-messages";

void InstallMessageBridge(WebKitUserContentManager* content);

}  // namespace zvcef
