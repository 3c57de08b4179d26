#pragma once

// The hub: explains the product and opens every other window. It keeps no data and changes
// nothing itself.

#include "platform/WindowModel.h"

namespace vellory {

// The product's home page, opened by Help > Vellory Website.
inline constexpr const char *kWebsiteUrl = "http://www.vellory.com";

const ui::WindowDefinition &Form1Window();

}  // namespace vellory
