/*
 * Drives the form from control notices and runs each submission as a chain of callbacks.
 * BeginSubmit checks the input, UploadPicture and OnPictureUploaded alternate slot by slot,
 * SubmitFeedback posts what Form gathers, and OnSubmitReply ends the chain; a failure at any link
 * goes straight to ShowResult, which also reopens the way for the next submit. m_uploadIds and
 * m_postId hold the transfers in flight, 0 meaning none, so that CancelTransfers can run
 * repeatedly. The object frees itself once the window is gone and no cancelled post still owes a
 * reply. Controls are looked up by name on each use, and most steps tolerate a missing one.
 */
#include "misc/help/feedback_dialog_ui.h"

#include <algorithm>
#include <cwchar>
#include <optional>

#include "account/client/zv_cloud_user.h"
#include "app/controls/edit_clear_ui.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/toast.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_dialog.h"
#include "core/text/string_convert.h"
#include "misc/help/about_menu.h"
#include "misc/help/click_trace.h"
#include "misc/help/form_post_body.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr DWORD kToastMs = 2000;
constexpr int kPickTitleText = 114000;
constexpr int kBadContactText = 114006;
constexpr int kNoKindText = 114007;
constexpr int kPlainHttpPort = 80;
constexpr int kCheckBoxRoom = 30;
constexpr int kResourceLabelLimit = 570;
constexpr int kResourceLabelKept = 490;
// The list has embedded nulls and must end with two. PickPictures therefore passes its length
// explicitly, less the literal's own terminator; building the string from the pointer alone would
// stop after the label.
constexpr const wchar_t kPictureFilter[] =
    L"图片 (*.bmp;*.jpg;*.jpeg;*.png;*.gif)\0*.bmp;*.jpg;*.jpeg;*.png;*.gif\0\0";

// The edits Ctrl+Z empties, the first of them with the keyboard.
constexpr const wchar_t* kClearableEdits[] = {L"editDescription", L"editContactMode", L"editOperation", L"editStyle",
                                              L"editFunction"};

void Toast(const std::wstring& text) {
  if (CToast* toast = CToast::GetInstance()) toast->PushToastMsg(text, false, kToastMs);
}

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// Slots count from 0 and control names from 1: slot 0 with L"ctrPic" gives "ctrPic1".
std::wstring Numbered(const wchar_t* prefix, size_t slot) { return prefix + std::to_wstring(slot + 1); }

// Ignores letter case and reads the sender unchecked, so Notify turns away a null sender first.
bool NameIs(const DuiLib::TNotifyUI& msg, const wchar_t* name) {
  return wcscasecmp(msg.pSender->GetName().GetData(), name) == 0;
}

// The slot whose numbered control sent the notice, or none.
std::optional<size_t> SlotOf(const DuiLib::TNotifyUI& msg, const wchar_t* prefix) {
  // Tries each numbered name in turn: "btnDeletePic3" matches at slot 2.
  for (size_t slot = 0; slot < CFeedbackPictureSlots::kSlots; ++slot) {
    if (NameIs(msg, Numbered(prefix, slot).c_str())) return slot;
  }
  return std::nullopt;
}

// DT_CALCRECT makes DrawText only measure and write the extent back into the box. The box starts
// 9999 wide so that ordinary label text stays on one line; a control that is not a label is
// measured with font -1.
SIZE TextSize(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* control) {
  RECT box{0, 0, 9999, 0};
  const DuiLib::CDuiString text = control->GetText();
  auto* label = dynamic_cast<DuiLib::CLabelUI*>(control);
  DuiLib::CRenderEngine::DrawText(manager.GetPaintDC(), &manager, box, text.GetData(), 0, label ? label->GetFont() : -1,
                                  DuiLib::DT_CALCRECT | DuiLib::DT_NOPREFIX | DuiLib::DT_EDITCONTROL |
                                      DuiLib::DT_WORDBREAK);
  return SIZE{box.right - box.left, box.bottom - box.top};
}

}  // namespace

CFeedbackDialogUI::CFeedbackDialogUI() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CFeedbackDialogUI::OnLoginStateChanged));
  bus->Subscribe(event_id::kLoggedOut, MakeEventDelegate(this, &CFeedbackDialogUI::OnLogout));
}

