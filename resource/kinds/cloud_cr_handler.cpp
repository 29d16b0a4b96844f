/*
 * Downloads, renames and deletes one entry of a cloud drive on behalf of its card. A download is
 * unpacked beside its archive and then handed to the presentation. Rename and delete take two
 * requests: AskSession obtains a session, and SendWithSession uses it for the command remembered
 * in m_sessions under the request's id. EnterRequest and EndRequest bracket the unpacking and
 * every request, and each completion ends its request before it calls Release.
 */
#include "resource/kinds/cloud_cr_handler.h"

#include <json/json.h>

#include "app/controls/main_window.h"
#include "app/controls/message_box.h"
#include "app/controls/toast.h"
#include "app/services/explorer_neighbours.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/ui_command_services.h"
#include "cloud/download/content_file_operations.h"
#include "cloud/model/cs_directory_model.h"
#include "cloud/service_answer.h"
#include "core/files/json_file.h"
#include "core/hash/md5.h"
#include "core/sibling/vr_dispatch_events.h"
#include "core/text/string_convert.h"
#include "core/text/wide_format.h"
#include "platform/dui/language.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/download/package_unpack.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr int kNotFoundStatus = 5;
constexpr int kNoSpaceStatus = 11;
constexpr int kNotFoundText = 123047;
constexpr int kNoSpaceText = 121004;
constexpr int kFailedText = 123038;
constexpr int kDistributingContent = 136034;
constexpr int kDistributingTitle = 13404;
constexpr int kOkText = 127015;

void Toast(int text) { ShowToast(DuiLib::CLanguage::GetText(text).GetData(), false, kToastMs); }

// Only codes 5 and 11 have texts of their own; a null result and any other failure share the
// general one.
int FailureText(const CDownloadResult* result) {
  if (result == nullptr) return kFailedText;
  if (result->code == kNotFoundStatus) return kNotFoundText;
  if (result->code == kNoSpaceStatus) return kNoSpaceText;
  return kFailedText;
}

// The request id travels in the listener pointer and comes back through IdOf. It is a number in
// disguise and must never be dereferenced; 32 bits fit a pointer on both 32-bit and 64-bit builds.
void* AsListener(uint32_t id) { return reinterpret_cast<void*>(static_cast<uintptr_t>(id)); }
uint32_t IdOf(const CDownloadResult& result) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(result.listener)); }

// The answer body as a JSON object; false for anything else.
bool ReadObject(const CDownloadResult& result, Json::Value& answer) {
  if (result.data == nullptr || result.length <= 0) return false;
  // Valid JSON such as [] is refused too, because the callers look members up by name, which
  // JsonCpp permits only on an object or null.
  return ParseJsonText(std::string(result.data, static_cast<size_t>(result.length)), answer) && answer.isObject();
}

std::wstring TextMember(const Json::Value& answer, const char* name) {
  // A missing member reads as a null value and, like a number, gives an empty string instead of a
  // conversion error.
  const Json::Value& member = answer[name];
  return member.isString() ? Utf8ToWide(member.asString()) : std::wstring();
}

}  // namespace

// Drops the first folder but keeps the slash after it: "/root/a/b.zip" becomes "/a/b.zip". A path
// with one part only, such as "/root", comes back as "root", and an empty path stays empty.
std::wstring StripRootFolder(const std::wstring& path) {
  const std::wstring rest = !path.empty() && path.front() == L'/' ? path.substr(1) : path;
  const size_t slash = rest.find(L'/');
  return slash == std::wstring::npos ? rest : rest.substr(slash);
}

// Cuts at the last dot of the file name: "packs/scene.zip" gives "packs/scene" and "a.tar.gz"
// gives "a.tar". In "v1.2/scene" the dot lies before the separator, so the path is returned whole.
std::wstring CCloudCRHandler::UnpackFolderOf(const std::wstring& archive) {
  const size_t dot = archive.rfind(L'.');
  const size_t separator = archive.find_last_of(L"/\\");
  // A dot of a folder above the file is no extension.
  if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator)) return archive;
  return archive.substr(0, dot);
}

