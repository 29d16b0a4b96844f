#include "ppt/pack/pack_plan.h"

namespace {

constexpr size_t kVRItems = 5;

void Why(std::wstring* skipped, const std::wstring& text) {
  if (skipped != nullptr) *skipped = text;
}

bool IsVideo(EPackKind kind) { return kind == EPackKind::MediaPlayerVideo || kind == EPackKind::PlayerVideo; }

}  // namespace

std::optional<SPackedResource> CPackPlan::Place(EPackKind kind, const std::wstring& link, int slideNumber,
                                                std::wstring* skipped) {
  if (link.empty()) return std::nullopt;
  switch (kind) {
    case EPackKind::MediaPlayerVideo:
    case EPackKind::PlayerVideo:
      if (IsSchemeAndHostOnly(link)) return std::nullopt;
      return PlaceFile(kind, link, link, slideNumber, skipped);
    case EPackKind::Flash:
      return PlaceFile(kind, link, link, slideNumber, skipped);
    case EPackKind::QuestionFolder:
      return PlaceQuestionFolder(link, skipped);
    case EPackKind::Question:
      return PlaceQuestion(link, skipped);
    case EPackKind::WebTool:
      return PlaceWebTool(link, skipped);
    case EPackKind::WordCard:
      return PlaceWordCard(link, slideNumber, skipped);
    case EPackKind::VR:
    case EPackKind::ThreeD: {
      const std::vector<std::wstring> items = MarkerItems(link);
      if (items.size() < (kind == EPackKind::VR ? kVRItems : 1)) return std::nullopt;
      std::optional<SPackedResource> placed = PlaceFile(kind, link, items[0], slideNumber, skipped);
      if (placed) {
        placed->items = items;
        placed->withPackage = kind == EPackKind::VR && !items[1].empty();
      }
      return placed;
    }
    case EPackKind::None:
      break;
  }
  return std::nullopt;
}

std::optional<SPackedResource> CPackPlan::PlaceFile(EPackKind kind, const std::wstring& link,
                                                    const std::wstring& file, int slideNumber,
                                                    std::wstring* skipped) {
  const std::optional<SPackPathParts> parts = SplitPackPath(file);
  if (!parts) return std::nullopt;
  if (!IsSingleComponent(parts->FileName())) {
    Why(skipped, L"no file name: " + file);
    return std::nullopt;
  }
  SPackedResource placed;
  placed.kind = kind;
  placed.link = IsVideo(kind) ? link : file;
  // Videos are found beside the presentation; VR and 3D texts are taken as written.
  placed.source = IsVideo(kind) ? ResolveAgainst(m_presentation, file) : file;
  const std::wstring folder = SlideEntryFolder(kind, slideNumber);
  placed.entry = folder + L"\\" + m_names.Claim(folder, parts->base, parts->extension);
  placed.plainEntry = folder + L"\\" + parts->FileName();
  return placed;
}

std::optional<SPackedResource> CPackPlan::PlaceQuestion(const std::wstring& address, std::wstring* skipped) {
  const std::wstring folderPart = QuestionFolderPart(address);
  if (folderPart.empty()) {
    Why(skipped, L"neither a question nor a tool: " + address);
    return std::nullopt;
  }
  const std::optional<SPackPathParts> parts = SplitPackPath(folderPart);
  if (!parts || IsSchemeAndHostOnly(folderPart)) return std::nullopt;
  const std::wstring name = LastComponent(folderPart);
  if (!IsSingleComponent(name)) {
    Why(skipped, L"no question folder name: " + address);
    return std::nullopt;
  }
  SPackedResource placed;
  placed.kind = EPackKind::Question;
  placed.link = address;
  placed.source = (parts->IsRooted() ? folderPart : m_presentation.DriveAndFolder() + folderPart) + L"\\";
  placed.folder = true;
  placed.entry = placed.plainEntry = QuestionEntry(name);
  return placed;
}

std::optional<SPackedResource> CPackPlan::PlaceQuestionFolder(const std::wstring& address, std::wstring* skipped) {
  const std::optional<SPackPathParts> parts = SplitPackPath(address);
  if (!parts || IsSchemeAndHostOnly(address)) return std::nullopt;
  const std::wstring name = LastComponent(address);
  if (!IsSingleComponent(name)) {
    Why(skipped, L"no question folder name: " + address);
    return std::nullopt;
  }
  SPackedResource placed;
  placed.kind = EPackKind::QuestionFolder;
  placed.link = address;
  // A web address resolves to a folder that does not exist here, which copies nothing.
  placed.source = ResolveAgainst(m_presentation, address) + L"\\";
  placed.folder = true;
  placed.entry = placed.plainEntry = QuestionEntry(name);
  return placed;
}

std::optional<SPackedResource> CPackPlan::PlaceWebTool(const std::wstring& address, std::wstring* skipped) {
  const std::optional<SPackPathParts> parts = SplitPackPath(address);
  if (!parts || IsSchemeAndHostOnly(address)) return std::nullopt;
  const std::wstring name = ToolFolderName(address);
  if (!IsSingleComponent(name)) {
    Why(skipped, L"no tool folder name: " + address);
    return std::nullopt;
  }
  SPackedResource placed;
  placed.kind = EPackKind::WebTool;
  placed.link = address;
  placed.source = parts->IsRooted() ? parts->DriveAndFolder() : m_presentation.DriveAndFolder() + parts->folder;
  placed.folder = true;
  placed.entry = placed.plainEntry = WebToolEntry(name);
  placed.items = {parts->FileName()};
  return placed;
}

std::optional<SPackedResource> CPackPlan::PlaceWordCard(const std::wstring& info, int slideNumber,
                                                        std::wstring* skipped) {
  SWordCardInfo card = ParseWordCardInfo(info);
  if (!card.hasIdentifier || !card.hasResourceRoot || card.resourceFolder.empty()) return std::nullopt;
  if (!IsSingleComponent(card.identifier)) {
    Why(skipped, L"no word card identifier: " + info);
    return std::nullopt;
  }
  SPackedResource placed;
  placed.kind = EPackKind::WordCard;
  placed.link = info;
  placed.source = card.resourceFolder;
  placed.folder = true;
  placed.entry = placed.plainEntry = WordCardEntry(slideNumber, card.identifier);
  placed.card = std::move(card);
  return placed;
}
