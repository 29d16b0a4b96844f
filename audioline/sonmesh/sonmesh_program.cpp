#include "audioline/sonmesh/sonmesh_program.h"

#include "audioline/sonmesh/main_window_setting.h"
#include "audioline/sonmesh/sonmesh_command_line.h"
#include "audioline/sonmesh/sonmesh_commands.h"
#include "audioline/sonmesh/trace.h"
#include "platform/win/copy_data.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace ZVLineWin {

namespace {

constexpr const wchar_t* kTitle = L"Sonmesh";
constexpr const wchar_t* kLineClass = L"SONMESH";
constexpr const wchar_t* kAmrClass = L"ZVLINEAUDIO";
constexpr WPARAM kMenuExit = 105;

LRESULT SonmeshWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
      SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return 0;
    }
    case WM_COPYDATA: {
      auto* commands = reinterpret_cast<CSonmeshCommands*>(GetWindowLongPtr(window, GWLP_USERDATA));
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (commands && copy) {
        commands->OnCopyData(static_cast<DWORD>(copy->dwData),
                             std::string_view(static_cast<const char*>(copy->lpData), copy->cbData));
      }
      return 0;
    }
    case WM_COMMAND:
      if (wParam == kMenuExit) {
        DestroyWindow(window);
        return 0;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Creates the window and serves it; 0 when it cannot be created.
int RunWindow(const wchar_t* className, CSonmeshCommands& commands) {
  WNDCLASSEX windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &SonmeshWindowProcedure;
  windowClass.lpszClassName = className;
  RegisterClassEx(&windowClass);
  HWND window = CreateWindowEx(0, className, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                               nullptr, nullptr, nullptr, &commands);
  if (!window) {
    Trace("the window cannot be created");
    return 0;
  }
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int RunLineMode(const SonmeshCommandLine& line, HWND mainWindow, CZvAudio& audio) {
  Sonmesh::CSonmeshLib engine;
  engine.Create(line.name.c_str(), line.a, line.b, line.c, mainWindow);
  bool sending = line.Mode() == kModeLineSend;
  Sonmesh::ISonmeshIn& input = sending ? engine.GetAudioInput() : engine.GetNetInput();
  Sonmesh::ISonmeshOut& output = sending ? engine.GetNetOutput() : engine.GetAudioOutput();
  input.Open();
  output.Open();
  input.Start();
  output.Start();
  CSonmeshCommands commands(line.Mode(), &engine, audio);
  int exitCode = RunWindow(kLineClass, commands);
  input.Close();
  output.Close();
  input.Stop();
  output.Stop();
  return exitCode;
}

int RunAmrMode(const SonmeshCommandLine& line, HWND mainWindow, CZvAudio& audio) {
  audio.SetPath(line.amrFile);
  audio.SetMode(line.Mode());
  audio.SetTargetWindow(mainWindow);
  audio.StartAudio();
  CSonmeshCommands commands(line.Mode(), nullptr, audio);
  int exitCode = RunWindow(kAmrClass, commands);
  // A recording is finished with every frame it holds before the program ends.
  audio.StopAudio();
  audio.WaitForWorker();
  return exitCode;
}

}  // namespace

int RunSonmesh(const std::vector<std::string>& arguments) {
  SonmeshCommandLine line = ParseSonmeshCommandLine(arguments);
  if (line.kind == SonmeshCommandLine::Kind::None) {
    return 0;
  }
  HWND mainWindow = ReadMainWindowHandle(MainProgramConfigFile());
  CZvAudio audio;
  audio.SetTargetWindow(mainWindow);
  if (line.kind == SonmeshCommandLine::Kind::Line) {
    return RunLineMode(line, mainWindow, audio);
  }
  return RunAmrMode(line, mainWindow, audio);
}

}  // namespace ZVLineWin