// Null when no model is held or when it is of another class, so callers test it each time rather
// than keep the answer between requests.
CCSDirectoryModel* CCloudCRHandler::Entry() const { return dynamic_cast<CCSDirectoryModel*>(m_model.Get()); }

void CCloudCRHandler::ReadFrom(CByteStream& stream) {
  m_title = stream.ReadWString();
  m_url = stream.ReadWString();
  m_thumbnail = stream.ReadWString();
  // The size of m_extra decides how many strings are read, and WriteTo loops over the same member,
  // so resizing it changes the record format on both sides.
  for (std::wstring& text : m_extra) text = stream.ReadWString();
  // The record brings no identifier, so one is derived from the address: equal addresses give
  // equal identifiers. The key does not use it but takes the identifier of the held entry.
  m_identifier = Md5OfWString(m_url);
  BuildKey();
}

void CCloudCRHandler::WriteTo(CByteStream& stream) const {
  stream.WriteWString(m_title);
  stream.WriteWString(m_url);
  stream.WriteWString(m_thumbnail);
  for (const std::wstring& text : m_extra) stream.WriteWString(text);
}

void CCloudCRHandler::BuildKey() {
  const CCSDirectoryModel* entry = Entry();
  m_key = std::wstring(m_className) + (entry != nullptr ? entry->identifier : std::wstring());
}

void CCloudCRHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (request.wParam == kDownloadButton) DownloadEntry();
}

void CCloudCRHandler::OnMenuCommand(DuiLib::TNotifyUI& notify) {
  CItemHandler::OnMenuCommand(notify);
  if (Entry() == nullptr) return;
  // Command 1 renames and every other value starts a delete, so a further menu command needs a
  // branch of its own before the else.
  if (notify.wParam == 1) {
    Rename();
  } else {
    AskSession(EFollowUp::kDelete);
  }
}

void CCloudCRHandler::LoadThumbnail(const std::wstring&) {
  if (!m_thumbnail.empty()) StartThumbnailDownload(m_thumbnail);
}

void CCloudCRHandler::DownloadEntry() {
  // Holds the model while the raw entry pointer below is read into the request.
  const ModelHandle<IModel> held = GetModel();
  const CCSDirectoryModel* entry = Entry();
  // Both conditions are tested before the parameters are allocated, so leaving here frees nothing
  // and starts nothing.
  if (GetDownloadId() != nullptr || entry == nullptr) return;
  auto* parameters = new CInvokeParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(WhileAlive([](CCloudResourceHandler* handler, void* argument) {
    static_cast<CCloudCRHandler*>(handler)->OnEntryDownloaded(*static_cast<CInvokeParamer*>(argument));
  }));
  SAssetRequest request;
  request.identifier = entry->identifier;
  request.title = entry->text;
  request.address = entry->path;
  request.md5 = entry->updateText;
  request.kind = kKind;
  StartListedDownload(new CAssetDownloader(std::move(request)), parameters);
}

void CCloudCRHandler::OnEntryDownloaded(CInvokeParamer& parameters) {
  const CDownloadResult* result = parameters.GetResult();
  if (result == nullptr || result->code != 0) {
    Toast(FailureText(result));
  } else {
    // The path is copied because the result is cleared and the parameters are deleted below, while
    // the unpacking may still be running.
    m_lastDownloaded = result->path;
    // The request keeps the handler alive while the helper unpacks on its worker.
    const uint32_t unpacking = EnterRequest();
    UnpackDownloadedPackage(m_lastDownloaded, UnpackFolderOf(m_lastDownloaded), this, [this, unpacking](int exitCode) {
      // The request ends first, and Release comes last because OnEntryUnpacked still works on this
      // handler.
      EndRequest(unpacking);
      OnEntryUnpacked(exitCode);
      Release();
    });
  }
  parameters.ClearResult();
  delete &parameters;
}

