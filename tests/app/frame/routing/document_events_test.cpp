// The host's reports of documents opened and saved, a browser page's content
// update at the end of an insert, and a phone's login for an action, raised
// on the event bus to a real frame.
#include <gtest/gtest.h>

#include "app/shell/pavlet_app.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "platform/mfc/document.h"
#include "tests/app/frame/routing/routing_fixture.h"

namespace orva::test {
namespace {

// These codes travel as the first argument of kPresentationOperation, and each fixes the layout of
// the stream behind it: kind, name and path for an opened document, path and sync flag for a saved
// one.
constexpr intptr_t kDocumentOpened = 3;
constexpr intptr_t kDocumentSaved = 4;

// The stream's address travels as an integer, and the pump lets anything the event posts run
// before a test checks its effects. Callers pass a stream made with new and never touch or delete
// it afterwards, so do not pass one from the stack.
void RaiseOperation(intptr_t code, CByteStream* stream) {
  BroadcastEvent(event_id::kPresentationOperation, code, reinterpret_cast<intptr_t>(stream));
  PumpWindowMessages();
}

TEST_F(RoutingTest, AnOpenedDocumentOtherThanTheProgramsIsSavedAndBecomesTheOpenFile) {
  // The start-up open has to be over first, or it could replace the path set next or add calls of
  // its own to the first case.
  WaitForTheViewsStartupOpen();
  CPavletApp::GetInstance()->SetOpenFilePath(L"C:\\Lessons\\Deck.pptx");
  const struct {
    int32_t kind;
    // The first path differs from the program's only in letter case and expects no save, so the
    // comparison must ignore case.
    const wchar_t* name;
    const wchar_t* path;
    std::vector<std::string> saves;
  } cases[] = {{2, L"Deck", L"c:\\lessons\\DECK.pptx", {}},
               {3, L"Other", L"D:\\Other.pptx", {"SavePPT(1,1)"}},
               {1, L"Deckedit", L"D:\\Deckedit.odp", {"SavePPT(1,2)"}}};
  for (const auto& opened : cases) {
    control.calls.clear();
    auto* stream = new CByteStream(16);
    stream->WriteInt(opened.kind);
    stream->WriteWString(opened.name);
    stream->WriteWString(opened.path);
    RaiseOperation(kDocumentOpened, stream);
    EXPECT_EQ(frame->m_nDocKind, opened.kind);
    EXPECT_EQ(control.calls, opened.saves) << WideToUtf8(opened.path);
  }
  EXPECT_EQ(frame->m_strDocPath, L"D:\\Deckedit.odp");
  EXPECT_EQ(CPavletApp::GetInstance()->GetOpenFilePath(), L"D:\\Deckedit.odp");
  // A stream too short for the kind reads it as 0.
  RaiseOperation(kDocumentOpened, new CByteStream(2));
  // The last case left the kind at 1, so a 0 here was really written and is not a leftover.
  EXPECT_EQ(frame->m_nDocKind, 0);
}

TEST_F(RoutingTest, ASavedDocumentIsRecordedAndOnlyASyncOfSlideImagesTellsThePhones) {
  WaitForTheViewsStartupOpen();
  auto saved = [&](const std::wstring& path, int32_t sync) {
    auto* stream = new CByteStream(16);
    stream->WriteWString(path);
    stream->WriteInt(sync);
    RaiseOperation(kDocumentSaved, stream);
  };
  saved(L"D:\\First.pptx", 0);
  EXPECT_EQ(CPavletApp::GetInstance()->GetOpenFilePath(), L"D:\\First.pptx");
  EXPECT_TRUE(std::find(routed.calls.begin(), routed.calls.end(), "Info.RequestSync") == routed.calls.end());
  saved(L"D:\\Second.pptx", 1);
  EXPECT_EQ(CPavletApp::GetInstance()->GetOpenFilePath(), L"D:\\Second.pptx");
  // The count covers both saves, so exactly one request means that the save with flag 0 added
  // none.
  EXPECT_EQ(std::count(routed.calls.begin(), routed.calls.end(), "Info.RequestSync"), 1);
  ASSERT_NE(frame->GetActiveDocument(), nullptr);
  EXPECT_EQ(std::wstring(frame->GetActiveDocument()->GetPathName().GetString()), L"D:\\Second.pptx");
}

// Paths about the old 260-character limit reach the frame, the application and the document whole.
TEST_F(RoutingTest, LongDocumentPathsAreKeptWhole) {
  WaitForTheViewsStartupOpen();
  // 259 characters and a terminator just fill a buffer of 260, 260 is the first length that would
  // not fit, and 300 is well past the edge.
  for (const size_t length : {259u, 260u, 261u, 300u}) {
    SCOPED_TRACE(length);
    // The drive prefix takes 3 characters and the extension 5, hence the 8: a length of 260 gets
    // 252 letters.
    const std::wstring path = L"D:\\" + std::wstring(length - 8, L'a') + L".pptx";
    ASSERT_EQ(path.size(), length);
    auto* opened = new CByteStream(16);
    opened->WriteInt(2);
    opened->WriteWString(L"Deck");
    opened->WriteWString(path);
    RaiseOperation(kDocumentOpened, opened);
    EXPECT_EQ(frame->m_strDocPath, path);
    EXPECT_EQ(CPavletApp::GetInstance()->GetOpenFilePath(), path);
    auto* saved = new CByteStream(16);
    saved->WriteWString(path);
    saved->WriteInt(1);
    RaiseOperation(kDocumentSaved, saved);
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(std::wstring(frame->GetActiveDocument()->GetPathName().GetString()), path);
    EXPECT_EQ(CPavletApp::GetInstance()->GetOpenFilePath(), path);
  }
}

// Stands in for the player page. It rewinds the stream, then reads in the order number, text,
// folder, and copies the values during the call so that the test need not keep the stream.
struct SPlayerPageReader {
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->first);
    stream->position = 0;
    value = stream->ReadInt();
    text = stream->ReadWString();
    folder = stream->ReadWString();
    ++seen;
    return true;
  }
  int value = -1;
  std::wstring text;
  std::wstring folder;
  int seen = 0;
};

