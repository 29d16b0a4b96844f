// File names as other programs hand them over when they drag files: the
// text/uri-list of the freedesktop drag-and-drop protocol, one URI a line
// (CR LF between them), "#" lines being comments. Only file URIs of this
// computer name files; every other URI (http, a file on another host, one
// whose escapes are broken) is left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva::win {

// The path a file URI names ("file:///home/a%20b.ppt" -> L"/home/a b.ppt"):
// escapes decoded as UTF-8 bytes; the host empty, "localhost" or this
// computer's name. Nothing for any other URI.
std::optional<std::wstring> PathOfFileUri(std::string_view uri);
// The paths of the list's file URIs, in its order.
std::vector<std::wstring> PathsOfUriList(std::string_view list);
// The file URI of an absolute path, every byte but the unreserved ones and
// "/" escaped.
std::string FileUriOf(std::wstring_view path);
// The text/uri-list of the paths.
std::string UriListOf(const std::vector<std::wstring>& paths);

}  // namespace orva::win
