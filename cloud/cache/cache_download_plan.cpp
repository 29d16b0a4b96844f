/*
 * Turns a cache request into a download plan, or into none when the request does not fit its kind.
 * PlanCacheDownload picks a builder by kind, which works out the server address and the local name
 * components. All builders but Font end in Make, which refuses an empty address or a rejected
 * component. An empty string is therefore how the address functions signal failure, and builders
 * may pass it on unchecked. Flags, session, host and folders are filled in only after Make has
 * succeeded.
 */
#include "cloud/cache/cache_download_plan.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <map>

#include "cloud/cache/cache_location.h"
#include "core/text/program_paths.h"

namespace {

// Any other size is refused. In Image, 0 means that no size parameter is added to the address.
constexpr std::array kImageSizes = {0, 80, 120, 160, 240, 320, 480, 640, 960, 1200};

using Plan = std::optional<SCachePlan>;

std::wstring Dotted(const SFileName& file) { return file.ext.empty() ? file.name : file.name + L"." + file.ext; }

// BuildDownloadUrlByPath returns an empty address for a location without the marker, so a bare
// path gets it put in front.
std::wstring WithRefPath(const std::wstring& location) {
  return location.find(kRefPathMarker) == std::wstring::npos ? kRefPathMarker + location : location;
}

// The plan, or none when the address is missing or a name is refused.
Plan Make(std::wstring address, const std::wstring& folder, const std::vector<std::wstring>& components) {
  auto local = CacheRelativePath(folder, components);
  if (address.empty() || !local) {
    return std::nullopt;
  }
  SCachePlan plan;
  plan.address = std::move(address);
  plan.localPath = std::move(*local);
  return plan;
}

// The file keeps the name of the location's last segment. A location without the marker yields an
// empty address and so no plan.
Plan ByPath(const std::wstring& folder, const std::wstring& location) {
  return Make(BuildDownloadUrlByPath(location, 0), folder, {Dotted(SplitFileName(location))});
}

bool IsImageSize(int size) { return std::find(kImageSizes.begin(), kImageSizes.end(), size) != kImageSizes.end(); }

Plan Image(const SCacheRequest& request, bool registerIdentifier) {
  if (!IsImageSize(request.number)) {
    return std::nullopt;
  }
  // Each marker is cut at its last occurrence, the size first: "a.png?v=3?size=240" becomes
  // "a.png?v=3" and then "a.png".
  const std::wstring location = [&] {
    std::wstring cut = request.location;
    for (const wchar_t* marker : {L"?size=", L"?v="}) {
      const size_t at = cut.rfind(marker);
      cut = at == std::wstring::npos ? cut : cut.substr(0, at);
    }
    return cut;
  }();
  const SFileName file = SplitFileName(location);
  const std::wstring size = std::to_wstring(request.number);
  // Name "cat", identifier "g1" and size 240 give "cat_g1_240.png", so the sizes of one image do
  // not overwrite each other.
  Plan plan = Make(BuildDownloadUrlByPath(location, request.number), L"Image",
                   {Dotted({file.name + L"_" + request.identifier + L"_" + size, file.ext})});
  if (plan) {
    // Only the image without a size may continue an earlier attempt; a sized one starts from the
    // beginning.
    plan->readResume = request.number == 0;
    plan->registerIdentifier = registerIdentifier;
  }
  return plan;
}

Plan ImageBySize(const SCacheRequest& request) {
  if (!IsImageSize(request.number)) {
    return std::nullopt;
  }
  // The location is already the finished address here, so the number shapes only the file name:
  // ".../cat.jpg" with 120 is stored as "cat_120.png".
  Plan plan = Make(request.location, L"Image",
                   {SplitFileName(request.location).name + L"_" + std::to_wstring(request.number) + L".png"});
  if (plan) {
    plan->readResume = request.number == 0;
  }
  return plan;
}

// The owner in front of the file name keeps equally named icons of different owners apart. The
// number is not checked against the image sizes; it only decides whether resuming is allowed.
Plan HeadIcon(const SCacheRequest& request, const SCacheContext& context) {
  const SFileName file = SplitFileName(request.location);
  Plan plan = Make(ReduceCdnLocation(request.location, context.cdnHost), L"HeadIcon",
                   {Dotted({request.owner + L"_" + file.name, file.ext})});
  if (plan) {
    plan->readResume = request.number == 0;
  }
  return plan;
}

// An archive's address is the content service's download endpoint, whose
// last segment ("download") names no file: every archive would share it, so
// a name without an extension gives way to the resource's identifier.
Plan Question(const SCacheRequest& request, const SCacheContext& context) {
  SFileName file = SplitFileName(request.location);
  // A location ending in "/download?x=1" with identifier "g7" is stored as "g7", while one ending
  // in "/q.zip" keeps "q.zip".
  if (file.ext.empty() && !request.identifier.empty()) file.name = request.identifier;
  Plan plan = Make(ReduceCdnLocation(request.location, context.cdnHost), L"Question", {Dotted(file)});
  if (plan) {
    plan->registerIdentifier = true;
  }
  return plan;
}

// A plan whose file lies in a folder of its own below the kind's folder.
Plan InFolder(std::wstring address, const std::wstring& kind, const std::vector<std::wstring>& folders,
              const std::wstring& file) {
  std::vector<std::wstring> components = folders;
  components.push_back(file);
  Plan plan = Make(std::move(address), kind, components);
  if (plan) {
    std::vector<std::wstring> made;
    for (const std::wstring& folder : folders) {
      // Parents come before children so the folders can be made in list order: "g1.pkg" and
      // "resources" give the path of "g1.pkg" and then that of "resources" inside it. The
      // unchecked dereference holds because Make has already accepted the same folder as a
      // component.
      made.push_back(made.empty() ? *CacheRelativePath(kind, {folder}) : JoinPath(made.back(), folder));
    }
    plan->folders = std::move(made);
  }
  return plan;
}

// The location is a list of pieces joined by "&". Only the piece with the ref path becomes the
// address; the session travels separately in the plan. Without such a piece the path is empty and
// the request is refused.
Plan VRResource(const SCacheRequest& request) {
  const SLocationQuery query = ParseLocationQuery(request.location);
  Plan plan = ByPath(L"VRResource", query.refPath);
  if (plan) {
    plan->session = query.session;
  }
  return plan;
}

Plan EBook(const SCacheRequest& request, const SCacheContext& context) {
  // The address is built from the reduced location, but the file name comes from the full one.
  const std::wstring reduced = ReduceCdnLocation(request.location, context.cdnHost);
  const SFileName file = SplitFileName(request.location);
  switch (request.number) {
    // This number uses the reduced location directly as its address, while 19 and 20 go through
    // the download endpoint.
    case 17: {
      Plan plan = Make(reduced, L"EBook", {Dotted(file)});
      if (plan) {
        plan->registerIdentifier = true;
      }
      return plan;
    }
    case 19:
      return Make(BuildDownloadUrlByPath(WithRefPath(reduced), 0), L"EBook",
                  {Dotted({request.identifier + L"_" + file.name, file.ext})});
    case 20:
      // The size goes into both address and name, so size 480 of "p1.png" becomes "p1_480.png" in
      // the resources folder of the book's package folder. With size 0 the address has no size
      // parameter but the name still ends in "_0".
      return InFolder(BuildDownloadUrlByPath(WithRefPath(reduced), request.size), L"EBook",
                      {request.identifier + L".pkg", L"resources"},
                      Dotted({file.name + L"_" + std::to_wstring(request.size), file.ext}));
    default:
      return std::nullopt;
  }
}

Plan CourseThumbnails(const SCacheRequest& request) {
  const SFileName file = SplitFileName(request.location);
  const std::wstring address = BuildDownloadUrlByPath(request.location, 0);
  switch (request.number) {
    case 1:
    case 3: {
      const wchar_t* size = request.number == 1 ? L"240" : L"1200";
      // An empty address must stay empty: with the size appended it would no longer look missing,
      // and Make would accept it.
      return InFolder(address.empty() ? address : address + L"&size=" + size, L"Course",
                      {request.identifier, L"Thumbnails"}, Dotted({file.name + L"_" + size, file.ext}));
    }
    // The file itself, without a size, lies directly in the course's folder and not under
    // Thumbnails.
    case 2:
      return InFolder(address, L"Course", {request.identifier}, Dotted(file));
    default:
      return std::nullopt;
  }
}

Plan Course(const SCacheRequest& request) {
  if (request.number != 2 || request.location.empty()) {
    return std::nullopt;
  }
  // For this kind the identifier is the file name, and the location is the dentry id, which also
  // names the folder.
  const std::wstring& fileName = request.identifier;
  const size_t dot = fileName.rfind(L'.');
  // The last dot splits, so "a.b.odp" gives "a.b" and "odp". Without a dot, substr with npos keeps
  // the whole name and "pptx" is added.
  const SFileName file{fileName.substr(0, dot), dot == std::wstring::npos ? L"pptx" : fileName.substr(dot + 1)};
  return InFolder(BuildDownloadUrlByDentryId(request.location), L"Course", {request.location}, Dotted(file));
}

Plan Font(const SCacheRequest& request, const SCacheContext& context) {
  // Fonts lie outside the cache directory, so Make cannot build their path and the name is checked
  // here directly.
  const auto name = CacheComponent(Dotted(SplitFileName(request.location)));
  if (request.location.empty() || !name || context.fontFolder.empty()) {
    return std::nullopt;
  }
  SCachePlan plan;
  plan.address = request.location;
  plan.localPath = JoinPath(context.fontFolder, *name);
  plan.folders = {context.fontFolder};
  return plan;
}

// A courseware keeps its own kind of presentation, or the office reads an Open XML deck under a ".ppt" name
// and keeps saving it so; an address without one gets the older format's name.
bool IsPresentationExtension(std::wstring ext) {
  // The extension comes with its dot, so ".PPTX" becomes ".pptx" and matches.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](wchar_t c) { return std::towlower(c); });
  return ext == L".ppt" || ext == L".pptx" || ext == L".odp";
}

Plan FromUrl(const SCacheRequest& request) {
  static const std::map<int, const wchar_t*> kFolders = {
      {1, L"Course"}, {2, L"Video"}, {3, L"Image"}, {4, L"Flash"}, {5, L"Volume"}, {8, L"Image"}, {35, L"WebTool"}};
  const auto folder = kFolders.find(request.number);
  const std::wstring& address = request.location;
  const std::wstring scheme = L"http://";
  // rfind at position 0 is a prefix test. Any other scheme leaves pathAt at npos, and the address
  // is refused below.
  const size_t pathAt = address.rfind(scheme, 0) == 0 ? address.find(L'/', scheme.size()) : std::wstring::npos;
  const size_t dot = address.rfind(L'.');
  // The host must have 1 to 258 characters and the path, query included, at most 1022.
  if (folder == kFolders.end() || pathAt == std::wstring::npos || pathAt == scheme.size() ||
      pathAt - scheme.size() > 258 || address.size() - pathAt > 1022 || dot == std::wstring::npos ||
      dot < pathAt) {  // a dot of the host is no extension
    return std::nullopt;
  }
  const std::wstring own = address.substr(dot, address.find(L'?', dot) - dot);
  const std::wstring ext = request.number == 1 && !IsPresentationExtension(own) ? L".ppt" : own;
  Plan plan = Make(address.substr(pathAt), folder->second, {request.identifier + ext});
  if (plan) {
    plan->host = address.substr(scheme.size(), pathAt - scheme.size());
  }
  return plan;
}

}  // namespace

