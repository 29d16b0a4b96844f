// What the program put into one view, and so what the view is trusted with:
// the origins whose main frame may post messages to the program (those of the
// addresses the program asked the view to load, and the library's own local
// scheme) and the folders the local scheme serves to it (those of the last
// local page the program loaded). A page that navigates itself elsewhere
// gains neither.
//
// The origin a message is judged by is that of the document the main frame
// last committed, not the view's current address: that one already names a
// load in progress, which a page could start towards a trusted origin just
// before it posts.
//
// Each view's trust lives on its user content manager, which the view owns,
// so it lasts exactly as long as the message handler that consults it.
//
// Browser thread only.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/maker/zvceflib/page_origin.h"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace zvcef {

class CViewTrust {
 public:
  // Attaches a new trust to content; the returned object belongs to content.
  static CViewTrust* Attach(WebKitUserContentManager* content, void* hostWindow);
  // The trust of view (or of its content manager); null for one the engine did not make.
  static CViewTrust* Of(WebKitWebView* view);
  static CViewTrust* Of(WebKitUserContentManager* content);

  void* HostWindow() const { return m_hostWindow; }

  // address is one the program asks the view to load.
  void AllowOriginOf(const std::string& address);
  // address is the one the main frame's new document came from.
  void Committed(const std::string& address) { m_committedOrigin = OriginOf(address); }
  // Whether the main frame's document may post messages to the program.
  bool TrustsMainFrame() const;
  const std::string& CommittedOrigin() const { return m_committedOrigin; }

  void ServeFolders(std::vector<std::filesystem::path> folders) { m_folders = std::move(folders); }
  const std::vector<std::filesystem::path>& Folders() const { return m_folders; }

 private:
  explicit CViewTrust(void* hostWindow) : m_hostWindow(hostWindow) {}

  void* m_hostWindow;
  std::set<std::string> m_origins;
  std::string m_committedOrigin;
  std::vector<std::filesystem::path> m_folders;
};

}  // namespace zvcef
