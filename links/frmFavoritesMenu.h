#pragma once

#include "platform/WindowModel.h"

namespace vellory {

// Places a shortcut to a site in the browser's Favorites, one click per site.
const ui::WindowDefinition &frmFavoritesMenuWindow();

}  // namespace vellory
