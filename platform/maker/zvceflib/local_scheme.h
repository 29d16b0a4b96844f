// The library's own address scheme for the pages the program shows from its
// local folders (the player under Package\ and the one content folder it is
// asked to show). The engine reads no file address for a page: a page given
// as a path or a file address is loaded as
//   orvashow-local://files/<its path>?<its query>
// instead, and the scheme answers a view only with regular files that lie,
// after every link is resolved, inside the folders registered for the local
// page the program last loaded into that view: the page's own folder and the
// folder of the content its "main" parameter names. Anything else (an escaped
// "/" or "..", a link leading out, a folder, another view's files) is refused.
//
// Browser thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

typedef struct _WebKitWebContext WebKitWebContext;

namespace zvcef {

struct SLocalPage {
  std::string address;                          // the page in the local scheme
  std::vector<std::filesystem::path> folders;   // what it may read, links resolved
};

class CLocalScheme {
 public:
  static constexpr const char* kName = "orvashow-local";
  static constexpr const char* kHost = "files";

  // "orvashow-local://files", the one origin of every local page.
  static std::string Origin();
  static void Register(WebKitWebContext* context);
  // For a path or a file address; nullopt for any other address.
  static std::optional<SLocalPage> PageOf(const std::string& urlOrPath);
  // The file that the local address stands for when it lies inside one of
  // folders; nullopt otherwise.
  static std::optional<std::filesystem::path> FileInside(const std::vector<std::filesystem::path>& folders,
                                                         const std::string& address);

 private:
  static void Serve(void* request, void* data);
};

}  // namespace zvcef
