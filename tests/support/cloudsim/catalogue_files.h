// The files behind the catalogue's pictures, audio, videos and animations:
// real bytes of their format (pictures are PNGs of known pixel sizes), made
// from the resource's identifier so that a list answer can name their MD5
// before anything is served, and served below "/files/" by the resource
// lists module.
#pragma once

#include <string>

namespace orva::test::cloudsim {

struct SCatalogueFile {
  std::string name;   // "<identifier><extension>", or empty for a kind served elsewhere
  std::string bytes;
};

// The file of a resource of that list kind ("image", "audio", "video", "flash")
// and MIME format; `index` picks among the picture sizes.
SCatalogueFile CatalogueFile(const std::string& kind, const std::string& identifier, const std::string& format,
                             int index);
// The poster picture of a video or an animation.
SCatalogueFile PosterFile(const std::string& identifier);
// A background's two pictures: the default one (4:3) and the one for 16:9 slides.
struct SBackgroundFiles {
  SCatalogueFile standard;
  SCatalogueFile wide;
};
SBackgroundFiles BackgroundFiles(const std::string& identifier);
// A PNG of that size, of one grey.
std::string GreyPng(int width, int height);

// The pixel sizes the catalogue's pictures come in, in catalogue order.
struct SPictureSize {
  int width;
  int height;
};
inline constexpr SPictureSize kCataloguePictureSizes[] = {{640, 400}, {480, 360}, {800, 450}};
inline constexpr SPictureSize kPosterSize{160, 90};
inline constexpr SPictureSize kStandardBackgroundSize{1024, 768};
inline constexpr SPictureSize kWideBackgroundSize{1200, 675};

}  // namespace orva::test::cloudsim
