#pragma once

// Every window of the program, described as data: what the program's entry point hands to the
// renderer.

#include "platform/WindowModel.h"

#include <span>

namespace vellory::ui {

// The splash first, then the main window, the About window and the five option windows.
std::span<const WindowDefinition *const> WindowDefinitions();

}  // namespace vellory::ui