void CCloudCRHandler::OnEntryUnpacked(int exitCode) {
  // A refused or broken archive leaves nothing for the presentation to take.
  if (exitCode != 0) {
    Toast(kFailedText);
    return;
  }
  HandOverToPresentation();
}

// Takes the first case that applies: a running slide show is stopped, a distribution in progress
// is reported to the user, and only otherwise is an embedded presentation saved.
void CCloudCRHandler::HandOverToPresentation() {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  // Loaded once, so both tests below look at the same handle even if it changes meanwhile.
  // IsWindow rules out a handle whose window has been destroyed.
  const HWND show = g_hSlideShowWnd.load();
  if (show != nullptr && IsWindow(show)) {
    if (manager != nullptr) manager->StopPlayByThread();
    return;
  }
  if (VRDispatchEvents::GetInstance()->State() == VRDispatchEvents::kDistributing) {
    const std::wstring title =
        FormatWide(DuiLib::CLanguage::GetText(kDistributingTitle).GetData(), UICommandServicesSlot::Get().VRDistributeCount());
    ShowMessageBox(GetForegroundWindow(), DuiLib::CLanguage::GetText(kDistributingContent).GetData(), title.c_str(),
                   DuiLib::CLanguage::GetText(kOkText).GetData(), 2, 2, true);
    return;
  }
  if (g_bPPTEmbedded.load() && manager != nullptr) manager->SavePPTByThread(0, kSaveCommand);
}

void CCloudCRHandler::Rename() {
  const ModelHandle<IModel> held = GetModel();
  const CCSDirectoryModel* entry = Entry();
  if (entry == nullptr) return;
  std::wstring name = entry->text;
  CStyleItemUI* trigger = GetTrigger();
  const bool chosen = RenameDialogSlot::Get().AskNewName(ApplicationMainWindow(), name);
  if (!chosen) {
    // The card may have left the list while the dialog was open, so it is looked up again before
    // it receives the focus.
    if (trigger != nullptr && IndexOf(trigger) >= 0) trigger->SetFocus();
    return;
  }
  // Kept in a member because the rename is sent only after the session answer, when this call has
  // long returned.
  m_newName = name;
  AskSession(EFollowUp::kRename);
}

void CCloudCRHandler::AskSession(EFollowUp followUp) {
  const CCSDirectoryModel* entry = Entry();
  if (entry == nullptr) return;
  const uint32_t id = EnterRequest();
  // The session is asked for the path without its root folder, while the later command uses the
  // full path: "/a/b.zip" here, "/root/a/b.zip" there. A return of zero means nothing was started,
  // so the id is closed at once and no follow-up is stored.
  if (ZVCloudRequestVisitorSession(MakeHttpDelegate(this, &CCloudCRHandler::OnSessionAnswer),
                                   StripRootFolder(entry->path), AsListener(id)) == 0) {
    EndRequest(id);
    return;
  }
  m_sessions[id] = followUp;
}

bool CCloudCRHandler::OnSessionAnswer(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  const uint32_t id = IdOf(result);
  const auto followUp = m_sessions.find(id);
  // An id without a stored follow-up is ignored, and its request is left untouched.
  if (followUp == m_sessions.end()) return true;
  // Copied before the erase, which invalidates the iterator. Removing the item means each id is
  // followed up once at most.
  const EFollowUp next = followUp->second;
  m_sessions.erase(followUp);
  Json::Value answer;
  // A failed transfer, or an answer without a session, ends the chain: no card is told.
  if (IsRefusedAnswer(result)) {
    TellRefusal(next, RefusalMessage(result));
  } else if (result.code == 0 && ReadObject(result, answer)) {
    // The follow-up enters its own request before this one ends below, so there is no gap between
    // the two in which no request is open.
    SendWithSession(next, TextMember(answer, "session"));
  }
  EndRequest(id);
  Release();
  return true;
}

