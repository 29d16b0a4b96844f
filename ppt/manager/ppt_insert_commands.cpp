// The rows of the insert table. A resource command whose placeholder slide is
// 0 inserts on the slide it names; otherwise it replaces that placeholder.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "app/browser/cef_param.h"
#include "app/tools/local_player_url_builder.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "ppt/manager/ppt_command_table.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int kResultStreamSize = 256;
constexpr int kPreparingNotice = 123042;
const wchar_t kPlaceholderText[] = L"正在下载,请稍候...";
const wchar_t kDuplicateQuestion[] = L"相同习题不能重复插入!";
const wchar_t kThumbnailName[] = L"main.xml.jpg";

// The arguments every picture-like command carries: a path, a rectangle in
// pixels, the slide index and the placeholder pair.
struct SPlacedResource {
  std::wstring path;
  int x, y, width, height, slideIndex;
};

SPlacedResource ReadPlaced(SCommandContext& c) {
  SPlacedResource r;
  r.path = c.command.ReadWString();
  r.x = c.command.ReadInt();
  r.y = c.command.ReadInt();
  r.width = c.command.ReadInt();
  r.height = c.command.ReadInt();
  r.slideIndex = c.command.ReadInt();
  return r;
}

void ReadPlaceholderPair(SCommandContext& c) {
  c.slideId = c.command.ReadInt();
  c.shapeId = c.command.ReadInt();
}

int Published(SCommandContext& c, int result) {
  c.event.WriteInt(result);
  return result;
}

void DeleteQuietly(const std::wstring& path) {
  std::error_code ignored;
  std::filesystem::remove(ToFsPath(path), ignored);
}

// The package folder (of its main.xml) that a player address or a path names.
std::wstring PackageFolder(const std::wstring& address) {
  return CLocalPlayerUrlBuilder::GetInstance()->GetMainXmlDir(address);
}

int RemovePlaceholder(SCommandContext& c) {
  ReadPlaceholderPair(c);
  c.manager.RemovePendingPlaceholder(&c.controller, c.slideId, c.shapeId);
  c.event.WriteInt(0);
  return 1;
}

int InsertPlaceholder(SCommandContext& c) {
  SPlacedResource r = ReadPlaced(c);
  c.command.ReadPointer();  // the holder rides beside the command
  const std::wstring picture = c.neighbours.RenderPlaceholderPicture(r.path, kPlaceholderText, r.width, r.height);
  int slideId = 0, shapeId = 0;
  HWND window = nullptr;
  const int result = c.controller.InsertPlaceHolder(picture.c_str(), &slideId, &shapeId, &window, r.x, r.y, r.width,
                                                    r.height, r.slideIndex) ? 1 : 0;
  if (result != 0) c.manager.AddPendingPlaceholder(slideId, shapeId);
  CByteStream answer(kResultStreamSize);
  for (int value : {result, slideId, shapeId, r.x, r.y}) answer.WriteInt(value);
  c.completeHolder(answer);
  return Published(c, result);
}

int InsertPresentationSlides(SCommandContext& c) {
  const std::wstring path = c.command.ReadWString();
  const int fromSlide = c.command.ReadInt(), toSlide = c.command.ReadInt(), position = c.command.ReadInt();
  ReadPlaceholderPair(c);
  c.command.ReadPointer();  // the holder rides beside the command
  std::wstring message;
  const int result =
      c.slideId == 0
          ? c.manager.InsertPPT(c.controller, path.c_str(), fromSlide, toSlide, position, message)
          : c.manager.InsertPPTAtPlaceholder(c.controller, path.c_str(), fromSlide, toSlide, c.slideId, c.shapeId,
                                             message);
  CByteStream answer(kResultStreamSize);
  answer.WriteInt(result);
  answer.WriteWString(message);
  c.completeHolder(answer);
  return Published(c, result);
}

int InsertPicture(SCommandContext& c) {
  SPlacedResource r = ReadPlaced(c);
  ReadPlaceholderPair(c);
  if (c.slideId == 0) {
    int slideId = 0, shapeId = 0;
    return Published(c, c.controller.InsertPicture(r.path.c_str(), &slideId, &shapeId, r.x, r.y, r.width, r.height,
                                                   r.slideIndex, 0));
  }
  return Published(c, c.controller.ReplacePlaceHolderWithPicture(r.path.c_str(), c.slideId, c.shapeId, r.x, r.y,
                                                                 r.width, r.height));
}

