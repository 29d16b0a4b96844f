// The feedback form: the posted document and its body bytes, the contact's
// kinds, the picture slots' refusals, and the dialog against the loopback
// feedback service, where the pictures go up one after another before the
// form and any failing step ends the submission in the failure view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/cloud_request_list.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "misc/help/feedback_dialog_ui.h"
#include "misc/help/feedback_form.h"
#include "misc/help/form_post_body.h"
#include "net/http_task_manager.h"
#include "net/upload/upload_task_manager.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/core/ui_pump.h"
#include "tests/misc/run_folder_skins.h"
#include "tests/support/cloudsim/feedback_module.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// The percent sign is coded twice over in stages. FeedbackDocument turns each % into %25, and
// FormPostBody then codes characters such as the space and the ampersand but leaves those %25 as
// they are. So "50% & more" is "50%25 & more" in the document and "50%25%20%26%20more" in the
// body, and a single decoding restores the text.
TEST(FeedbackForm, TheDocumentCarriesEveryTextWithItsPercentCodedAndTheBodyDecodesOnceToIt) {
  SFeedbackForm form;
  // Two kinds are ticked but only C has a detail, so the letters are joined to "A|C" while "op" is
  // asked for C alone.
  form.letters = "AC";
  form.details = {{'C', L"100% grey"}};
  form.description = L"50% & more";
  form.contact = L"t_1@school.example";
  form.userName = L"ann%";
  form.version = L"2.1%";
  // The second address holds a bare % to show that addresses are coded like typed text: "%2.png"
  // becomes "%252.png" in the document and is "%2.png" again after decoding.
  form.pictures = {L"http://p/1.png", L"http://p/%2.png"};
  const Json::Value document = FeedbackDocument(form);
  EXPECT_EQ(document["prbType"], "A|C");
  EXPECT_EQ(document["prbDescript"], "50%25 & more");
  EXPECT_EQ(document["op"]["C"], "100%25 grey");
  EXPECT_EQ(document["contactType"], 1);
  // The form above leaves the user id unset, and the document carries it as the text "0", not as a
  // number like contactType.
  EXPECT_EQ(document["userId"], "0");
  EXPECT_EQ(document["userName"], "ann%25");
  EXPECT_EQ(document["versionCode"], "2.1%25");
  EXPECT_EQ(document["pic"], "http://p/1.png|http://p/%252.png");
  EXPECT_EQ(document["fro"], 1);
  const std::string body = FormPostBody(document);
  EXPECT_NE(body.find("50%25%20%26%20more"), std::string::npos) << body;
  // Searching backwards from position 0 can only match at the very start, so this checks a prefix.
  // JsonCpp keeps object members sorted, which puts "contacContent" first: its capital C sorts
  // before the small t of "contactType".
  EXPECT_EQ(body.rfind("data={\n%20%20%20\"contacContent\"%20:%20"), 0u) << "styled; line breaks and quotes raw";
  const std::optional<std::string> decoded = cloudsim::FeedbackModule::FormValue(body);
  ASSERT_TRUE(decoded);
  Json::Value received;
  ASSERT_TRUE(Json::Reader().parse(*decoded, received));
  EXPECT_EQ(received["prbDescript"], "50% & more") << "one decoding gives the teacher's text back";
  EXPECT_EQ(received["userName"], "ann%");
  EXPECT_EQ(received["pic"], "http://p/1.png|http://p/%2.png");

  // Nothing but a letter and a version is given. An empty contact still sends "contacContent" but
  // leaves out "contactType", an empty description is left out altogether, and "op" stays an empty
  // object. The document is const, so indexing it cannot add the members that isMember then looks
  // for.
  const Json::Value bare = FeedbackDocument(SFeedbackForm{"E", {}, L"", L"", 0, L"", L"2.1", {}});
  EXPECT_EQ(bare["pic"], "");
  EXPECT_EQ(bare["contacContent"], "");
  EXPECT_FALSE(bare.isMember("contactType"));
  EXPECT_FALSE(bare.isMember("prbDescript"));
  EXPECT_TRUE(bare["op"].isObject() && bare["op"].empty());
}

