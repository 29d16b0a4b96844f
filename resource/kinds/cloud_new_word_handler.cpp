#include "resource/kinds/cloud_new_word_handler.h"

#include "app/controls/main_window.h"
#include "app/services/document_stamp.h"
#include "app/services/resource_neighbours.h"
#include "app/services/routing_services.h"
#include "cloud/model/new_word_model.h"
#include "cloud/model/word_card.h"
#include "core/hash/md5.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/dui/container_ui.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/style_item_ui.h"
#include "resource/download/question_downloader.h"
#include "resource/kinds/cloud_subject_tool_handlers.h"
#include "resource/kinds/kind_inserts.h"
#include "resource/kinds/preview_cards.h"

namespace {

constexpr int kInsertButton = 1;
constexpr int kPreviewButton = 2;
constexpr int kClassButton = 12;
constexpr int kPreviewCardButton = 13;

}  // namespace

CNewWordModel* CCloudNewWordHandler::WordOf(const ModelHandle<IModel>& held) {
  return dynamic_cast<CNewWordModel*>(held.Get());
}

void CCloudNewWordHandler::BuildKey() {
  m_key = m_className;
  const ModelHandle<IModel> held = m_model;
  if (const CNewWordModel* word = WordOf(held)) m_key += word->identifier + word->phonetic;
}

std::optional<std::wstring> CCloudNewWordHandler::BuildWordCardEvent(const std::wstring& folder) const {
  const ModelHandle<IModel> held = m_model;
  const CNewWordModel* word = WordOf(held);
  if (word == nullptr) return std::nullopt;
  return BuildWordCardEventText(*word, folder);
}

std::string CCloudNewWordHandler::BuildWordCardJson(const std::wstring& folder, const std::wstring& scene) const {
  const ModelHandle<IModel> held = m_model;
  const CNewWordModel* word = WordOf(held);
  if (word == nullptr) return {};
  SWordCardPage page;
  page.identify = word->identifier;
  page.phonetic = word->phonetic;
  page.folder = folder;
  page.scene = scene;
  page.content = WordCardGradeWord(word->gradeCode);
  return WriteWordCardJson(page);
}

void CCloudNewWordHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  switch (request.wParam) {
    case kInsertButton:
      if (ToolPlayerReady()) InsertAt(request);
      break;
    case kClassButton:
      if (ToolPlayerReady() && GetDownloadId() == nullptr && WordOf(m_model) != nullptr) {
        auto* parameters = new CInvokeParamer();
        parameters->SetTrigger(GetTrigger());
        parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
          static_cast<CCloudNewWordHandler*>(handler)->OnClassCardLoaded(argument);
        }));
        StartCardDownload(parameters);
      }
      break;
    case kPreviewButton:
      if (ToolPlayerReady()) OpenPreview();
      break;
    case kPreviewCardButton:
      if (ToolPlayerReady() && GetDownloadId() == nullptr && WordOf(m_model) != nullptr) {
        auto* parameters = new CInvokeParamer();
        parameters->SetTrigger(GetTrigger());
        parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
          static_cast<CCloudNewWordHandler*>(handler)->OnPreviewCardLoaded(argument);
        }));
        StartCardDownload(parameters);
      }
      break;
    default:
      break;
  }
}

void CCloudNewWordHandler::OpenPreview() {
  int current = 0;
  const std::vector<DuiLib::CControlUI*> cards = CardsBeside(GetTrigger(), GetClassName(), current);
  if (!cards.empty()) ResourcePreviewsSlot::Get().OpenWordCardPreview(cards, current);
}

void CCloudNewWordHandler::OnPreviewCardLoaded(void* argument) {
  CInvokeParamer* parameters = InvokeParametersOf(argument);
  const CDownloadResult* result = parameters->GetResult();
  if (result == nullptr || result->code != 0) {
    ShowDownloadFailed();
  } else {
    const std::string json = BuildWordCardJson(result->path, L"Preview");
    if (!json.empty()) ResourcePreviewsSlot::Get().ShowWordCardPreview(this, Utf8ToWide(json));
  }
  DropParameters(parameters);
}

void CCloudNewWordHandler::StartCardDownload(IBaseParamer* parameters) {
  const ModelHandle<IModel> held = m_model;
  const CNewWordModel* word = WordOf(held);
  StartListedDownload(new CInteractQuestionDownloader(word->identifier, word->text, word->updateText), parameters);
}