// Unsubscribes the same object and method pairs the constructor subscribed. After OnFinalMessage
// the ids are already 0 and the cancel finds nothing to do; it matters for a dialog deleted
// without one.
CFeedbackDialogUI::~CFeedbackDialogUI() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CFeedbackDialogUI::OnLoginStateChanged));
  bus->Unsubscribe(event_id::kLoggedOut, MakeEventDelegate(this, &CFeedbackDialogUI::OnLogout));
  CancelTransfers();
}

// FindControl is not const, hence the cast. The answer is null when the skin has no control of
// that name, and callers test for it.
DuiLib::CControlUI* CFeedbackDialogUI::Find(const std::wstring& name) const {
  return const_cast<DuiLib::CPaintManagerUI&>(m_PaintManager).FindControl(name.c_str());
}

void CFeedbackDialogUI::Show(const std::wstring& name, bool visible) const {
  if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(visible);
}

// A missing check box, or a control that is not an option, counts as not ticked.
bool CFeedbackDialogUI::Selected(const wchar_t* checkBox) const {
  auto* option = dynamic_cast<DuiLib::COptionUI*>(Find(checkBox));
  return option != nullptr && option->IsSelected();
}

// The casts to CGifAnimUI in BeginSubmit and StopLoading depend on "GifAnim" being made as that
// class here. Names are compared exactly, and any other name gets null.
DuiLib::CControlUI* CFeedbackDialogUI::CreateControl(const wchar_t* name) {
  if (std::wcscmp(name, L"EditClear") == 0) return new CEditClearUI();
  if (std::wcscmp(name, L"GifAnim") == 0) return new CGifAnimUI();
  return nullptr;
}

void CFeedbackDialogUI::InitWindow() {
  CZVCloudUser* user = GetCloudUserService();
  // Has to be set before ChooseContact, which reads it. Without a user service it is -1, which
  // leads to the typed contact.
  m_loginMode = user != nullptr ? user->loginSource : -1;
  ChooseContact();
  SizeLabels();
  UpdateDetailEdits();
  RefreshPictures();
}

// Switches between two ways to give a contact: the account's name, only for a signed-in user with
// login mode 0, or the edit for typing one. It runs at start and again on every login change.
void CFeedbackDialogUI::ChooseContact() {
  CZVCloudUser* user = GetCloudUserService();
  if (user == nullptr || user->UserId() == 0 || m_loginMode != 0) {
    Show(L"layoutUserContactMode", false);
    Show(L"editContactMode", true);
    return;
  }
  const std::wstring name = user->GetUserName().empty() ? user->GetNickName() : user->GetUserName();
  DuiLib::CControlUI* layout = Find(L"layoutUserContactMode");
  // Leaves before the edit is hidden, so a skin without the account layout still keeps a place for
  // the contact.
  if (layout == nullptr) return;
  if (DuiLib::CControlUI* label = Find(L"lblUserContactMode")) label->SetText(name.c_str());
  layout->SetVisible(true);
  Show(L"editContactMode", false);
}

void CFeedbackDialogUI::SizeLabels() {
  if (DuiLib::CControlUI* character = Find(L"character")) character->SetFixedWidth(TextSize(m_PaintManager, character).cx);
  int widest = 0;
  // Two passes: the first finds the widest check box among the kinds with a detail edit, the
  // second gives that width to all of them and their layouts, so the edits beside them line up.
  for (const SProblemKind& kind : kProblemKinds) {
    if (kind.detailEdit == nullptr) continue;
    if (DuiLib::CControlUI* box = Find(kind.checkBox)) widest = std::max<int>(widest, TextSize(m_PaintManager, box).cx);
  }
  for (const SProblemKind& kind : kProblemKinds) {
    if (kind.detailEdit == nullptr) continue;
    for (const wchar_t* name : {kind.checkBox, kind.layout}) {
      if (DuiLib::CControlUI* control = Find(name)) control->SetFixedWidth(widest + kCheckBoxRoom);
    }
  }
  DuiLib::CControlUI* resource = Find(L"chkResource");
  if (resource == nullptr) return;
  const std::wstring text = resource->GetText().GetData();
  const int width = TextSize(m_PaintManager, resource).cx;
  // Text that fits with the box's room stays whole: a width of 540 makes exactly 570 and is kept.
  if (text.empty() || width + kCheckBoxRoom <= kResourceLabelLimit) return;
  // Estimates the characters to keep from the average width. A text of 40 characters measuring 600
  // averages 15, so 490 / 15 keeps 32 of them before the dots. The lower bound of 1 prevents a
  // division by zero when the text has more characters than its width has pixels.
  const int average = std::max<int>(1, width / static_cast<int>(text.size()));
  // The tooltip takes the full text before the label is cut, so the whole wording can still be
  // read.
  resource->SetToolTip(text.c_str());
  resource->SetText((text.substr(0, kResourceLabelKept / average) + L"...").c_str());
}

