#pragma once

namespace vellory {

// The shell folder that receives a shortcut. Each site has a shortcut name for each of them,
// so the catalogue is indexed by it as well as the writer.
enum class ShortcutTarget { Desktop, StartMenu, Favorites };

}  // namespace vellory
