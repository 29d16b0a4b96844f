// Every member can be made to fail with a host error, a null object fails with
// E_POINTER, and a host that went away fails everything; the error carries the
// texts the caller builds its message from.
#include <gtest/gtest.h>

#include "platform/pptcom/object_model.h"
#include "platform/win/last_error.h"
#include "platform/win/registry.h"
#include "tests/platform/pptcom/host_test_support.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Adds nothing to its base. gtest builds a new fixture for each test, so the host that one test
// disconnects or resets is not the one the next test gets from SetUp.
class FaultsTest : public PresentationHostTest {};

// Turns a throwing call into a result that can be compared. S_OK means nothing was thrown, and
// exceptions other than _com_error pass through to gtest. The description is written only on
// failure, so on success the caller's string keeps what it held.
HRESULT ErrorOf(const std::function<void()>& call, std::wstring* description = nullptr) {
  try {
    call();
  } catch (const _com_error& error) {
    if (description) *description = error.Description();
    return error.Error();
  }
  return S_OK;
}

TEST_F(FaultsTest, AnInjectedFaultFailsThatMemberOnlyAndAsOftenAsAsked) {
  _Presentation presentation = app.GetPresentations().Add();
  Slides slides = presentation.GetSlides();
  slides.Add(1, ppLayoutBlank);

  // The last argument is the number of calls that fail. The two failures are the Item calls before
  // and after GetCount, which does not use one up, so the third Item call gets through.
  host->InjectFault(L"Slides.Item", E_FAIL, L"Slides.Item : the host refused", 2);
  std::wstring description;
  EXPECT_EQ(ErrorOf([&] { slides.Item(1); }, &description), E_FAIL);
  EXPECT_EQ(description, L"Slides.Item : the host refused");
  EXPECT_EQ(ErrorOf([&] { slides.GetCount(); }), S_OK) << "other members are not touched";
  EXPECT_EQ(ErrorOf([&] { slides.Item(1); }), E_FAIL);
  EXPECT_EQ(ErrorOf([&] { slides.Item(1); }), S_OK) << "the fault was for two calls";

  // Without a count the fault does not wear off: all three adds fail, and it takes ClearFaults to
  // let the next one succeed.
  host->InjectFault(L"Presentations.Add", RPC_E_DISCONNECTED);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ErrorOf([&] { app.GetPresentations().Add(); }), RPC_E_DISCONNECTED);
  // The one presentation is the one added at the top of the test; the three failed adds left none
  // behind.
  EXPECT_EQ(app.GetPresentations().GetCount(), 1) << "a failed member changes nothing";
  host->ClearFaults();
  EXPECT_EQ(ErrorOf([&] { app.GetPresentations().Add(); }), S_OK);
}

TEST_F(FaultsTest, FaultsReachMembersOfEveryKindOfObject) {
  _Presentation presentation = app.GetPresentations().Add();
  // The title layout gives the slide a shape of its own, which the Shape.GetLeft case needs for
  // Item(1). A blank slide would have none.
  _Slide slide = presentation.GetSlides().Add(1, ppLayoutTitle);
  // Pairs the name a fault is injected under, the wrapper class and its method joined by a dot,
  // with a call that reaches that method. The lambdas hold presentation and slide by reference, so
  // both must outlive the table. Members passed on the way, such as GetShapes, are not faulted.
  struct Case {
    const wchar_t* member;
    std::function<void()> call;
  } cases[] = {
      {L"_Application.GetActivePresentation", [&] { app.GetActivePresentation(); }},
      {L"_Presentation.GetFullName", [&] { presentation.GetFullName(); }},
      {L"Slides.FindBySlideID", [&] { presentation.GetSlides().FindBySlideID(slide.GetSlideID()); }},
      {L"Shape.GetLeft", [&] { slide.GetShapes().Item(1).GetLeft(); }},
      {L"Tags.Item", [&] { presentation.GetTags().Item(L"GUID"); }},
      {L"DocumentWindow.PointsToScreenPixelsX", [&] { presentation.GetWindows().Item(1).PointsToScreenPixelsX(1); }},
      {L"SlideShowSettings.Run", [&] { presentation.GetSlideShowSettings().Run(); }},
      {L"PageSetup.GetSlideWidth", [&] { presentation.GetPageSetup().GetSlideWidth(); }},
  };
  for (const auto& c : cases) {
    // The names are plain ASCII, so narrowing them character by character keeps them readable in
    // the trace.
    SCOPED_TRACE(testing::Message() << std::string(c.member, c.member + wcslen(c.member)));
    // A fault for one call: the first call must fail and the second succeed. The second shows that
    // the call is valid by itself, so the error came from the fault, and that nothing is left over
    // for the next case.
    host->InjectFault(c.member, HOST_E_FAIL, L"injected", 1);
    EXPECT_EQ(ErrorOf(c.call), HOST_E_FAIL);
    EXPECT_EQ(ErrorOf(c.call), S_OK);
  }
}