LRESULT CFeedbackDialogUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  // Stays FALSE on every path, so the key also goes on to its usual handling, even after an edit
  // was emptied.
  handled = FALSE;
  // The high bit of GetKeyState tells that Ctrl is down. The key code of the letter is its
  // capital, whatever the state of Shift.
  if (message != WM_KEYDOWN || wParam != 'Z' || (GetKeyState(VK_CONTROL) & 0x8000) == 0) return 0;
  for (const wchar_t* name : kClearableEdits) {
    DuiLib::CControlUI* edit = Find(name);
    if (edit != nullptr && edit->IsFocused()) {
      edit->SetText(L"");
      break;
    }
  }
  return 0;
}

// Sorts notices by type first, then by sender, and every branch returns before the next. Only
// notices that lead to an action are traced.
void CFeedbackDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const bool click = msg.sType == L"click";
  const bool textChanged = msg.sType == L"textchanged";
  const bool enter = msg.sType == L"mouseenter";
  const bool leave = msg.sType == L"mouseleave";
  const bool selectChanged = msg.sType == L"selectchanged";
  if (!click && !textChanged && !enter && !leave && !selectChanged) return;
  if ((enter || leave)) {
    // The hover area of a picture shows its delete button and frame on entering and hides them on
    // leaving; "enter" itself serves as the visibility.
    if (const auto slot = SlotOf(msg, L"layoutDelete")) {
      TraceClick(msg);
      Show(Numbered(L"btnDeletePic", *slot), enter);
      Show(Numbered(L"btnDeleteFrame", *slot), enter);
    }
    return;
  }
  if (selectChanged) {
    for (const SProblemKind& kind : kProblemKinds) {
      if (NameIs(msg, kind.checkBox)) {
        TraceClick(msg);
        UpdateDetailEdits();
      }
    }
    return;
  }
  if (textChanged) {
    if (NameIs(msg, L"editDescription")) {
      TraceClick(msg);
      OnDescriptionChanged();
    }
    return;
  }
  if (const auto slot = SlotOf(msg, L"btnDeletePic")) {
    TraceClick(msg);
    RemovePicture(*slot);
    return;
  }
  // Pairs the buttons that need no argument with their methods. Delete buttons are handled above
  // because they carry a slot, and the button that drops the account's name below because it only
  // swaps two controls.
  const struct {
    const wchar_t* name;
    void (CFeedbackDialogUI::*action)();
  } kClicks[] = {
      {L"btnClose", &CFeedbackDialogUI::CloseDialog},   {L"btnAddPic", &CFeedbackDialogUI::PickPictures},
      {L"btnBackFeedback", &CFeedbackDialogUI::BackToForm}, {L"btnSubmit", &CFeedbackDialogUI::BeginSubmit},
  };
  for (const auto& entry : kClicks) {
    if (NameIs(msg, entry.name)) {
      TraceClick(msg);
      (this->*entry.action)();
      return;
    }
  }
  // The teacher prefers to type a contact. Form takes the account's name only while its label is
  // visible, so hiding the layout is what changes the source.
  if (NameIs(msg, L"btnCloseUserContactMode")) {
    TraceClick(msg);
    Show(L"layoutUserContactMode", false);
    Show(L"editContactMode", true);
  }
}

void CFeedbackDialogUI::OnDescriptionChanged() {
  DuiLib::CControlUI* description = Find(L"editDescription");
  DuiLib::CControlUI* left = Find(L"lblInputLeftCount");
  if (description == nullptr || left == nullptr) return;
  // With 120 characters typed the label shows 800 - 120 = 680.
  const int used = static_cast<int>(description->GetText().GetLength());
  left->SetText(std::to_wstring(kDescriptionLimit - used).c_str());
}

