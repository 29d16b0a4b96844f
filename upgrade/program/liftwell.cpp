// The Liftwell executable: windows on the display when there is one.
#include "platform/dui/window_backend.h"
#include "platform/win/ui_thread.h"
#include "upgrade/entry/liftwell_main.h"

int main() {
  orva::win::MarkUiThread();
  DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
  return LiftwellWinMain(nullptr, nullptr, nullptr, 0);
}
