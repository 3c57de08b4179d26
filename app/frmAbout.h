#pragma once

// The About window: title, version and description of the product, with a button that
// starts the system information tool. OK closes it, and so do Enter and Esc.

#include "platform/WindowModel.h"

namespace vellory {

const ui::WindowDefinition &frmAboutWindow();

}  // namespace vellory
