// What a category row of the list bar counts for its kind: the query of the
// kind's total (the platform's count form, no chapter), the query of its
// count under a chapter, and the key its total is cached under. Kind 13
// (assets) is the sum of the image, video, audio and Flash kinds; kinds
// without an entry count nothing.
#pragma once

#include <string>
#include <vector>

#include "app/settings/setting_keys.h"

inline constexpr int kAssetsKind = 13;
inline constexpr int k3DKind = 10;

struct SCategoryCount {
  int kind;
  std::wstring (*total)();
  // Null: the kind has no count under a chapter (templates take no chapter).
  std::wstring (*chapter)(const std::wstring& chapter);
  const SSettingKey* cacheKey;
};

// Null for a kind that counts nothing (kind 13 has an entry without queries).
const SCategoryCount* FindCategoryCount(int kind);
// The kinds whose counts make up the assets sum, in the order they are asked.
const std::vector<int>& AssetKinds();
