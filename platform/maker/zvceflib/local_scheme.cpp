#include "platform/maker/zvceflib/local_scheme.h"

#include <webkit2/webkit2.h>

#include <system_error>

#include "platform/maker/zvceflib/view_trust.h"

namespace zvcef {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMainParameter = "main";

std::string Unescaped(const char* escaped) {
  // An escaped "/" would hide a folder step from the checks below; NUL is refused too.
  gchar* text = escaped ? g_uri_unescape_string(escaped, "/") : nullptr;
  std::string result = text ? text : "";
  g_free(text);
  return result;
}

std::optional<fs::path> CanonicalFolder(const fs::path& folder) {
  std::error_code error;
  fs::path canonical = fs::canonical(folder, error);
  return !error && fs::is_directory(canonical, error) ? std::optional<fs::path>(canonical) : std::nullopt;
}

bool IsInside(const fs::path& file, const fs::path& folder) {
  fs::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// The folder of the content a player page is asked to show, given as "/<path of main.xml>".
std::optional<fs::path> ContentFolder(const char* query) {
  GHashTable* parameters = query ? g_uri_parse_params(query, -1, "&", G_URI_PARAMS_NONE, nullptr) : nullptr;
  if (parameters == nullptr) {
    return std::nullopt;
  }
  std::optional<fs::path> folder;
  auto* main = static_cast<const char*>(g_hash_table_lookup(parameters, kMainParameter));
  if (std::string path = main ? main : ""; path.find_first_not_of('/') != std::string::npos) {
    folder = fs::path("/" + path.substr(path.find_first_not_of('/'))).parent_path();
  }
  g_hash_table_unref(parameters);
  return folder;
}

// The relaxed parse escapes what a path given as it stands holds (spaces,
// non-ASCII) and keeps what an address has escaped already.
std::optional<SLocalPage> PageAtFileAddress(const std::string& address) {
  GUri* uri = g_uri_parse(address.c_str(), static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED),
                          nullptr);
  if (uri == nullptr) {
    return std::nullopt;
  }
  std::optional<SLocalPage> page;
  const char* host = g_uri_get_host(uri);
  const char* query = g_uri_get_query(uri);
  const char* fragment = g_uri_get_fragment(uri);
  std::string path = Unescaped(g_uri_get_path(uri));
  if ((!host || !*host || g_ascii_strcasecmp(host, "localhost") == 0) && !path.empty()) {
    page.emplace();
    page->address = CLocalScheme::Origin() + g_uri_get_path(uri) + (query ? std::string("?") + query : "") +
                    (fragment ? std::string("#") + fragment : "");
    for (const std::optional<fs::path>& folder : {std::optional<fs::path>(fs::path(path).parent_path()),
                                                   ContentFolder(query)}) {
      if (std::optional<fs::path> canonical = folder ? CanonicalFolder(*folder) : std::nullopt) {
        page->folders.push_back(*canonical);
      }
    }
  }
  g_uri_unref(uri);
  return page;
}

std::string MimeTypeOf(const fs::path& file) {
  gchar* type = g_content_type_guess(file.c_str(), nullptr, 0, nullptr);
  gchar* mime = g_content_type_get_mime_type(type);
  std::string result = mime ? mime : "application/octet-stream";
  g_free(mime);
  g_free(type);
  return result;
}

}  // namespace

std::string CLocalScheme::Origin() { return std::string(kName) + "://" + kHost; }

void CLocalScheme::Register(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kName, reinterpret_cast<WebKitURISchemeRequestCallback>(&Serve),
                                         nullptr, nullptr);
}

std::optional<SLocalPage> CLocalScheme::PageOf(const std::string& urlOrPath) {
  if (!urlOrPath.empty() && urlOrPath[0] == '/') {
    return PageAtFileAddress("file://" + urlOrPath);
  }
  return g_ascii_strncasecmp(urlOrPath.c_str(), "file:", 5) == 0 ? PageAtFileAddress(urlOrPath) : std::nullopt;
}

std::optional<fs::path> CLocalScheme::FileInside(const std::vector<fs::path>& folders, const std::string& address) {
  GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_ENCODED, nullptr);
  if (uri == nullptr) {
    return std::nullopt;
  }
  bool ours = g_strcmp0(g_uri_get_host(uri), kHost) == 0;
  std::string path = Unescaped(g_uri_get_path(uri));
  g_uri_unref(uri);
  if (!ours || path.empty() || path[0] != '/') {
    return std::nullopt;
  }
  // The real path, every ".." and link resolved, is what must lie inside.
  std::error_code error;
  fs::path file = fs::canonical(path, error);
  if (error || !fs::is_regular_file(file, error)) {
    return std::nullopt;
  }
  for (const fs::path& folder : folders) {
    if (IsInside(file, folder)) {
      return file;
    }
  }
  return std::nullopt;
}

void CLocalScheme::Serve(void* schemeRequest, void*) {
  auto* request = static_cast<WebKitURISchemeRequest*>(schemeRequest);
  const char* address = webkit_uri_scheme_request_get_uri(request);
  CViewTrust* trust = CViewTrust::Of(webkit_uri_scheme_request_get_web_view(request));
  std::optional<fs::path> file = trust ? FileInside(trust->Folders(), address) : std::nullopt;
  GFileInputStream* stream = nullptr;
  std::error_code sizeError;
  uintmax_t size = file ? fs::file_size(*file, sizeError) : 0;
  if (file && !sizeError) {
    GFile* opened = g_file_new_for_path(file->c_str());
    stream = g_file_read(opened, nullptr, nullptr);
    g_object_unref(opened);
  }
  if (stream == nullptr) {
    g_warning("ZvCefLib: local page refused: %s", address);
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "not a file of this page");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(G_INPUT_STREAM(stream), static_cast<gint64>(size));
  // The type goes as a header too, where a page's own reads look for it.
  std::string type = MimeTypeOf(*file);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace zvcef