void CCloudCRHandler::SendWithSession(EFollowUp followUp, const std::wstring& session) {
  // Looked up anew, since the held model may have changed while the session was being fetched.
  // Without an entry or a session the chain stops quietly.
  const CCSDirectoryModel* entry = Entry();
  if (session.empty() || entry == nullptr) return;
  const uint32_t id = EnterRequest();
  const uint32_t task =
      followUp == EFollowUp::kRename
          ? ZVCloudRenameDentry(MakeHttpDelegate(this, &CCloudCRHandler::OnRenameAnswer), entry->path, m_newName,
                                session, AsListener(id))
          : ZVCloudDeleteStaticFile(MakeHttpDelegate(this, &CCloudCRHandler::OnEntryDeleted), entry->path, session,
                                    AsListener(id));
  // A task of zero brings no answer, so its request is closed here. The caller, OnSessionAnswer,
  // still calls Release afterwards.
  if (task == 0) EndRequest(id);
}

void CCloudCRHandler::TellRefusal(EFollowUp followUp, const std::wstring& message) {
  if (followUp == EFollowUp::kRename) {
    // Listeners get a message or a new name, with null for the other, so a null name marks the
    // refusal.
    for (IRenameListener* listener : HolderSides<IRenameListener>()) listener->OnRenamed(message.c_str(), nullptr);
  } else {
    for (IDeleteListener* listener : HolderSides<IDeleteListener>()) listener->OnDeleted(message.c_str());
  }
}

bool CCloudCRHandler::OnRenameAnswer(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  Json::Value answer;
  if (IsRefusedAnswer(result)) {
    TellRefusal(EFollowUp::kRename, RefusalMessage(result));
  } else if (result.code == 0 && ReadObject(result, answer)) {
    // The presence of dentry_id decides success; without it the answer's message goes to the
    // listeners as the reason, even when it is empty.
    const bool renamed = answer.isMember("dentry_id");
    const std::wstring name = TextMember(answer, "name");
    const std::wstring message = TextMember(answer, "message");
    for (IRenameListener* listener : HolderSides<IRenameListener>()) {
      // The pointers belong to local strings and are valid only during the call. The entry still
      // has its old name at this point, because the model is updated after the loop.
      listener->OnRenamed(renamed ? nullptr : message.c_str(), renamed ? name.c_str() : nullptr);
    }
    if (renamed) {
      m_title = name;
      if (CCSDirectoryModel* entry = Entry()) {
        entry->text = name;
        // The drive's own path of the entry from now on; it names nothing on this machine.
        if (answer["path"].isString()) entry->path = Utf8ToWide(answer["path"].asString());
      }
    }
  }
  // Reached on every outcome, including a failed transfer that no listener hears about, because
  // the request must be closed in any case.
  EndRequest(IdOf(result));
  Release();
  return true;
}

bool CCloudCRHandler::OnEntryDeleted(void* record) {
  const auto& result = *static_cast<const CDownloadResult*>(record);
  Json::Value answer;
  // An empty body is a valid answer to a delete and counts as success, while a body that is not a
  // JSON object is told to nobody.
  const bool empty = result.data == nullptr || result.length <= 0;
  if (IsRefusedAnswer(result)) {
    // The entry stays on the drive, and its card in the list.
    TellRefusal(EFollowUp::kDelete, RefusalMessage(result));
  } else if (result.code == 0 && (empty || ReadObject(result, answer))) {
    // The service describes the entry it deleted; only a message says it refused.
    const std::wstring message = empty ? std::wstring() : TextMember(answer, "message");
    // A card told of its deletion leaves its list; the request still entered keeps this handler meanwhile.
    for (IDeleteListener* listener : HolderSides<IDeleteListener>()) {
      // Null tells the listener that the entry is gone; any text is the reason why it is not.
      listener->OnDeleted(message.empty() ? nullptr : message.c_str());
    }
    // Runs after either kind of answer, with or without a message, so the category shows what the
    // drive now holds.
    ExplorerServicesSlot::Get().OpenKobbinCategory(kMultimediaCategory);
  }
  EndRequest(IdOf(result));
  Release();
  return true;
}
