// The Linux program: the Qt renderer and toolkit services behind the Linux backend.
#include "platform/qt/VelloryApplication.h"
#include "app/Windows.h"
#include "platform/DesktopPlatform.h"
#include "platform/qt/QtUserInterface.h"
#include "platform/qt/QtWindow.h"

int main(int argc, char *argv[])
{
    // The program reads no command line; only its name goes on to the toolkit.
    const auto app = vellory::qt::StartToolkit(argc > 0 ? argv[0] : nullptr);
    vellory::qt::QtUserInterface ui;
    const auto platform = vellory::CreateSystemPlatform(ui);
    vellory::InstallPlatform(platform.get());
    vellory::ui::InstallWindowDefinitions(vellory::ui::WindowDefinitions());
    const int status = app->run([] { vellory::qt::ShowProgramWindow("frmSplash"); });
    vellory::InstallPlatform(nullptr);
    return status;
}