TEST_F(FaultsTest, NullObjectsAndAGoneHostFail) {
  // A default-constructed wrapper holds no object. Calling through it throws E_POINTER, while
  // testing it as a bool is allowed and gives false.
  EXPECT_EQ(ErrorOf([] { Slides().GetCount(); }), E_POINTER);
  EXPECT_EQ(ErrorOf([] { _Application().GetPresentations(); }), E_POINTER);
  EXPECT_FALSE(static_cast<bool>(Shape()));

  _Presentation presentation = app.GetPresentations().Add();
  // The host object still exists here but no longer answers, so both the presentation and the
  // application wrapper report a lost connection.
  host->Disconnect();
  EXPECT_EQ(ErrorOf([&] { presentation.GetName(); }), RPC_E_DISCONNECTED);
  EXPECT_EQ(ErrorOf([&] { app.GetVersion(); }), RPC_E_DISCONNECTED);
  // Gives up the fixture's own reference while the wrappers live on. They must still answer with
  // an error instead of reaching into a host that no longer exists.
  host.reset();
  EXPECT_EQ(ErrorOf([&] { presentation.GetName(); }), RPC_E_DISCONNECTED) << "also once the host object is gone";
}

TEST_F(FaultsTest, AWrongKindOfObjectIsRefusedAsAnInterface) {
  _Presentation presentation = app.GetPresentations().Add();
  // FromDispatch checks what kind of object it is given: a presentation is refused as a slide. A
  // null pointer is not an error and gives an empty wrapper.
  EXPECT_EQ(ErrorOf([&] { _Slide::FromDispatch(presentation.AsDispatch()); }), E_NOINTERFACE);
  EXPECT_FALSE(static_cast<bool>(_Slide::FromDispatch(nullptr)));
}

TEST(ComErrorTest, MessagesFollowTheResultCode) {
  // The number in an IDispatch message is the code's distance from 0x80040200: 0x80040201 gives 1,
  // and 32832, which is 0x8040, belongs to 0x80048240. Codes outside that range with no system
  // text are printed in hex.
  struct Case {
    HRESULT hr;
    const wchar_t* message;
  } cases[] = {
      {E_POINTER, L"Invalid pointer"},
      {E_FAIL, L"Unspecified error"},
      {HOST_E_FAIL, L"IDispatch error #32832"},
      {static_cast<HRESULT>(0x80040201), L"IDispatch error #1"},
      {static_cast<HRESULT>(0x8000FFFE), L"Unknown error 0x8000FFFE"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(_com_error(c.hr).ErrorMessage(), c.message);
  }
  // The description is the text handed in with the error, apart from the message derived from the
  // code.
  EXPECT_EQ(_com_error(E_FAIL, L"why").Description(), L"why");
}

// Builds on the program folder alone, not on PresentationHostTest, because these tests install and
// start the host through the COM calls themselves and must begin without one.
class ComRuntimeTest : public ProgramFolderTest {
 protected:
  // The default value of HKCR\PowerPoint.Application\CurVer; "absent" without the key.
  static std::wstring RegisteredClass() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, L"PowerPoint.Application\\CurVer", 0, KEY_READ, &key) != ERROR_SUCCESS) {
      return L"absent";
    }
    wchar_t value[64] = {};
    // Holds back one character of the zeroed buffer, so the text ends in a null even when the
    // value was stored without one.
    DWORD size = sizeof(value) - sizeof(wchar_t);
    const LONG read = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    // Keeps a key whose default value cannot be read apart from a missing key.
    return read == ERROR_SUCCESS ? std::wstring(value) : L"no value";
  }
};

TEST_F(ComRuntimeTest, AnInstalledHostRegistersItsVersionedClassUntilItIsUninstalled) {
  EXPECT_EQ(RegisteredClass(), L"absent");
  CPresentationHost::Install();
  EXPECT_EQ(RegisteredClass(), L"PowerPoint.Application.16");
  CHostOptions options;
  options.version = L"12.0";
  // Installed over the first one with no uninstall between. The later version replaces the
  // registered class, and the single Uninstall below clears both.
  CPresentationHost::Install(options);
  EXPECT_EQ(RegisteredClass(), L"PowerPoint.Application.12") << "the version installed last";
  CPresentationHost::Uninstall();
  EXPECT_EQ(RegisteredClass(), L"absent");
}

