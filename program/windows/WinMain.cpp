// The Windows program: the Win32 renderer and services behind the Windows backend.

#include "app/Windows.h"
#include "platform/FailureHandling.h"
#include "platform/win32/Win32UserInterface.h"
#include "platform/win32/Win32Window.h"
#include "platform/windows/Com.h"
#include "platform/windows/WindowsPlatform.h"

// The other Windows headers need its types first.
#include <windows.h>

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The program reads no command line.
    INITCOMMONCONTROLSEX controls {sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // COM starts for this thread when a picture first needs it (Pictures.cpp), not here.

    vellory::win32::Win32UserInterface ui;
    vellory::WindowsPlatform platform(ui);
    vellory::InstallPlatform(&platform);
    vellory::ui::InstallWindowDefinitions(vellory::ui::WindowDefinitions());
    // A failure leaves the message loop with its status; the loop's end tells the rest.
    vellory::SetFailureExit([](int status) { PostQuitMessage(status); });

    bool started = false;
    vellory::RunHandler([&] {
        vellory::win32::ShowProgramWindow("frmSplash");
        started = true;
    });
    const int status = started ? vellory::win32::RunMessageLoop() : vellory::kFailureExitStatus;

    vellory::SetFailureExit([](int status) { ExitProcess(UINT(status)); });
    vellory::InstallPlatform(nullptr);
    vellory::com::EndForThread();
    return status;
}
