// The group explorer's full-page layouts: each selects its page of the
// sliding page layout, sets the panel's width, title and category, and
// builds its pane inside its container on first use.
#pragma once

enum class EExplorerLayout {
  kLogin,
  kSelectSchool,
  kRegister,
  kSearch,
  kUpload,
  kChangePassword,
  kGetBackPwd,
  kCloud3D,
  kCloudAssets,
  kSchoolAssets,
  kKobbinAssets,
  kCloudCourse,
  kCloudVR,
  kVRInterior,
};

struct SExplorerLayout {
  EExplorerLayout layout;
  int page;
  int width;
  int title;     // language id; 0 leaves the title, -1 empties it
  int category;  // the panel's category code while the layout shows
  const wchar_t* skin;
  const wchar_t* paneName;
  const wchar_t* container;
  bool acceptsDrops;
  bool clearsSearchButtons;
  bool refreshesListBar;
};

const SExplorerLayout& ExplorerLayoutOf(EExplorerLayout layout);