TEST_F(RoutingTest, ABrowserContentUpdateTellsThePlayerPageItsPlayerAndMainFolder) {
  SPlayerPageReader reader;
  CEventBus::GetInstance()->Subscribe(event_id::kInsertFinishedStream, MakeEventDelegate(&reader, &SPlayerPageReader::OnEvent));
  routed.playerValue = 3;
  routed.playerText = L"course player";
  // Both codes must lead to the same event for the page, which is why two are expected to be seen.
  for (int32_t code : {1112, 1122}) {
    auto* stream = new CByteStream(16);
    stream->WriteInt(code);
    stream->WriteInt(0);
    stream->WriteWString(L"C:\\p\\q\\main.xml");
    stream->WriteInt(0);
    stream->WriteInt(0);
    BroadcastEvent(event_id::kInsertCommandFinished, reinterpret_cast<intptr_t>(stream), 0);
  }
  // The bus outlives this test while the reader is a local, so the same delegate has to be taken
  // off before the reader goes.
  CEventBus::GetInstance()->Unsubscribe(event_id::kInsertFinishedStream,
                                        MakeEventDelegate(&reader, &SPlayerPageReader::OnEvent));
  EXPECT_EQ(reader.seen, 2);
  EXPECT_EQ(reader.value, 3);
  EXPECT_EQ(reader.text, L"course player");
  // The file name is cut off and the separators are turned round: C:\p\q\main.xml becomes C:/p/q.
  EXPECT_EQ(reader.folder, L"C:/p/q");
}

TEST_F(RoutingTest, APhonesLoginForAnActionGoesToTheGroupExplorerFromItsStart) {
  // Unlike the heap streams above, this one stays the test's own, so its receiver must not free
  // it.
  CByteStream login(16);
  login.WriteInt(7);
  login.WriteWString(L"upload");
  BroadcastEvent(event_id::kPhoneUserLoggedIn, reinterpret_cast<intptr_t>(&login), 0);
  EXPECT_EQ(std::count(routed.calls.begin(), routed.calls.end(), "GroupExplorer.ShowLoginForAction(0)"), 1);
  BroadcastEvent(event_id::kPhoneUserLoggedIn, 0, 0);
  // The count is still 1 from the first event: a login without a stream is not passed on.
  EXPECT_EQ(std::count(routed.calls.begin(), routed.calls.end(), "GroupExplorer.ShowLoginForAction(0)"), 1);
}

}  // namespace
}  // namespace orva::test
