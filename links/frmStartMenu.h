#pragma once

#include "platform/WindowModel.h"

namespace vellory {

// Places a shortcut to a site in the Start Menu, one click per site.
const ui::WindowDefinition &frmStartMenuWindow();

}  // namespace vellory
