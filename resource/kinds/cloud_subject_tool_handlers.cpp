/*
 * Handles three sorts of subject tool cards: single tools, entries that open a list in the item
 * explorer, and single experiments. Tools take their pictures from local folders and hand presses
 * to the question manager or the preview. An entry loads its list for the current chapter on the
 * first press, keeps it for later presses and drops it when the chapter changes. Experiments
 * download a package that is either opened in the lab program or put in a placeholder's place.
 * Download callbacks come back through WhileAlive and end by dropping their parameters.
 */
#include "resource/kinds/cloud_subject_tool_handlers.h"

#include <algorithm>
#include <filesystem>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/slider_tab_layout.h"
#include "app/controls/toast.h"
#include "app/services/kyr_player.h"
#include "app/services/subject_tool_preview.h"
#include "cloud/current/current_chapter.h"
#include "cloud/model/experiment_object_model.h"
#include "cloud/model/model_decoders.h"
#include "cloud/model/subject_tool_models.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "cloud/statistics/statistics.h"
#include "cloud/tree/category_tree.h"
#include "cloud/url/resource_query_urls.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/text/lab_start_text.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/command_line.h"
#include "platform/win/shell_execute.h"
#include "platform/win/window_placement.h"
#include "resource/card/card_factory.h"
#include "resource/card/components.h"
#include "resource/card/thumbnail_item_ui.h"
#include "resource/download/data_downloader.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/kinds/kind_inserts.h"
#include "resource/kinds/package_folder.h"

namespace {

constexpr int kInsertButton = 1;
constexpr int kPreviewButton = 2;
constexpr int kOpenButton = 4;
constexpr int kNotReadyText = 123000;
constexpr DWORD kToastMs = 2000;
constexpr int kNoToolStatus = 20;
constexpr int kNoExperimentStatus = 90;
constexpr int kLabOpenedEvent = 1120;
constexpr int kEntryCategory = 25;
constexpr int kNewWordListKind = 15;

// A page of the item explorer, where an entry's list shows, and its layers by name.
DuiLib::CContainerUI* ListPage(int index) {
  CSliderTabLayoutUI* pages = CItemExplorerUI::GetInstance()->Pages();
  return pages != nullptr ? dynamic_cast<DuiLib::CContainerUI*>(pages->GetItemAt(index)) : nullptr;
}

DuiLib::CControlUI* ListPageControl(int index, const wchar_t* name) {
  DuiLib::CContainerUI* page = ListPage(index);
  // The search starts at the page, because each list page is asked for the same layer names.
  return page != nullptr && page->GetManager() != nullptr ? page->GetManager()->FindSubControlByName(page, name)
                                                          : nullptr;
}

void ShowListLayer(int index, const wchar_t* name, bool show) {
  if (DuiLib::CControlUI* layer = ListPageControl(index, name)) layer->SetVisible(show);
}

// The layer and its animation are separate controls: a page without the animation still shows or
// hides the layer.
void ShowListLoading(int index, bool loading) {
  ShowListLayer(index, L"loading_lay", loading);
  auto* animation = dynamic_cast<CGifAnimUI*>(ListPageControl(index, L"loading"));
  if (animation == nullptr) return;
  if (loading) {
    animation->PlayGif();
  } else if (animation->IsPlaying()) {
    animation->StopGif();
  }
}

// The page's layer for a list that failed (netless) or gave nothing (resless); none for a list.
void ShowListState(int index, const wchar_t* layer) {
  // The names are compared as text, since comparing the two pointers would only compare addresses.
  // At most one layer shows, and a name that matches neither hides both.
  ShowListLayer(index, L"netless", std::wstring_view(layer) == L"netless");
  ShowListLayer(index, L"resless_lay", std::wstring_view(layer) == L"resless_lay");
}

std::wstring ExperimentQuery(const std::wstring& chapter) {
  return BuildExperimentObjectQueryUrl(chapter, L"", 0, CCloudModelListEntryHandler::kListCount, 0, 0);
}

std::wstring NewWordQuery(const std::wstring& chapter) {
  return BuildNewWordQueryUrl(chapter, L"", 0, CCloudModelListEntryHandler::kListCount, 0, 0);
}

// Adds the fixed list kind, which gives the parser the same signature as the experiment parser, so
// both fit the decode field of SList.
bool DecodeNewWords(const char* answer, std::vector<ModelHandle<IModel>>& models, int length) {
  return ParseNewWordModels(answer, models, length, kNewWordListKind);
}

// The values are the class name, the explorer page, the list kind, the query builder, the decoder
// and the subject code that OnChapterChanged compares. Another list entry needs such a record and
// a small constructor, not new flow code.
const CCloudModelListEntryHandler::SList kExperiments{L"CCloudExperimentObjectEntryHandler", 2, kExperimentTiles,
                                                      &ExperimentQuery,
                                                      &ParseExperimentObjectModels, L"$SB0400"};
const CCloudModelListEntryHandler::SList kNewWords{L"CCloudNewWordEntryHandler", 1, kNewWordTiles, &NewWordQuery,
                                                   &DecodeNewWords,
                                                   L"$SB0100"};

// The card's selection option, when it has one.
CItemOptionUI* OptionOf(CStyleItemUI* card) {
  // The cast only tests the card's type, and a null card fails it too, so callers may pass their
  // trigger unchecked.
  return dynamic_cast<CThumbnailItemUI*>(card) != nullptr ? FindCardControl<CItemOptionUI>(card, L"item") : nullptr;
}

bool CardShown(CStyleItemUI* card) {
  DuiLib::CPaintManagerUI* manager = card->GetManager();
  // A card can be marked visible inside a hidden window, so the window is asked as well.
  return card->IsVisible() && manager != nullptr && IsWindowVisible(manager->GetPaintWindow());
}

}  // namespace

