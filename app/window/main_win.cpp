// Lorvane.exe: starting the program creates Mainfrm, runs its load step and
// shows it; the message loop then runs until Exit or close ends the process.
#include <windows.h>

#include <exception>

#include "Mainfrm_win.h"
#include "Toolkit_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The background picture's decoder is a COM object.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  try {
    // Lives until the process ends: Exit and close call ExitProcess.
    auto* mainfrm = new lorvane::Mainfrm();
    try {
      mainfrm->Load();
    } catch (...) {
      delete mainfrm;  // never shown
      throw;
    }
    mainfrm->Show();
  } catch (const std::exception& e) {
    // A missing Halvik.dll or MAJOR: reported, and no window appears.
    lorvane::tk::ReportAndEnd(std::string("Lorvane 无法启动：") + e.what());
  }
  lorvane::tk::RunMessageLoop();
}
