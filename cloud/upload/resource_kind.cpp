/*
 * Looks a kind up in a small fixed table and builds resource paths from the row it finds. Kind 2
 * with id "abc" gives "/v0.6/coursewares/abc"; a kind outside the table gives null and an empty
 * path.
 */
#include "cloud/upload/resource_kind.h"

#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

constexpr SResourceKind kKinds[] = {
    {1, L"assets", false},
    {2, L"coursewares", false},
    {3, L"questions", true},
    {4, L"coursewareobjects", true},
};

}  // namespace

const SResourceKind* FindResourceKind(int32_t kind) {
  for (const SResourceKind& row : kKinds) {
    if (row.kind == kind) {
      return &row;
    }
  }
  return nullptr;
}

std::wstring ResourcePath(int32_t kind, const std::wstring& resourceId) {
  const SResourceKind* row = FindResourceKind(kind);
  if (row == nullptr) {
    return {};
  }
  return std::wstring(L"/v0.6/") + row->collection + L"/" + UrlEncodeComponent(WideToUtf8(resourceId));
}
