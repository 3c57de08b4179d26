// Every window of the program that is described as data.

#include "app/Form1.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "platform/WindowModel.h"

#include <array>

namespace vellory::ui {

std::span<const WindowDefinition *const> WindowDefinitions()
{
    static const std::array<const WindowDefinition *, 3> windows {
        &frmSplashWindow(),
        &Form1Window(),
        &frmAboutWindow(),
    };
    return windows;
}

}  // namespace vellory::ui