std::optional<SCachePlan> PlanCacheDownload(ECacheKind kind, const SCacheRequest& request,
                                            const SCacheContext& context) {
  // There is no default, so a compiler can warn about a kind without a case; a value outside the
  // enum reaches the nullopt at the end.
  switch (kind) {
    case ECacheKind::kVideo:
      return ByPath(L"Video", request.location);
    case ECacheKind::kVolume:
      return ByPath(L"Volume", request.location);
    case ECacheKind::kFlash:
      return ByPath(L"Flash", request.location);
    case ECacheKind::kImage:
      return Image(request, false);
    case ECacheKind::kImageEx:
      return Image(request, true);
    case ECacheKind::kImageBySize:
      return ImageBySize(request);
    case ECacheKind::kHeadIcon:
      return HeadIcon(request, context);
    case ECacheKind::kQuestion:
      return Question(request, context);
    case ECacheKind::kZvpCourse:
      return InFolder(BuildDownloadUrlByPath(request.location, 0), L"ZvpCourse", {request.identifier},
                      Dotted(SplitFileName(request.location)));
    case ECacheKind::k3DResource:
      // A bare path is accepted here, while the video, volume and flash kinds refuse a location
      // without the marker.
      return ByPath(L"3DResource", WithRefPath(request.location));
    case ECacheKind::kVRResource:
      return VRResource(request);
    case ECacheKind::kEBook:
      return EBook(request, context);
    case ECacheKind::kCourseThumbnails:
      return CourseThumbnails(request);
    case ECacheKind::kCourse:
      return Course(request);
    case ECacheKind::kFont:
      return Font(request, context);
    case ECacheKind::kFromUrl:
      return FromUrl(request);
  }
  return std::nullopt;
}
