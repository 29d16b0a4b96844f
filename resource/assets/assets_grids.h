// The side panel's asset grids, one row of settings each: which list kind a
// grid shows decides its columns, card size, how its cards' kinds are read,
// and its empty state.
#pragma once

#include "resource/assets/assets_layout.h"

enum class EAssetsGrid {
  kCloud3DResource,
  kCloudCourse,
  kCloudEBook,
  kCloudVRCourse,
  kCloudVRResource,
  kLocalVRCourse,
  kLocalVRResource,
  kAll,
  kFlash,
  kImage,
  kVideo,
  kVolume,
};

const SAssetsGridSettings& AssetsGridSettings(EAssetsGrid grid);
// A new grid of that row; its page adds it to its content.
CAssetsLayout* CreateAssetsLayout(EAssetsGrid grid);