// Start-up asks whether a browser plug-in's control is registered by its class name.
TEST_F(ComRuntimeTest, OtherClassNamesAnswerFromTheirRegisteredClassId) {
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(L"ShockwaveFlash.ShockwaveFlash", &clsid), CO_E_CLASSSTRING);
  // A well-formed id, the same id without its braces, and one with only eleven digits in the last
  // group. The good one comes first because its parsed fields are checked after the loop.
  const struct {
    const wchar_t* value;
    HRESULT result;
  } cases[] = {{L"{D27CDB6E-AE6D-11CF-96B8-444553540000}", S_OK},
               {L"D27CDB6E-AE6D-11CF-96B8-444553540000", CO_E_CLASSSTRING},
               {L"{D27CDB6E-AE6D-11CF-96B8-44455354000}", CO_E_CLASSSTRING}};
  for (const auto& c : cases) {
    HKEY key = nullptr;
    // An existing key is opened rather than refused, so later rounds overwrite the default value
    // set by the first.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L"ShockwaveFlash.ShockwaveFlash\\CLSID", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring text = c.value;
    // The size leaves out the terminating null, so the lookup has to take the end of the text from
    // the stored length.
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() * sizeof(wchar_t)));
    RegCloseKey(key);
    EXPECT_EQ(CLSIDFromProgID(L"ShockwaveFlash.ShockwaveFlash", &clsid), c.result) << text;
  }
  // These are still the fields of the first case: the two failed lookups after it must leave clsid
  // as it was. Data4 starts with the fourth group, so its first byte is 0x96 and its last is the
  // final 00.
  EXPECT_EQ(clsid.Data1, 0xD27CDB6Eu);
  EXPECT_EQ(clsid.Data4[7], 0x00);
  EXPECT_EQ(clsid.Data4[0], 0x96);
}

TEST_F(ComRuntimeTest, CreatingTheApplicationAttachesToTheInstalledHost) {
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(L"Word.Application", &clsid), CO_E_CLASSSTRING);
  ASSERT_EQ(CLSIDFromProgID(L"PowerPoint.Application", &clsid), S_OK);
  IDispatchPtr object;
  // The class id was resolved without this test installing a host. Creating an object from it is a
  // separate matter and fails as long as none is installed.
  CPresentationHost::Uninstall();
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, &object), REGDB_E_CLASSNOTREG);

  CHostOptions options;
  options.version = L"12.0";
  CPresentationHost::Install(options);
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, &object), S_OK);
  EXPECT_EQ(OleRun(object), S_OK);
  _Application first = _Application::FromDispatch(object);
  EXPECT_EQ(first.GetVersion(), L"12.0");
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, &object), S_OK);
  EXPECT_EQ(_Application::FromDispatch(object), first) << "one running instance";

  // The host goes away but stays installed, so the next creation has to start a new one instead of
  // handing out the dead application.
  CPresentationHost::Running()->Disconnect();
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, &object), S_OK);
  EXPECT_FALSE(_Application::FromDispatch(object) == first) << "a host that went away is started again";
  CPresentationHost::Uninstall();
}

TEST_F(ComRuntimeTest, TheRunningHostIsFoundWithoutStartingOneAndEndsOnlyForItsOwnObject) {
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(L"PowerPoint.Application", &clsid), S_OK);
  IDispatchPtr running;
  CPresentationHost::Install();
  // Installed is not the same as running: the lookup fails until CoCreateInstance has started the
  // host.
  EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE);
  EXPECT_EQ(CPresentationHost::Active(), nullptr) << "looking does not start a host";

  IDispatchPtr created;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, &created), S_OK);
  ASSERT_EQ(GetActiveObject(clsid, nullptr, &running), S_OK);
  EXPECT_EQ(_Application::FromDispatch(running), _Application::FromDispatch(created));

  // Keeps the host object alive past its end, so that IsConnected can still be asked after
  // TerminateServer.
  std::shared_ptr<CPresentationHost> first = CPresentationHost::Active();
  EXPECT_EQ(TerminateServer(nullptr), E_POINTER);
  // The host made here is not the active one. The temporary lives until the end of the full
  // expression, so its object is still valid during the call.
  EXPECT_EQ(TerminateServer(CPresentationHost::Create()->Application().AsDispatch()), RPC_E_DISCONNECTED);
  EXPECT_TRUE(first->IsConnected()) << "another server's object ends nothing here";
  EXPECT_EQ(TerminateServer(created), S_OK);
  EXPECT_FALSE(first->IsConnected());
  // The host is still installed, but once ended it can no longer be found as running.
  EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE);
  CPresentationHost::Uninstall();
}

}  // namespace
}  // namespace orva::test