using MediaInsert = int (CPPTController::*)(const wchar_t*, int, int, int, int, int);
using MediaReplace = int (CPPTController::*)(const wchar_t*, int, int, int, int, int, int);

int InsertMedia(SCommandContext& c, MediaInsert insert, MediaReplace replace) {
  SPlacedResource r = ReadPlaced(c);
  ReadPlaceholderPair(c);
  if (c.slideId == 0) {
    return Published(c, (c.controller.*insert)(r.path.c_str(), r.x, r.y, r.width, r.height, r.slideIndex));
  }
  return Published(c, (c.controller.*replace)(r.path.c_str(), c.slideId, c.shapeId, r.x, r.y, r.width, r.height));
}

int InsertVideo(SCommandContext& c) {
  return InsertMedia(c, &CPPTController::InsertVideo, &CPPTController::ReplacePlaceHolderWithVideo);
}

int InsertAudio(SCommandContext& c) {
  return InsertMedia(c, &CPPTController::InsertAudio, &CPPTController::ReplacePlaceHolderWithAudio);
}

int InsertFlash(SCommandContext& c) {
  const std::wstring swf = c.command.ReadWString(), text2 = c.command.ReadWString();
  const std::wstring text3 = c.command.ReadWString(), text4 = c.command.ReadWString();
  const int slideIndex = c.command.ReadInt();
  ReadPlaceholderPair(c);
  if (c.slideId == 0) {
    return Published(c, c.controller.InsertFlash(swf.c_str(), text2.c_str(), text3.c_str(), text4.c_str(),
                                                 slideIndex) ? 1 : 0);
  }
  return Published(c, c.controller.ReplacePlaceHolderWithFlash(swf.c_str(), text2.c_str(), text3.c_str(), c.slideId,
                                                               c.shapeId, text4.c_str()));
}

int AddSlide(SCommandContext& c) { return Published(c, c.controller.AddSlide()); }

int Insert3DResource(SCommandContext& c) {
  const std::wstring text = c.command.ReadWString(), picture = c.command.ReadWString();
  ReadPlaceholderPair(c);
  const wchar_t* tag = c.command.ReadInt() == 1 ? L"[3DCW]" : L"[3D]";
  if (c.slideId == 0) return Published(c, c.controller.Insert3DResource(text.c_str(), picture.c_str(), 0, tag) ? 1 : 0);
  return Published(c, c.controller.ReplacePlaceHolderWith3DResource(text.c_str(), picture.c_str(), c.slideId,
                                                                    c.shapeId, tag));
}

int InsertVRResource(SCommandContext& c) {
  const int mode = c.command.ReadInt();
  const std::wstring text1 = c.command.ReadWString(), text = c.command.ReadWString();
  const std::wstring picture = c.command.ReadWString();
  ReadPlaceholderPair(c);
  const bool image = mode == 0 || mode == 3;
  const bool video = mode == 1 || mode == 4;
  int result = 0;
  if ((image || video) && c.slideId == 0) {
    auto insert = image ? &CPPTController::InsertVRPanoramaImage : &CPPTController::InsertVRPanoramaVideo;
    result = (c.controller.*insert)(text1.c_str(), text.c_str(), picture.c_str(), 0, L"[VR]") ? 1 : 0;
  } else if (image || video) {
    auto replace = image ? &CPPTController::ReplacePlaceHolderWithVRPanoramaImage
                         : &CPPTController::ReplacePlaceHolderWithVRPanoramaVideo;
    result = (c.controller.*replace)(text1.c_str(), text.c_str(), picture.c_str(), c.slideId, c.shapeId, L"[VR]");
  }
  c.event.WriteInt(result);
  c.event.WriteWString(text1);
  c.event.WriteInt(result != 0 ? c.controller.GetCurrentSlideIndex() : 0);
  return result;
}

int PublishUpdatedFolder(SCommandContext& c, const std::wstring& folder) {
  c.neighbours.SyncLocalQuestions(folder);
  c.event.WriteInt(1);
  c.event.WriteWString(folder);
  c.event.WriteInt(0);
  c.event.WriteInt(0);
  return 1;
}

int UpdateCef(SCommandContext& c) {
  const std::wstring url = c.command.ReadWString(), match = c.command.ReadWString();
  const int tools = CLocalPlayerUrlBuilder::GetInstance()->UrlHasToolsFlag(url) ? 1 : 0;
  const std::wstring folder = PackageFolder(url);
  DeleteQuietly(JoinPath(folder, kThumbnailName));
  c.controller.UpdateCef(folder.c_str(), match.c_str(), tools);
  return PublishUpdatedFolder(c, folder);
}

