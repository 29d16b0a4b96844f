// Skins built through the builder (program classes, reuse, bad files) and
// modal dialogs running their own loop.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/image_description.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::CSkinWindow;

// Builds skins from files and from inline markup, takes a modal dialog and an adopted window
// through their lives, and runs image descriptions through a table of cases. CountdownUI plays a
// class the program itself supplies: the window's createControl callback makes one where the skin
// asks for a Countdown, and its GetClass lets the test recognise it. A builder can build its last
// markup again when Create is called without arguments. The resource path and the language are set
// through static calls, not on a window or builder.
class CountdownUI : public DuiLib::CLabelUI {
 public:
  const wchar_t* GetClass() const override { return L"CountdownUI"; }
};

class DialogTest : public orva::test::ProgramFolderTest {};

TEST_F(DialogTest, ProgramClassesComeFromTheCallbackAndParsedMarkupIsReused) {
  CSkinWindow window(L"dialog.xml");
  // Set before Open, which builds the skin. The view makes the comparison go by characters, where
  // two bare pointers would be compared by address.
  window.createControl = [](const wchar_t* name) -> DuiLib::CControlUI* {
    return std::wstring_view(name) == L"Countdown" ? new CountdownUI : nullptr;
  };
  ASSERT_NE(window.Open(), nullptr);
  DuiLib::CControlUI* countdown = window.Find(L"countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_STREQ(countdown->GetClass(), L"CountdownUI");
  EXPECT_NE(window.Find(L"CLOSEBTN"), nullptr);  // names match ignoring case

  DuiLib::CDialogBuilder builder;
  std::unique_ptr<DuiLib::CControlUI> first(
      builder.Create(L"<VerticalLayout name=\"card\"><Label name=\"t\" text=\"x\"/></VerticalLayout>"));
  // Without arguments the builder makes a new tree from the markup it was last given. Each tree
  // has an owner of its own here, so the two must not share controls.
  std::unique_ptr<DuiLib::CControlUI> second(builder.Create());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_STREQ(second->GetClass(), L"VerticalLayoutUI");
  DestroyWindow(window);
}

TEST_F(DialogTest, ASkinTextNamedByItsIdShowsInTheCurrentLanguage) {
  // Adjacent literals join into one, and the L prefix makes the whole path wide.
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_DUI_TEST_DATA "language", L"bo_CN"));
  DuiLib::CDialogBuilder builder;
  std::unique_ptr<DuiLib::CControlUI> card(
      builder.Create(L"<VerticalLayout><Label name=\"t\" text=\"%[6801]\" tooltip=\"%[106002]\"/><Edit name=\"e\" "
                     L"tiptext=\"%[6801]\"/></VerticalLayout>"));
  ASSERT_NE(card, nullptr);
  auto* layout = static_cast<DuiLib::CContainerUI*>(card->GetInterface(L"Container"));
  EXPECT_EQ(layout->GetItemAt(0)->GetText().Str(), L"ཐོན་ཁུངས།");
  EXPECT_EQ(layout->GetItemAt(0)->GetToolTip().Str(), L"Line one\nline two");
  EXPECT_EQ(static_cast<DuiLib::CEditUI*>(layout->GetItemAt(1))->GetTipText().Str(), L"ཐོན་ཁུངས།");

  // The same markup built again after a change of language shows the new language.
  ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_DUI_TEST_DATA "language", L"en_US"));
  // This works only if the builder keeps the ids and not the words they stood for; otherwise the
  // label would still show the first language.
  std::unique_ptr<DuiLib::CControlUI> again(builder.Create());
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(again.get())->GetItemAt(0)->GetText().Str(), L"Resources");
}

TEST_F(DialogTest, MissingOrMalformedSkinsBuildNothing) {
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_DUI_TEST_DATA);
  DuiLib::CDialogBuilder builder;
  EXPECT_EQ(builder.Create(L"Skins\\absent.xml"), nullptr);
  EXPECT_EQ(builder.Create(L"<VerticalLayout><Label"), nullptr);
  // This markup is well formed, but the Window holds no control, so there is no root to return.
  EXPECT_EQ(builder.Create(L"<Window size=\"10,10\"/>"), nullptr);
}

