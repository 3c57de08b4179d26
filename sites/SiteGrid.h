#pragma once

// The grid of 24 site buttons that the Desktop Shortcuts, Start Menu, Favorites Menu and
// Home Page windows share: four columns by six rows, each site in the same cell, with the
// same caption, tooltip and picture in every window, and one keyboard order.

#include "platform/WindowModel.h"

#include <functional>

namespace vellory {

struct SiteEntry;

struct SiteGridOptions {
    const char *frame;  // the frame that holds the grid
    int firstLeft;      // twips, inside the frame
    int firstTop;
    // The Desktop Shortcuts window shows the evangelist's name after one blank.
    bool blankBeforeEvangelist = false;
    int firstTabIndex = 0;  // the sites follow each other in the keyboard order from here
};

// Adds the 24 buttons, each named after its site's key, and their click handlers, which call
// onClick with the button's catalogue entry.
void AddSiteGrid(ui::WindowDefinition &window, const SiteGridOptions &options,
    const std::function<void(const SiteEntry &)> &onClick);

}  // namespace vellory