TEST(FeedbackForm, ContactKinds) {
  // Kind 1 is a mail address with a dot after the @, kind 2 a phone number of exactly eleven
  // digits with an accepted prefix, and 0 neither. 138 and 148 are accepted and 168 is not; ten or
  // twelve digits fail even when they begin with 138.
  const struct {
    const wchar_t* contact;
    int type;
  } cases[] = {{L"a-b_c@d.e", 1},       {L"a@b", 0},          {L"a@b.c.d", 1},   {L"a b@c.d", 0},
               {L"13812345678", 2},     {L"14812345678", 2},  {L"16812345678", 0}, {L"1381234567", 0},
               {L"12345", 0},           {L"138123456789", 0}, {L"", 0}};
  for (const auto& c : cases) EXPECT_EQ(ContactType(c.contact), c.type) << fs::path(c.contact).string();
}

class FeedbackPicturesTest : public ProgramFolderTest {
 protected:
  // Writes a real file of exactly the given size, since the slots judge a picture by its file. The
  // stream is a temporary and is closed before the path is returned. Calling it again with the
  // same name rewrites the file and gives the same path, which the tests use to name a picture a
  // second time.
  std::wstring Picture(const std::string& name, uintmax_t size) {
    const fs::path file = Home() / name;
    std::ofstream(file, std::ios::binary) << std::string(size, 'p');
    return FromFsPath(file);
  }
  CFeedbackPictureSlots slots;
};

TEST_F(FeedbackPicturesTest, AChoiceIsRefusedWholeOrAddsWhatFitsWithOneNotice) {
  // RefusalOf judges only how many pictures are chosen, against the slots still free. With all
  // five free, six are refused and five pass; with three filled, a choice of three gets a
  // different notice because only two are free.
  EXPECT_EQ(slots.RefusalOf(6), CFeedbackPictureSlots::kTooManyText);
  EXPECT_EQ(slots.RefusalOf(5), 0);
  EXPECT_EQ(slots.Add({Picture("a.png", 3), Picture("b.png", 3), Picture("c.png", 3)}), 0);
  EXPECT_EQ(slots.RefusalOf(3), CFeedbackPictureSlots::kFreeBeforeText);
  EXPECT_EQ(slots.Free(), 2u);
  // The path equals the one in the first slot, so the choice adds nothing and two slots stay free
  // for the next step.
  EXPECT_EQ(slots.Add({Picture("a.png", 3)}), CFeedbackPictureSlots::kDuplicateText);
  // The four paths are one byte over the limit, empty, exactly at the limit, and a file that does
  // not exist. Only the third is attached, so the limit itself is allowed. Add does not refuse the
  // choice for having four paths with two slots free; that is left to RefusalOf.
  EXPECT_EQ(slots.Add({Picture("big.png", CFeedbackPictureSlots::kLargest + 1), Picture("empty.png", 0),
                       Picture("edge.png", CFeedbackPictureSlots::kLargest), FromFsPath(Home() / "gone.png")}),
            CFeedbackPictureSlots::kEmptyText)
      << "the empty file's notice wins; the valid file of the choice is still attached";
  // Slots count from 0, so index 3 is the fourth picture, after a, b and c.
  EXPECT_EQ(slots.At(3), Picture("edge.png", CFeedbackPictureSlots::kLargest));
  EXPECT_EQ(slots.Add({Picture("big.png", CFeedbackPictureSlots::kLargest + 1)}), CFeedbackPictureSlots::kTooLargeText);
  // Removing b from a, b, c, edge moves the later pictures down by one: c is then at 1, edge at 2,
  // and slot 3 reads as an empty path.
  slots.Remove(1);
  EXPECT_EQ(slots.Filled(), 3u);
  EXPECT_EQ(fs::path(slots.At(1)).filename(), "c.png");
  EXPECT_EQ(fs::path(slots.At(2)).filename(), "edge.png");
  EXPECT_TRUE(slots.At(3).empty());
}