bool ToolPlayerReady() {
  bool browserPresent = false;
  if (KyrPlayerSlot::Get().GetUnzipStatus(browserPresent, false) == kUnzipReady) return true;
  if (browserPresent) ShowToast(DuiLib::CLanguage::GetText(kNotReadyText).GetData(), false, kToastMs);
  return false;
}

// --- subject tools -----------------------------------------------------------

const CSubjectToolModel* SubjectToolOf(const ModelHandle<IModel>& held) {
  // Null comes back for an empty handle as well as for another kind of model. The pointer belongs
  // to the model, so callers keep a handle while they use it.
  return dynamic_cast<const CSubjectToolModel*>(held.Get());
}

std::wstring SubjectToolKey(const wchar_t* prefix, const ModelHandle<IModel>& held) {
  const CSubjectToolModel* tool = SubjectToolOf(held);
  // A tool with key abc gives the prefix followed by abc; without a tool the prefix stands alone.
  return tool != nullptr ? prefix + tool->toolKey : std::wstring(prefix);
}

void ShowToolPicture(const CCloudResourceHandler& handler, const std::wstring& folder, const ModelHandle<IModel>& held) {
  // No download runs here, so the loading notice and the result are sent one after the other to
  // keep the order listeners see with a real download.
  for (IThumbnailListener* listener : handler.HolderSides<IThumbnailListener>()) listener->OnThumbnailLoading();
  CDownloadResult thumbnail;
  // The result starts as a failure and becomes a success only when the model names a picture that
  // FileInsideFolder accepts.
  thumbnail.code = kNoToolStatus;
  if (const CSubjectToolModel* tool = SubjectToolOf(held)) {
    thumbnail.path = FileInsideFolder(folder, tool->thumbnail);
    if (!thumbnail.path.empty()) thumbnail.code = 0;
  }
  handler.NotifyThumbnailListeners(&thumbnail);
}

// The prefix is fixed text rather than the class name, so a derived handler that inherits this
// method gets the same prefix.
void CCloudSubjectToolHandler::BuildKey() { m_key = SubjectToolKey(L"CCloudSubjectToolHandler", m_model); }

void CCloudSubjectToolHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam != kInsertButton && request.wParam != kPreviewButton) return;
  // The raw pointer below comes from this local handle, so replacing m_model during the calls does
  // not pull the model away.
  const ModelHandle<IModel> held = m_model;
  const CSubjectToolModel* tool = SubjectToolOf(held);
  // The player is asked last, so its notice appears only for an insert or preview press on a card
  // that has a tool.
  if (tool == nullptr || !ToolPlayerReady()) return;
  if (request.wParam == kInsertButton) {
    CZVCloudLocalQuestionManager::GetInstance()->PostInteraction(tool->toolKey, tool->hasInsert);
  } else {
    SubjectToolPreviewSlot::Get().PreviewTool(held, L"");
  }
}

void CCloudSubjectToolHandler::LoadThumbnail(const std::wstring&) {
  const ModelHandle<IModel> held = m_model;
  const CSubjectToolModel* tool = SubjectToolOf(held);
  const bool entry = tool != nullptr && tool->is_entry;
  ShowToolPicture(*this,
                  entry ? std::wstring(DuiLib::CPaintManagerUI::GetResourcePath().GetData()) : GetPlayerConfigDirectory(),
                  held);
}

// --- the entries -------------------------------------------------------------

CCloudModelListEntryHandler::CCloudModelListEntryHandler(const SList& list)
    : CCloudSubjectToolHandler(list.className), m_list(list) {
  // The bus gets a plain pointer to this handler; the destructor removes it with a delegate built
  // from the same method.
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CCloudModelListEntryHandler::OnChapterChanged));
}

CCloudModelListEntryHandler::~CCloudModelListEntryHandler() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CCloudModelListEntryHandler::OnChapterChanged));
}

CCloudExperimentObjectEntryHandler::CCloudExperimentObjectEntryHandler() : CCloudModelListEntryHandler(kExperiments) {}

CCloudNewWordEntryHandler::CCloudNewWordEntryHandler() : CCloudModelListEntryHandler(kNewWords) {}

void CCloudModelListEntryHandler::OnClick(const std::wstring& text) {
  CItemHandler::OnClick(text);
  DuiLib::TNotifyUI request{};
  // A click becomes a press of the show-list button, with the clicked card as sender.
  request.pSender = GetTrigger();
  request.wParam = kShowListButton;
  OnButton(request);
}

void CCloudModelListEntryHandler::OnButton(DuiLib::TNotifyUI& request) {
  CCloudSubjectToolHandler::OnButton(request);
  if (request.wParam != kShowListButton) return;
  CStyleItemUI* trigger = GetTrigger();
  if (trigger != nullptr && IndexOf(trigger) >= 0) {
    if (CItemOptionUI* option = OptionOf(trigger)) option->Selected(true);
  }
  CItemExplorerUI* explorer = CItemExplorerUI::GetInstance();
  // A set m_models means the list of the current chapter is already here, even if it is empty, so
  // no query is sent.
  if (m_models) {
    ShowList();
    explorer->ShowWindow(true, true);
    return;
  }
  // A query may still be running, for example for the chapter before a change; it is cancelled so
  // that the new one takes its place.
  if (CResourceDownloader* running = GetDownloadId()) running->Cancel();
  explorer->ShowWindow(true, true);
  if (CSliderTabLayoutUI* pages = explorer->Pages(); pages != nullptr && pages->GetCurSel() != m_list.page) {
    pages->SelectItemAnimated(m_list.page, true, true);
  }
  // Clears the failed or empty layer of an earlier attempt before the loading layer appears.
  ShowListState(m_list.page, L"");
  ShowListLoading(m_list.page, true);

  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(trigger);
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudModelListEntryHandler*>(handler)->OnListLoaded(argument);
  }));
  // The chapter is read at the press, so the query fits the chapter chosen at that moment.
  auto* downloader = new CDataDownloader(m_list.query(GetCurrentChapterGuid()));
  downloader->SetParameters(parameters);
  // The list query is this handler's current download but no entry of the download registry.
  Refresh(downloader);
  // Start comes last: the parameters and the handler's current download must be in place before an
  // answer can arrive.
  downloader->Start();
}