bool CCloudNewWordHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  if (!PlaceholderToFill(*this, result, placed, WordOf(m_model) != nullptr)) return true;
  StartCardDownload(NewInsertParameters(placed, WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudNewWordHandler*>(handler)->OnWordCardDownloaded(argument);
  })));
  return true;
}

void CCloudNewWordHandler::OnWordCardDownloaded(void* argument) {
  CInsertParamer* parameters = InsertParametersOf(argument);
  const ModelHandle<IModel> held = m_model;
  const CNewWordModel* word = WordOf(held);
  if (InsertableResult(*parameters) && word != nullptr) {
    const int slide = parameters->GetInsertData();
    const int placeholder = parameters->GetPlaceHolder();
    const std::optional<std::wstring> event = BuildWordCardEvent(parameters->GetResult()->path);
    if (word->localPath.empty() || !event) {
      // The picture never arrived, or a value would break the card's link: nothing to put in its place.
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A word card of %ls is not inserted: %ls",
               word->identifier.c_str(), word->localPath.empty() ? L"no picture" : L"its values cannot be linked");
      RemovePlaceHolder(slide, placeholder);
    } else if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
      manager->InsertWordCardByThread(word->localPath, *event, 0, slide, placeholder);
    }
  }
  DropParameters(parameters);
}

void CCloudNewWordHandler::OnClassCardLoaded(void* argument) {
  CInvokeParamer* parameters = InvokeParametersOf(argument);
  const CDownloadResult* result = parameters->GetResult();
  const CStyleItemUI* trigger = GetTrigger();
  // A card that left the handler meanwhile hears nothing.
  if (trigger != nullptr && IndexOf(trigger) >= 0) {
    if (result == nullptr || result->code != 0) {
      ShowDownloadFailed();
    } else if (AskingCardShown(*this, *parameters)) {
      const std::string json = BuildWordCardJson(result->path, L"InClass");
      if (!json.empty()) NewWordActivateSlot::Get().ShowWordCardOnMonitor(ApplicationMainWindow(), Utf8ToWide(json));
    }
  }
  DropParameters(parameters);
}

// The words of one set stand side by side in their list and share one package.
void CCloudNewWordHandler::OnDownloaded(const CDownloadResult& final) {
  const ModelHandle<IModel> held = m_model;
  const CNewWordModel* word = WordOf(held);
  CStyleItemUI* trigger = GetTrigger();
  if (word == nullptr || word->pictureCount <= 1 || trigger == nullptr || IndexOf(trigger) < 0) return;
  auto* parent = dynamic_cast<DuiLib::CContainerUI*>(trigger->GetParent());
  if (parent == nullptr) return;
  const int at = parent->GetItemIndex(trigger);
  CDownloadResult shared = final;
  shared.listener = nullptr;  // the parameters stay this handler's
  for (int position = at - word->pictureIndex; position < at - word->pictureIndex + word->pictureCount; ++position) {
    if (position == at) continue;
    auto* card = dynamic_cast<CStyleItemUI*>(parent->GetItemAt(position));
    if (card == nullptr) continue;
    auto* other = dynamic_cast<CCloudNewWordHandler*>(card->GetHandler());
    if (other == nullptr || other->IndexOf(card) < 0) continue;
    if (auto* side = dynamic_cast<IDownloadListener*>(card)) side->OnCompleted(shared);
  }
}

void CCloudNewWordHandler::LoadThumbnail(const std::wstring&) {
  const ModelHandle<IModel> held = m_model;
  const CNewWordModel* word = WordOf(held);
  // The words of a set share its identifier; each picture is cached under a name of its own.
  if (word != nullptr && !word->pictureUrl.empty()) {
    StartThumbnailDownload(word->pictureUrl, kPictureSize, Md5OfWString(word->identifier + L"|" + word->phonetic));
  }
}

void CCloudNewWordHandler::OnThumbnailLoaded(const CDownloadResult* thumbnail) {
  NotifyThumbnailListeners(thumbnail);
  const ModelHandle<IModel> held = m_model;
  if (CNewWordModel* word = WordOf(held); word != nullptr && thumbnail != nullptr) {
    word->localPath = thumbnail->code == 0 ? thumbnail->path : std::wstring();
  }
}
