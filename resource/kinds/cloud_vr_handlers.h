// The four VR card kinds share one handler design: VR courses (27, inserted
// as a 3D course with command 1110), panorama pictures (21), panorama videos
// (22) and VR resources (12: a packed VR program or video, command 1111 with
// a descriptor "a|b|..."). They insert only what is in the cache: the insert
// button falls back to the download (the VR downloader) when the file is not
// there, the start button fetches or resumes it, the pause button pauses it;
// a cached file goes in at once in place of its placeholder. The preview
// button opens the preview window with the resource's summary pictures. What
// differs between the kinds is one row of a table.
//
// What a package names is outside input (package_folder.h); a descriptor's
// text fields never carry its separator; a placeholder that finds nothing
// to insert goes again with a notice.
#pragma once

#include <memory>

#include "core/stream/byte_stream.h"
#include "resource/handler/cloud_resource_handler.h"

struct SVRKind;

class CCloudVRHandler : public CCloudResourceHandler {
 public:
  static constexpr int kCoverSize = 480;

  explicit CCloudVRHandler(const SVRKind& kind);

  // Identifier, title, description, address, access level, the cover (while the cover flag is set), the
  // Android package, activity and version, the size, then a count of summary pictures and the pictures.
  void ReadFrom(CByteStream& stream) override;
  // Up to the Android activity.
  void WriteTo(CByteStream& stream) const override;
  void LoadThumbnail(const std::wstring& text) override;
  void InsertAt(DuiLib::TNotifyUI& request) override { InsertPlaceHolderAtCardSize(request); }
  void OnButton(DuiLib::TNotifyUI& request) override;
  bool OnPlaceHolderInserted(CByteStream& result) override;

  const std::wstring& LocalResource() const { return m_localResource; }
  const std::wstring& LocalCover() const { return m_localCover; }
  const CByteStream* Pictures() const { return m_pictures.get(); }
  const SVRKind& Kind() const { return m_kind; }

  // The insert of each kind: the cached file in place of the placeholder; false when nothing was posted
  // (the placeholder goes then).
  void InsertVRCourse(int slide, int placeholder);
  void InsertVRPanoramaImage(int slide, int placeholder);
  void InsertVRPanoramaVideo(int slide, int placeholder);
  // A panorama of the type with its cover, its descriptor naming the type and the mark ("1" picture, "2" video).
  void InsertPanorama(int slide, int placeholder, int type, const wchar_t* typeName, const wchar_t* mark,
                      const std::wstring& cover);
  void InsertVRResource(int slide, int placeholder);

 protected:
  void OnThumbnailLoaded(const CDownloadResult* thumbnail) override;

 private:
  bool IsCached();
  void StartOrResumeDownload();
  bool OnVRDownloaded(void* argument);
  void OpenPreview();
  void InsertFoundResource(const std::wstring& folder, int slide, int placeholder);
  std::wstring PanoramaCover();
  void Unpack(const std::wstring& file, std::function<void(bool unpacked)> then);

  const SVRKind& m_kind;
  std::wstring m_localResource;
  std::wstring m_cover;
  bool m_coverFlag = true;
  std::wstring m_localCover;
  std::wstring m_description;
  std::wstring m_androidPackage;
  std::wstring m_androidActivity;
  std::wstring m_appVersion;
  std::unique_ptr<CByteStream> m_pictures;
  int32_t m_size = 0;
};

class CCloudVRCourseHandler : public CCloudVRHandler {
 public:
  CCloudVRCourseHandler();
};
class CCloudVRPanoramaImageHandler : public CCloudVRHandler {
 public:
  CCloudVRPanoramaImageHandler();
};
class CCloudVRPanoramaVideoHandler : public CCloudVRHandler {
 public:
  CCloudVRPanoramaVideoHandler();
};
class CCloudVRResourceHandler : public CCloudVRHandler {
 public:
  CCloudVRResourceHandler();
};

// What differs between the VR kinds.
struct SVRKind {
  enum class ECut { kNothing, kCover, kPictures };
  const wchar_t* className;
  int cardKind;
  int moduleKind;    // the player module the buttons need, 0: none
  int downloadKind;  // what the VR downloader fetches it as
  ECut sizeCut;      // which addresses lose their "?size=" part
  bool previewsPictures;  // else the cover
  bool previewNeedsPictures;
  void (CCloudVRHandler::*insert)(int slide, int placeholder);
};