void CCloudModelListEntryHandler::OnListLoaded(void* argument) {
  CInvokeParamer* parameters = InvokeParametersOf(argument);
  const CDownloadResult* result = parameters->GetResult();
  // Loading ends first, whichever of the outcomes below follows.
  ShowListLoading(m_list.page, false);
  if (result == nullptr || result->code != 0) {
    ShowListState(m_list.page, L"netless");
  } else if (AskingCardShown(*this, *parameters)) {
    std::vector<ModelHandle<IModel>> models;
    // Missing data counts as an empty answer, just like text the decoder rejects.
    if (result->data != nullptr && m_list.decode(result->data, models, static_cast<int>(result->length))) {
      // Stored before ShowList, which reads m_models without testing it.
      m_models = std::move(models);
      ShowList();
      CItemExplorerUI::GetInstance()->ShowWindow(true, true);
    } else {
      // With nothing stored, the next press sends the query again.
      m_models.reset();
      ShowListState(m_list.page, L"resless_lay");
    }
  } else {
    // The answer is not kept when the asking card is no longer shown, so a later press loads it
    // anew.
    ShowListState(m_list.page, L"resless_lay");
  }
  DropParameters(parameters);
}

// The caller must make sure m_models is set: OnButton tests it and OnListLoaded has just filled
// it.
void CCloudModelListEntryHandler::ShowList() { CItemExplorerUI::GetInstance()->ShowListState(m_list.listKind, *m_models); }

bool CCloudModelListEntryHandler::OnChapterChanged(SEventRecord*) {
  // Dropped before any of the tests below, so an entry that is out of sight also loads anew at its
  // next press.
  m_models.reset();
  CStyleItemUI* trigger = GetTrigger();
  if (trigger == nullptr || IndexOf(trigger) < 0) return true;
  const CItemOptionUI* option = OptionOf(trigger);
  // A reload at once is only for a list the user is looking at: the entry must be selected, on a
  // visible card, in the entries' category and under its own subject. Otherwise a chapter change
  // would make hidden entries send queries and move the explorer's pages.
  if (option == nullptr || !option->IsSelected() || !CardShown(trigger)) return true;
  const IListBarAccess* listBar = CGroupExplorerUI::GetInstance()->ListBar();
  if (listBar == nullptr || listBar->CurrentKind() != kEntryCategory) return true;
  if (CCategoryTree::GetInstance()->GetSubjectCode() != m_list.subject) return true;
  DuiLib::TNotifyUI request{};
  request.pSender = trigger;
  request.wParam = kShowListButton;
  // m_models is empty by now, so this press takes the query path and not the stored list.
  OnButton(request);
  return true;
}

// --- one experiment ----------------------------------------------------------

CExperimentObjectModel* CCloudExperimentObjectHandler::ExperimentOf(const ModelHandle<IModel>& held) {
  return dynamic_cast<CExperimentObjectModel*>(held.Get());
}

void CCloudExperimentObjectHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam == kInsertButton) {
    // No model is asked for here; OnPlaceHolderInserted makes that test when the placeholder's
    // answer comes.
    InsertAt(request);
    return;
  }
  const ModelHandle<IModel> held = m_model;
  // Opening waits for no one: a press during a running download is ignored rather than queued.
  if (request.wParam != kOpenButton || GetDownloadId() != nullptr || ExperimentOf(held) == nullptr) return;
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudExperimentObjectHandler*>(handler)->OnLabPackageLoaded(argument);
  }));
  StartListedDownload(RequestOf(kLabKind, 0), parameters);
}