// An unticked kind only has its edit hidden. The text stays in it and returns when the kind is
// ticked again, while Form leaves it out meanwhile.
void CFeedbackDialogUI::UpdateDetailEdits() {
  for (const SProblemKind& kind : kProblemKinds) {
    if (kind.detailEdit != nullptr) Show(kind.detailEdit, Selected(kind.checkBox));
  }
}

void CFeedbackDialogUI::PickPictures() {
  std::vector<std::wstring> paths;
  const DWORD flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  // A result of 0 or less, or an empty list, ends the choice without a notice.
  if (ShowOpenFileDialog(GetHWND(), flags, Text(kPickTitleText), std::wstring(kPictureFilter, std::size(kPictureFilter) - 1),
                         paths) <= 0 ||
      paths.empty()) {
    return;
  }
  // The whole choice is judged before any file is looked at. Seven files get the first text; three
  // files with two slots free get the second, with the number 2 set between its two halves.
  switch (m_pictures.RefusalOf(paths.size())) {
    case CFeedbackPictureSlots::kTooManyText:
      Toast(Text(CFeedbackPictureSlots::kTooManyText));
      return;
    case CFeedbackPictureSlots::kFreeBeforeText:
      Toast(Text(CFeedbackPictureSlots::kFreeBeforeText) + std::to_wstring(m_pictures.Free()) +
            Text(CFeedbackPictureSlots::kFreeAfterText));
      return;
    default:
      AddPictures(paths);
  }
}

void CFeedbackDialogUI::AddPictures(const std::vector<std::wstring>& paths) {
  // A notice does not mean that nothing was added: the other files of the same choice may have
  // taken slots, so the refresh follows in either case.
  if (const int notice = m_pictures.Add(paths)) Toast(Text(notice));
  RefreshPictures();
}

// Brings the picture controls in line with m_pictures and must run after each change to the slots.
// It can hide the add button but never shows it again.
void CFeedbackDialogUI::RefreshPictures() {
  for (size_t slot = 0; slot < CFeedbackPictureSlots::kSlots; ++slot) {
    DuiLib::CControlUI* container = Find(Numbered(L"containerPic", slot));
    DuiLib::CControlUI* picture = Find(Numbered(L"ctrPic", slot));
    if (container == nullptr || picture == nullptr) continue;
    const std::wstring& path = m_pictures.At(slot);
    if (!path.empty()) {
      picture->SetBkImage(path.c_str());
      container->SetVisible(true);
      continue;
    }
    container->SetVisible(false);
    // An emptied slot loses its delete controls too, so the next picture put there does not start
    // with them showing.
    Show(Numbered(L"btnDeletePic", slot), false);
    Show(Numbered(L"btnDeleteFrame", slot), false);
  }
  if (m_pictures.Free() == 0) Show(L"btnAddPic", false);
}

void CFeedbackDialogUI::RemovePicture(size_t slot) {
  // Shown before the refresh, which hides it again only if no slot is free.
  Show(L"btnAddPic", true);
  m_pictures.Remove(slot);
  RefreshPictures();
}

void CFeedbackDialogUI::BeginSubmit() {
  // One submission at a time: the uploads share m_uploadingSlot and m_addresses, which a second
  // run would overwrite.
  if (m_submitting) return;
  const bool anyKind = std::any_of(kProblemKinds.begin(), kProblemKinds.end(),
                                   [this](const SProblemKind& kind) { return Selected(kind.checkBox); });
  if (!anyKind) {
    Toast(Text(kNoKindText));
    return;
  }
  DuiLib::CControlUI* contact = Find(L"editContactMode");
  const std::wstring typed = contact != nullptr ? contact->GetText().GetData() : L"";
  // An empty contact is accepted; typed text must be an e-mail address or a mobile number.
  if (!typed.empty() && ContactType(typed) == 0) {
    ShowToast(Text(kBadContactText).c_str(), false, kToastMs);
    return;
  }
  // A retry after a failure uploads every picture again, so addresses left from the earlier
  // attempt would be sent twice.
  m_addresses.clear();
  // The flag and the loading view are set before the first transfer starts, because UploadPicture
  // and SubmitFeedback can fail at once and ShowResult then has to undo both.
  m_submitting = true;
  if (auto* gif = dynamic_cast<CGifAnimUI*>(Find(L"gifLoading")); gif != nullptr && Find(L"layoutLoading") != nullptr) {
    gif->PlayGif();
  }
  Show(L"layoutLoading", true);
  OutputDebugStringW(L"BeginSubmit Feedback\r\n");
  if (m_pictures.Filled() > 0) {
    UploadPicture(0);
  } else {
    SubmitFeedback();
  }
}