TEST_F(DialogTest, AModalDialogRunsItsOwnLoopAndReturnsItsCode) {
  CSkinWindow owner;
  ASSERT_NE(owner.Open(), nullptr);
  CSkinWindow dialog(L"dialog.xml");
  ASSERT_NE(dialog.Open(40, 40, owner), nullptr);
  // Moves the owner well away from the dialog at (40, 40), so centring has real work to do.
  MoveWindow(owner, 300, 200, 800, 600, FALSE);
  dialog.CenterWindow();
  RECT ownerRect{}, placed{};
  GetWindowRect(owner, &ownerRect);
  GetWindowRect(dialog, &placed);
  // The sum of two edges is twice the centre, which avoids halves. An owner from 300 to 1100 gives
  // 1400, and so must the dialog. The height may differ by 1, as an odd and an even height cannot
  // share a centre.
  EXPECT_EQ(placed.left + placed.right, ownerRect.left + ownerRect.right) << "centred over its owner";
  EXPECT_LE(std::abs((placed.top + placed.bottom) - (ownerRect.top + ownerRect.bottom)), 1);
  // Posted before the loop starts: only the dialog's own loop can serve it.
  dialog.Close(7);
  EXPECT_EQ(dialog.ShowModal(), 7u);
  EXPECT_FALSE(IsWindow(dialog.GetHWND()));
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST_F(DialogTest, AnAdoptedWindowLoadsItsSkinOnCreateAndStaysUsableAfterTheObjectGoes) {
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_DUI_TEST_DATA);
  WNDCLASSEX plain{};
  plain.lpfnWndProc = DefWindowProc;
  plain.lpszClassName = L"OrvaPlainDialog";
  RegisterClassEx(&plain);
  HWND raw = CreateWindowEx(0, L"OrvaPlainDialog", L"Plain", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  {
    CSkinWindow adopter;
    // CreateWindowEx sent its WM_CREATE before the adopter was there to hear it, so the message is
    // sent again by hand to make it load its skin.
    ASSERT_EQ(adopter.Subclass(raw), raw);
    ::SendMessage(raw, WM_CREATE, 0, 0);
    EXPECT_NE(adopter.Find(L"okBtn"), nullptr);
    // Must come before the adopter's life ends at the brace, so that later messages do not lead to
    // an object that is gone.
    adopter.Unsubclass();
  }
  // The window answers its own procedure again.
  EXPECT_EQ(::SendMessage(raw, WM_APP + 5, 0, 0), 0);
  EXPECT_TRUE(DestroyWindow(raw));
}

// A sourceRight of -1 means that no source was given, and a fade of 255 is what a text without one
// gets. For refused texts the last three fields are not looked at.
struct DescriptionCase {
  const wchar_t* text;
  bool valid;
  const wchar_t* file;
  LONG sourceRight;
  BYTE fade;
};

// The refused ones have three numbers in place of four, an unclosed quote, no file, and a fade of
// 300, which is past the 255 a BYTE holds.
const DescriptionCase kDescriptions[] = {
    {L"icon.png", true, L"icon.png", -1, 255},
    {L"file='a.png' source='0,0,24,24' corner='4,4,4,4'", true, L"a.png", 24, 255},
    {L"file=\"b.png\" fade='128' xtiled='true'", true, L"b.png", -1, 128},
    {L"file='a.png' source='0,0,24'", false, nullptr, 0, 0},
    {L"file='a.png", false, nullptr, 0, 0},
    {L"source='0,0,1,1'", false, nullptr, 0, 0},
    {L"file='a.png' fade='300'", false, nullptr, 0, 0},
};

TEST(ImageDescriptionTest, ReadsTheFieldsAndRefusesMalformedOnes) {
  for (const DescriptionCase& c : kDescriptions) {
    auto info = DuiLib::ParseImageDescription(c.text);
    // Ends the test on a mismatch, because the lines below read the result without asking again
    // whether it is there.
    ASSERT_EQ(info.has_value(), c.valid) << std::filesystem::path(c.text).string();
    if (!c.valid) continue;
    EXPECT_EQ(info->sFile, c.file);
    EXPECT_EQ(info->rcSource ? info->rcSource->right : -1, c.sourceRight);
    EXPECT_EQ(info->uFade, c.fade);
  }
}

}  // namespace