void CCloudExperimentObjectHandler::OnLabPackageLoaded(void* argument) {
  CInvokeParamer* parameters = InvokeParametersOf(argument);
  const CDownloadResult* result = parameters->GetResult();
  if (result == nullptr || result->code != 0) {
    ShowDownloadFailed();
  } else if (AskingCardShown(*this, *parameters)) {
    std::wstring lab = result->path;
    // A path such as C:\labs\a becomes C:/labs/a before it goes into the start text.
    std::ranges::replace(lab, L'\\', L'/');
    // The trailing separator lets the same text serve as the program's path prefix and as its
    // working folder.
    const std::wstring folder = ProgramPath(L"bin\\Beakron") + kPathSeparator;
    const std::wstring program = folder + L"Beakron.exe";
    // One argument, whatever the path holds: the start text escapes what would end its value.
    const std::wstring text = orva::win::QuoteArgument(LabStartText(lab, false));
    // The call starts the lab and returns without waiting for it to close.
    ShellExecuteW(nullptr, L"open", program.c_str(), text.c_str(), folder.c_str(), SW_SHOWNORMAL);
    CStatistics::GetInstance()->ReportEvent(kLabOpenedEvent);
  }
  DropParameters(parameters);
}

void CCloudExperimentObjectHandler::LoadThumbnail(const std::wstring&) {
  const ModelHandle<IModel> held = m_model;
  const CExperimentObjectModel* experiment = ExperimentOf(held);
  if (experiment == nullptr) {
    // Listeners get the loading notice before the failure, the same order as in ShowToolPicture.
    for (IThumbnailListener* listener : HolderSides<IThumbnailListener>()) listener->OnThumbnailLoading();
    CDownloadResult none;
    none.code = kNoExperimentStatus;
    NotifyThumbnailListeners(&none);
    return;
  }
  StartThumbnailDownload(experiment->pictureUrl, kPreviewSize);
}

// The model keeps the full picture (the insert's cover); the cards show a copy scaled to them.
void CCloudExperimentObjectHandler::OnThumbnailLoaded(const CDownloadResult* thumbnail) {
  const ModelHandle<IModel> held = m_model;
  CExperimentObjectModel* experiment = ExperimentOf(held);
  // Failures, a null result included, are passed on unchanged, and the model keeps the path it
  // had.
  if (thumbnail == nullptr || thumbnail->code != 0 || experiment == nullptr) {
    NotifyThumbnailListeners(thumbnail);
    return;
  }
  experiment->localPath = thumbnail->path;
  // Only the path differs in this copy, so listeners still see the download's other values.
  CDownloadResult scaled = *thumbnail;
  const int height = kCardPictureHeight;
  const int width = kCardPictureWidth;
  // The height goes in before the width, and both by address, hence the two local variables.
  scaled.path = MakeResizedImageCache(thumbnail->path, &height, &width);
  NotifyThumbnailListeners(&scaled);
}

bool CCloudExperimentObjectHandler::OnPlaceHolderInserted(CByteStream& result) {
  SPlaceholderResult placed;
  // The last argument tells whether there is an experiment to fill the placeholder with; on false
  // no download starts.
  if (!PlaceholderToFill(*this, result, placed, ExperimentOf(m_model) != nullptr)) return true;
  // The request is the one the open button makes, so inserting and opening fetch the same package.
  StartInsertDownload(placed, RequestOf(kLabKind, 0), WhileAlive([](CCloudResourceHandler* handler, void* argument) {
                        static_cast<CCloudExperimentObjectHandler*>(handler)->OnExperimentDownloaded(argument);
                      }));
  return true;
}

void CCloudExperimentObjectHandler::OnExperimentDownloaded(void* argument) {
  CInsertParamer* parameters = InsertParametersOf(argument);
  const ModelHandle<IModel> held = m_model;
  // InsertableResult is asked even without an experiment, so a failed download is handled in
  // either case. The model is tested only inside.
  if (const CExperimentObjectModel* experiment = ExperimentOf(held); InsertableResult(*parameters)) {
    // The cover is the full picture OnThumbnailLoaded stored in the model, not the scaled copy the
    // cards show.
    if (experiment != nullptr) InsertLabFile(*parameters, experiment->localPath, parameters->GetResult()->path);
  }
  DropParameters(parameters);
}
