// The one table of the platform's resource kinds: the collection that takes a
// kind's upload address, its metadata document and its later edits, and
// whether its upload address renews the resource. Presentations are
// coursewares (2), every other file an asset (1).
#pragma once

#include <cstdint>
#include <string>

struct SResourceKind {
  int32_t kind;
  const wchar_t* collection;
  bool renew;
};

inline constexpr int32_t kAssetKind = 1;
inline constexpr int32_t kCoursewareKind = 2;

// Null for a kind the platform does not know.
const SResourceKind* FindResourceKind(int32_t kind);
// "/v0.6/<collection>/<id>", the id percent-encoded as one segment; empty for an unknown kind.
std::wstring ResourcePath(int32_t kind, const std::wstring& resourceId);