void CFeedbackDialogUI::UploadPicture(size_t slot) {
  CHttpDelegateStatic storage(nullptr);
  // Recorded before the task is added, since OnPictureUploaded is not told the slot and reads it
  // from here.
  m_uploadingSlot = slot;
  m_uploadIds[slot] = CUploadTaskManager::GetInstance()->AddTask(
      GetAppSettings()->ReadString(setting::kFeedbackHost), kPicturePath, m_pictures.At(slot), L"",
      MakeHttpDelegate(this, &CFeedbackDialogUI::OnPictureUploaded), MakeNullHttpDelegate(storage), true, false,
      nullptr);
  // An id of 0 means no task was made and no reply will continue the chain, so the submission ends
  // here.
  if (m_uploadIds[slot] == 0) ShowResult(false);
}

bool CFeedbackDialogUI::OnPictureUploaded(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr) return true;
  // The task is over; clearing its id keeps CancelTransfers from cancelling it later.
  m_uploadIds[m_uploadingSlot] = 0;
  if (result->code != 0 || result->data == nullptr || result->length <= 0) {
    ShowResult(false);
    return true;
  }
  Json::Value reply;
  Json::Reader reader;
  // A reply that is not the service's JSON ends the submission as a failure, as a failed upload does.
  if (!reader.parse(result->data, result->data + result->length, reply) || !reply.isObject() ||
      (reply.isMember("pic") && !reply["pic"].isString())) {
    ShowResult(false);
    return true;
  }
  m_addresses.push_back(Utf8ToWide(reply.get("pic", "").asString()));
  const size_t next = m_uploadingSlot + 1;
  // Slots have no gaps, so the first empty one ends the uploads: with three pictures, slot 3 is
  // empty and the form is posted. With five, the bound stops the test before slot 5 is read.
  if (next < CFeedbackPictureSlots::kSlots && !m_pictures.At(next).empty()) {
    UploadPicture(next);
  } else {
    SubmitFeedback();
  }
  return true;
}

// Gathers the form from the controls at the moment of posting, after the uploads, so m_addresses
// is complete by then.
SFeedbackForm CFeedbackDialogUI::Form() const {
  SFeedbackForm form;
  for (const SProblemKind& kind : kProblemKinds) {
    if (!Selected(kind.checkBox)) continue;
    form.letters += kind.letter;
    DuiLib::CControlUI* detail = kind.detailEdit != nullptr ? Find(kind.detailEdit) : nullptr;
    // A ticked kind without detail text still sends its letter; only the entry in details is left
    // out.
    if (detail != nullptr && detail->IsVisible() && !detail->GetText().IsEmpty()) {
      form.details[kind.letter] = detail->GetText().GetData();
    }
  }
  if (DuiLib::CControlUI* description = Find(L"editDescription")) form.description = description->GetText().GetData();
  DuiLib::CControlUI* typed = Find(L"editContactMode");
  if (typed != nullptr && typed->IsVisible()) form.contact = typed->GetText().GetData();
  DuiLib::CControlUI* account = Find(L"lblUserContactMode");
  // Comes after the typed contact, so the account's name wins if both controls are visible.
  if (account != nullptr && account->IsVisible()) form.contact = account->GetText().GetData();
  if (CZVCloudUser* user = GetCloudUserService()) {
    form.userId = user->UserId();
    // The nickname stands in for an account without a user name, as in ChooseContact.
    form.userName = user->GetUserName().empty() ? user->GetNickName() : user->GetUserName();
  }
  form.version = GetAppSettings()->GetVersionString();
  form.pictures = m_addresses;
  return form;
}

void CFeedbackDialogUI::SubmitFeedback() {
  CHttpTaskManager* engine = CHttpTaskManager::GetInstance();
  if (engine == nullptr) {
    ShowResult(false);
    return;
  }
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  m_postId = engine->AddTask(GetAppSettings()->ReadString(setting::kFeedbackHost), kPostPath, L"", L"POST",
                             FormPostBody(FeedbackDocument(Form())), kPlainHttpPort,
                             MakeHttpDelegate(this, &CFeedbackDialogUI::OnSubmitReply), none, none, true, false, 0,
                             nullptr);
  // No task was made, so no reply would ever end the loading view.
  if (m_postId == 0) ShowResult(false);
}