int UpdateCefEx(SCommandContext& c) {
  const std::wstring url = c.command.ReadWString(), oldUrl = c.command.ReadWString();
  const CLocalPlayerUrlBuilder* builder = CLocalPlayerUrlBuilder::GetInstance();
  const int tools = builder->UrlHasToolsFlag(url) ? 1 : 0;
  const std::wstring folder = PackageFolder(url);
  DeleteQuietly(JoinPath(folder, kThumbnailName));
  const std::wstring playerUrl = builder->BuildLocalPlayerUrl(folder, false, false, L"");
  c.controller.UpdateCef(playerUrl.c_str(), folder.c_str(), oldUrl.c_str(), tools);
  return PublishUpdatedFolder(c, folder);
}

int InsertWordCard(SCommandContext& c) {
  const std::wstring word = c.command.ReadWString(), info = c.command.ReadWString();
  int shapeIn = c.command.ReadInt();
  ReadPlaceholderPair(c);
  if (c.slideId == 0) {
    int slideId = 0;
    return Published(c, c.controller.InsertWordCard(word.c_str(), info.c_str(), &slideId, &shapeIn, 0));
  }
  return Published(c, c.controller.ReplacePlaceHolderWithWordCard(word.c_str(), info.c_str(), c.slideId, c.shapeId));
}

int SetBackgroundPicture(SCommandContext& c) {
  const std::wstring picture = c.command.ReadWString();
  ReadPlaceholderPair(c);
  const int all = c.command.ReadInt();
  if (c.slideId == 0) return Published(c, c.controller.InsertBackground(picture.c_str(), all));
  return Published(c, c.controller.ReplacePlaceHolderWithBackground(picture.c_str(), c.slideId, c.shapeId, all));
}

int InsertEBook(SCommandContext& c) {
  // The command owns its pages, whatever the insert makes of them.
  std::unique_ptr<CByteStream> pages(static_cast<CByteStream*>(c.command.ReadPointer()));
  const int slideIndex = c.command.ReadInt();
  ReadPlaceholderPair(c);
  int slideId = c.slideId, shapeId = c.shapeId;
  if (c.slideId == 0) return Published(c, c.controller.InsertEBook(pages.get(), &slideId, &shapeId, slideIndex));
  return Published(c, c.controller.ReplacePlaceHolderWithEBook(pages.get(), &slideId, &shapeId));
}

int InsertLab(SCommandContext& c) {
  const std::wstring picture = c.command.ReadWString(), text = c.command.ReadWString();
  const int slideIndex = c.command.ReadInt();
  ReadPlaceholderPair(c);
  if (c.slideId == 0) return Published(c, c.controller.InsertLab(picture.c_str(), text.c_str(), slideIndex, L"[LAB]"));
  return Published(c, c.controller.ReplacePlaceHolderWithLab(picture.c_str(), text.c_str(), c.slideId, c.shapeId,
                                                             L"[LAB]"));
}

void PublishQuestion(SCommandContext& c, int result, const std::wstring& path, const CCefParam& param) {
  c.event.WriteInt(result);
  c.event.WriteWString(path);
  c.event.WriteInt(param.isTools ? 1 : 0);
  c.event.WriteInt(param.isEditable ? 1 : 0);
}

bool AlreadyOnPresentation(SCommandContext& c, const std::wstring& folder) {
  std::vector<std::pair<int, std::wstring>> controls;
  c.controller.GetWebControlUrls(&controls);
  return std::any_of(controls.begin(), controls.end(),
                     [&](const auto& control) { return control.second.find(folder) != std::wstring::npos; });
}

void SendStream(int32_t id, const std::vector<std::wstring>& texts, const int* leadingInt) {
  CByteStream stream(kResultStreamSize);
  if (leadingInt != nullptr) stream.WriteInt(*leadingInt);
  for (const std::wstring& text : texts) stream.WriteWString(text);
  BroadcastStreamEvent(&stream, id);
}