// A submission runs from the dialog to the two task managers and on to the loopback server. The
// replies arrive at the reply window, whose callback passes them to the request list, so the
// dialog moves on only while messages are pumped.
class FeedbackDialogTest : public ProgramFolderTest {
 protected:
  // The host setting is written and both managers have their reply window before the dialog opens.
  // A failed assertion here makes gtest skip the test body but still run TearDown, which therefore
  // copes with a window that was never made.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseTheRunFoldersSkins());
    GetAppSettings()->WriteString(setting::kFeedbackHost, Utf8ToWide(m_cloud.Address()));
    CHttpTaskManager::GetInstance()->Initialize();
    CHttpTaskManager::GetInstance()->SetMainWindow(m_replies.Window());
    CUploadTaskManager::GetInstance()->Initialize();
    CUploadTaskManager::GetInstance()->SetMainWindow(m_replies.Window());
    m_dialog = OpenFeedbackDialog(m_frame.Window());
    ASSERT_NE(m_dialog, nullptr);
    // The handle is kept apart from the dialog so that TearDown can ask whether the window still
    // exists without touching the dialog object.
    m_window = m_dialog->GetHWND();
  }
  void TearDown() override {
    if (IsWindow(m_window)) DestroyWindow(m_window);
    // The managers are singletons and outlive this fixture, so they must let go of the reply
    // window before the members are destroyed.
    CHttpTaskManager::GetInstance()->SetMainWindow(nullptr);
    CUploadTaskManager::GetInstance()->SetMainWindow(nullptr);
    ProgramFolderTest::TearDown();
  }
  // Callers use the result unchecked, so the name must be one that the dialog's skin defines.
  DuiLib::CControlUI* Control(const wchar_t* name) { return m_dialog->GetPaintManager().FindControl(name); }
  // Selected(true) sets the box and does not toggle it, so ticking one twice leaves it ticked. The
  // cast is unchecked: the name must belong to an option control.
  void Tick(const wchar_t* checkBox) { static_cast<DuiLib::COptionUI*>(Control(checkBox))->Selected(true); }
  std::wstring Picture(const std::string& name, const std::string& bytes) {
    const fs::path file = Home() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return FromFsPath(file);
  }
  // Replies come in as window messages, so the wait has to pump them; a plain sleep would never
  // see the view change.
  bool Shows(const wchar_t* view) {
    return PumpUntil([&] { return Control(view)->IsVisible(); });
  }
  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }

  cloudsim::CloudServer m_cloud;  // before the engines: they read the test authority's file once
  // The reference is initialised from m_cloud, so it has to be declared after it.
  cloudsim::FeedbackModule& m_service = m_cloud.AddModule<cloudsim::FeedbackModule>();
  cloudsim::CReplyWindow m_replies{&Deliver};
  CEventBusFrame m_frame;
  CFeedbackDialogUI* m_dialog = nullptr;
  HWND m_window = nullptr;
};

// The problem kinds are boxes a teacher sees and ticks: each showed only its text, no box to tick.
TEST_F(FeedbackDialogTest, EveryProblemKindShowsABoxThatTickingChanges) {
  ::SetWindowPos(m_window, nullptr, 0, 0, 1100, 768, SWP_NOZORDER | SWP_NOACTIVATE);
  // Paints the window at once and copies a patch of up to 16 x 16 pixels from the left end of the
  // entry. For an entry at 100, 200 that is columns 104 to 119 and rows 206 to 221. The patch is
  // clipped to the captured picture, so it comes back empty for an entry beyond the edge.
  const auto boxPixels = [&](DuiLib::CControlUI* kind) {
    ::InvalidateRect(m_window, nullptr, FALSE);
    ::UpdateWindow(m_window);
    const orva::win::SFrame shot = orva::win::CaptureWindow(m_window);
    const RECT at = kind->GetPos();
    std::vector<uint32_t> box;
    for (LONG y = at.top + 6; y < at.top + 22 && y < shot.size.cy; ++y) {
      for (LONG x = at.left + 4; x < at.left + 20 && x < shot.size.cx; ++x) {
        // The pixels lie row after row, so a pixel's index is y times the width plus x.
        box.push_back(shot.pixels[static_cast<size_t>(y) * shot.size.cx + x]);
      }
    }
    return box;
  };
  for (const wchar_t* name : {L"chkResource", L"chkOperation", L"chkStyle", L"chkFunction", L"chkFluency", L"chkOther"}) {
    SCOPED_TRACE(WideToUtf8(name));
    auto* kind = static_cast<DuiLib::COptionUI*>(Control(name));
    const std::vector<uint32_t> empty = boxPixels(kind);
    // An entry outside the window gives no pixels, and front() below must not be called on an
    // empty vector.
    ASSERT_FALSE(empty.empty());
    // If every pixel equals the first, the patch is one flat colour and holds no box.
    EXPECT_NE(std::count(empty.begin(), empty.end(), empty.front()), static_cast<std::ptrdiff_t>(empty.size()))
        << "no box is drawn";
    kind->Selected(true);
    EXPECT_NE(boxPixels(kind), empty) << "ticking does not show";
  }
}

