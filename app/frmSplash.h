#pragma once

// The first window: title, version and logo, waiting for the user. OK (or Esc) leads on to
// the main options window; any other typed character closes the splash and so ends the
// program.

#include "platform/WindowModel.h"

namespace vellory {

const ui::WindowDefinition &frmSplashWindow();

}  // namespace vellory