int InsertQuestion(SCommandContext& c) {
  const std::wstring json = c.command.ReadWString();
  c.command.ReadPointer();  // the holder rides beside the command
  CCefParam param;
  param.FromJson(json);  // text that does not parse leaves the path empty
  if (param.cefPath.empty()) {
    // Inserting a page from nothing would leave an empty control on the slide.
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTInsertFunc question refused: %s", json.c_str());
    PublishQuestion(c, 0, L"", param);
    return 0;
  }
  c.slideId = param.slideId;
  c.shapeId = param.placeholderId;
  const CLocalPlayerUrlBuilder* builder = CLocalPlayerUrlBuilder::GetInstance();
  const std::wstring folder = PackageFolder(param.cefPath);
  const std::wstring oldFolder = PackageFolder(param.cefOldPath);
  const std::wstring playerUrl = builder->BuildLocalPlayerUrl(folder, param.isTools, param.isEditable, param.toolType);
  if (param.isKobbin && AlreadyOnPresentation(c, folder)) {
    PublishQuestion(c, -1, folder, param);
    c.manager.RemovePendingPlaceholder(&c.controller, param.slideId, param.placeholderId);
    c.neighbours.ShowToast(kDuplicateQuestion, false, 3000);
    return 1;
  }
  ShowLanguageToast(kPreparingNotice, true, 3000);
  const std::wstring thumbnail = JoinPath(folder, kThumbnailName);
  DeleteQuietly(thumbnail);
  const int result = c.slideId == 0
      ? c.controller.InsertCef(playerUrl.c_str(), folder.c_str(), -1, -1, -1, -1, 0, param.isTools)
      : c.controller.ReplacePlaceHolderWithCef(playerUrl.c_str(), folder.c_str(), c.slideId, c.shapeId, -1, -1, -1,
                                               -1, param.isTools);
  if (!oldFolder.empty()) {
    const std::wstring oldThumbnail = JoinPath(oldFolder, kThumbnailName);
    CopyFileTo(oldThumbnail, thumbnail, false);
    std::wstring identifier, type;
    c.neighbours.ReadQuestionMetadata(JoinPath(oldFolder, L"metadata.json"), identifier, type);
    SendStream(event_id::kQuestionInsertStream, {identifier, oldThumbnail}, nullptr);
  }
  if (param.isLocal) {
    const auto [value, text] = c.neighbours.CoursePlayerState();
    SendStream(event_id::kListBarStream, {text, PackageFolder(param.cefPath)}, &value);
  }
  if (param.isUpdate) c.neighbours.SyncLocalQuestions(folder);
  CByteStream answer(kResultStreamSize);
  answer.WriteInt(result);
  c.completeHolder(answer);
  PublishQuestion(c, result, JoinPath(param.cefPath, kThumbnailName), param);
  return result;
}

int InsertVRCase(SCommandContext& c) {
  std::wstring texts[5];
  for (std::wstring& text : texts) text = c.command.ReadWString();
  const int slideIndex = c.command.ReadInt();
  ReadPlaceholderPair(c);
  if (c.slideId == 0) {
    return Published(c, c.controller.InsertVRCase(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                                                  texts[3].c_str(), texts[4].c_str(), slideIndex));
  }
  return Published(c, c.controller.ReplacePlaceHolderWithVRCase(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                                                                texts[3].c_str(), texts[4].c_str(), c.slideId,
                                                                c.shapeId));
}

int InsertWebTool(SCommandContext& c) {
  ShowLanguageToast(kPreparingNotice, true, 500);
  std::wstring url = c.command.ReadWString();
  const size_t slash = url.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? url : url.substr(0, slash);
  const std::wstring separator = slash == std::wstring::npos ? L"\\" : url.substr(slash, 1);
  const std::wstring thumbnail = folder + separator + L"thumb.jpg";
  url += L"?frm=selftool";
  return Published(c, c.controller.InsertWebTool(url.c_str(), thumbnail.c_str(), -1, -1, -1, -1, 0));
}

constexpr SCommandRow kInsertRows[] = {
    {1099, RemovePlaceholder},  {1100, InsertPlaceholder}, {1101, InsertPicture},     {1102, InsertVideo},
    {1103, InsertAudio},        {1104, InsertFlash},       {1105, InsertPresentationSlides}, {1107, AddSlide},          {1110, Insert3DResource},
    {1111, InsertVRResource},   {1112, UpdateCef},         {1117, InsertWordCard},    {1118, SetBackgroundPicture},
    {1119, InsertEBook},        {1120, InsertLab},         {1121, InsertQuestion},    {1122, UpdateCefEx},
    {1123, InsertVRCase},       {1124, InsertWebTool},
};

}  // namespace

const SCommandRow* FindInsertRow(int code) {
  return FindRow(kInsertRows, code);
}