TEST_F(FeedbackDialogTest, ThePicturesGoUpInTheirOrderAndThenTheFormWithTheirAddresses) {
  // The file contents serve as marks: the service records the bytes it receives, so their order
  // can be compared below.
  m_dialog->AddPictures({Picture("one.png", "first"), Picture("two.png", "second")});
  Tick(L"chkStyle");
  Control(L"editStyle")->SetText(L"grey");
  Control(L"editDescription")->SetText(L"50% & more");
  m_dialog->BeginSubmit();
  m_dialog->BeginSubmit();  // a second click while it runs sends nothing more
  ASSERT_TRUE(Shows(L"layoutSuccess"));
  EXPECT_FALSE(Control(L"containerSubmit")->IsVisible());
  MoveWindow(m_window, 0, 0, 800, 600, TRUE);
  RECT client{};
  GetClientRect(m_window, &client);
  // The layout follows the resize only as messages are handled, hence the wait. In a client area
  // 800 wide the button's right edge has to reach at least 794.
  EXPECT_TRUE(PumpUntil([&] { return Control(L"btnClose")->GetPos().right >= client.right - 6; }))
      << "the close button keeps its place at the right when the title goes; it is at "
      << Control(L"btnClose")->GetPos().left;
  EXPECT_EQ(m_service.Pictures(), (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(m_service.Forms().size(), 1u);
  const Json::Value form = m_service.Forms().front();
  EXPECT_EQ(form["prbType"], "C");
  EXPECT_EQ(form["op"]["C"], "grey");
  EXPECT_EQ(form["prbDescript"], "50% & more");
  // The service's addresses contain a % of their own, so this also shows that an address taken
  // from a reply survives the coding and decoding of the form.
  EXPECT_EQ(form["pic"], m_cloud.Url("/feedback/pictures/1%.png") + "|" + m_cloud.Url("/feedback/pictures/2%.png"));
  // This notification is handled before SendNotify returns, so the views can be checked without
  // pumping.
  m_dialog->GetPaintManager().SendNotify(Control(L"btnBackFeedback"), L"click");
  EXPECT_TRUE(Control(L"containerSubmit")->IsVisible());
  EXPECT_EQ(Control(L"editDescription")->GetText(), L"50% & more") << "the form stays as the teacher left it";
}

TEST_F(FeedbackDialogTest, AFailingOrUnreadablePictureReplyStopsTheSubmissionInTheFailureView) {
  m_dialog->AddPictures({Picture("one.png", "first"), Picture("two.png", "second")});
  Tick(L"chkOther");
  // The first reply fails by its status, the second by a body that gives no picture address. Both
  // must end in the same view.
  for (const cloudsim::Reply& reply : {cloudsim::Reply::Json(R"({"error":"busy"})", 500),
                                       cloudsim::Reply::Bytes("<html>gateway</html>")}) {
    m_cloud.Script("POST", cloudsim::FeedbackModule::kPicturePath, reply);
    m_dialog->BeginSubmit();
    ASSERT_TRUE(Shows(L"layoutFail"));
    // The submission has to be over here, or BeginSubmit in the next round would be ignored as a
    // second click.
    EXPECT_FALSE(m_dialog->IsSubmitting());
    // Going back keeps the pictures in the form. The second round relies on that, as it adds none
    // itself.
    m_dialog->GetPaintManager().SendNotify(Control(L"btnBackFeedback"), L"click");
  }
  EXPECT_TRUE(m_service.Pictures().empty());
  EXPECT_TRUE(m_service.Forms().empty()) << "no post after a failed picture";
  // Two submissions made two requests, one each, so both stopped at the first picture.
  EXPECT_EQ(m_cloud.RequestsTo(cloudsim::FeedbackModule::kPicturePath).size(), 2u) << "the second picture never went";
}

TEST_F(FeedbackDialogTest, NoKindOrABadContactSendsNothing) {
  // No kind is ticked yet. Nothing is checked straight after this call; the single form counted at
  // the end shows that neither this nor the next attempt sent one.
  m_dialog->BeginSubmit();
  Tick(L"chkResource");
  Control(L"editContactMode")->SetText(L"16812345678");
  m_dialog->BeginSubmit();
  EXPECT_FALSE(m_dialog->IsSubmitting());
  Control(L"editContactMode")->SetText(L"13812345678");
  m_dialog->BeginSubmit();
  ASSERT_TRUE(Shows(L"layoutSuccess"));
  ASSERT_EQ(m_service.Forms().size(), 1u);
  EXPECT_EQ(m_service.Forms().front()["contactType"], 2);
  // Without pictures the member is still sent, as an empty text.
  EXPECT_EQ(m_service.Forms().front()["pic"], "");
}

}  // namespace
}  // namespace orva::test
