# shellcheck shell=bash
# The 24 wallpapers by the names of their files, as the tests of the installer and the package
# expect to find them.
wallpaper_keys=(Abraham Armor Attitude BannerOverMe Beginning Calvary Christian Daniel Easter Easter1 Fishers
                Flags Freedom GotJesus Hammer Heavens Knowledge NOTW Nativity Restart Sky Stars Waters World)