bool CFeedbackDialogUI::OnSubmitReply(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr) return true;
  // With replies owed, one whose id is not the current post's belongs to a cancelled post. It must
  // not touch the result view, and after the delete no member may be read, hence the plain return.
  if (result->taskId != m_postId && m_owedReplies > 0) {
    // The reply of a post cancelled while it was handed over: the last one frees a closed dialog.
    if (--m_owedReplies == 0 && m_windowGone) delete this;
    return true;
  }
  // Cleared first, so a later close does not try to cancel a finished post.
  m_postId = 0;
  ShowResult(result->code == 0);
  return true;
}

void CFeedbackDialogUI::StopLoading() {
  if (Find(L"layoutLoading") == nullptr) return;
  if (auto* gif = dynamic_cast<CGifAnimUI*>(Find(L"gifLoading")); gif != nullptr && gif->IsPlaying()) gif->StopGif();
  Show(L"layoutLoading", false);
}

// The common end of every submission, reached from failed starts as well as from replies. It swaps
// the form for one of the two result views and allows submitting again.
void CFeedbackDialogUI::ShowResult(bool success) {
  m_submitting = false;
  Show(L"containerSubmit", false);
  StopLoading();
  Show(success ? L"layoutFail" : L"layoutSuccess", false);
  Show(L"title", false);
  Show(success ? L"layoutSuccess" : L"layoutFail", true);
  OutputDebugStringW(success ? L"EndSubmit Feedback Success\r\n" : L"EndSubmit Feedback Fail\r\n");
}

// Changes only what is visible. Edits, ticks and m_pictures keep their contents, so the teacher
// can correct the form and submit again.
void CFeedbackDialogUI::BackToForm() {
  StopLoading();
  Show(L"layoutSuccess", false);
  Show(L"layoutFail", false);
  Show(L"containerSubmit", true);
  Show(L"title", true);
}

// Zeroes every id it handles, so the calls from CloseDialog, OnFinalMessage and the destructor can
// follow one another without cancelling or counting a transfer twice.
void CFeedbackDialogUI::CancelTransfers() {
  for (uint32_t& id : m_uploadIds) {
    if (id != 0) CUploadTaskManager::GetInstance()->CancelTask(id);
    id = 0;
  }
  if (m_postId != 0) {
    CHttpTaskManager* engine = CHttpTaskManager::GetInstance();
    // 0: the reply is being handed over already and still comes, after the window may be gone.
    if (engine != nullptr && engine->CancelTask(m_postId) == 0) ++m_owedReplies;
  }
  m_postId = 0;
}

void CFeedbackDialogUI::CloseDialog() {
  CancelTransfers();
  // The owner is asked for while the window still exists; the focus goes back to it after the
  // close.
  const HWND owner = ::GetWindow(GetHWND(), GW_OWNER);
  Close(1);
  if (owner != nullptr) ::SetFocus(owner);
}

void CFeedbackDialogUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  // Covers a window that went away without CloseDialog. It must precede the test below, because it
  // may add an owed reply.
  CancelTransfers();
  m_windowGone = true;
  // With a reply still owed the object outlives its window, and OnSubmitReply deletes it when the
  // last one arrives.
  if (m_owedReplies == 0) delete this;
}

bool CFeedbackDialogUI::OnLoginStateChanged(SEventRecord* event) {
  // The event's first value is the new login mode; ChooseContact reads it from the member.
  m_loginMode = static_cast<int>(event->first);
  ChooseContact();
  return true;
}

bool CFeedbackDialogUI::OnLogout(SEventRecord*) {
  // Goes to the typed contact directly, without asking the user service, so the result does not
  // depend on whether the account is already cleared there.
  m_loginMode = -1;
  Show(L"layoutUserContactMode", false);
  Show(L"editContactMode", true);
  return true;
}

CFeedbackDialogUI* OpenFeedbackDialog(HWND frame) {
  auto* dialog = new CFeedbackDialogUI;
  // The size is 0 here; PlaceOverFrame positions the window afterwards. Once created, the dialog
  // deletes itself, so the caller must not.
  const HWND window = dialog->Create(frame, L"FeedbackWindow", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
  if (window == nullptr) {
    delete dialog;
    return nullptr;
  }
  PlaceOverFrame(window, frame);
  return dialog;
}
