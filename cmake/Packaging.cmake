# What `cmake --install` puts where, and the Debian package made from it (tools/build-deb.sh):
#   bin/vellory                                    the program
#   share/applications/vellory.desktop             its menu entry
#   share/icons/hicolor/<N>x<N>/apps/vellory.png   its icon, 16 to 256 px
#   share/vellory/backgrounds/<Key>.jpg            the wallpapers (target "wallpapers")
#   share/mime/packages/vellory.xml                the web page icon for Internet shortcuts
#   share/doc/vellory/copyright, changelog.gz
#   share/man/man1/vellory.1.gz, vellory-open-url.1.gz
#   bin/vellory-open-url, share/applications/vellory-open-url.desktop (platform/linux/open-url)
# The build tree lays out bin/ and share/ the same way, so the program finds its wallpapers at
# <its folder>/../share/vellory/backgrounds in both.

include(GNUInstallDirs)

set(package_files ${PROJECT_SOURCE_DIR}/platform/linux/package)
# Folders as a package has them, whatever the umask of whoever builds it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS vellory RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${package_files}/vellory.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/icons ${CMAKE_BINARY_DIR}/share/vellory
    DESTINATION ${CMAKE_INSTALL_DATADIR})

# shared-mime-info's trigger adds it to the MIME database when the package is installed.
install(FILES ${package_files}/vellory-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME vellory.xml)
install(FILES ${package_files}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vellory)
# Debian keeps a package's changelog and manual pages compressed, without a time stamp in the
# gzip header.
function(vellory_install_gzipped source destination)
    cmake_path(GET source FILENAME name)
    set(packed ${CMAKE_BINARY_DIR}/package/${name}.gz)
    add_custom_command(OUTPUT ${packed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
        COMMAND gzip -9nc ${source} > ${packed}
        DEPENDS ${source}
        VERBATIM)
    add_custom_target(package_${name} ALL DEPENDS ${packed})
    install(FILES ${packed} DESTINATION ${destination})
endfunction()
vellory_install_gzipped(${package_files}/changelog ${CMAKE_INSTALL_DATADIR}/doc/vellory)
vellory_install_gzipped(${package_files}/vellory.1 ${CMAKE_INSTALL_MANDIR}/man1)
vellory_install_gzipped(${package_files}/vellory-open-url.1 ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellory)
set(CPACK_PACKAGE_VENDOR "Vellory developers")
set(CPACK_PACKAGE_CONTACT "Vellory developers <developers@vellory.example>")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are drawn in these look-alikes of their classic fonts; xdg-utils opens web sites;
# desktop-file-utils' trigger registers vellory-open-url for Internet shortcuts (without the
# cache it writes, "gio open" of a .url file finds no program).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2, xdg-utils, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shortcuts to Christian websites, start page and wallpapers")
# CPack puts the summary first and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vellory Christian Edition is a small desktop utility for families. With one
click per site it places an Internet shortcut to one of 24 Christian websites
on the Desktop, in the applications folder or in Favorites, or records the
site as the start page; with one click per picture it sets the desktop
wallpaper, on GNOME, Budgie, Cinnamon, MATE, Xfce and KDE Plasma.")
include(CPack)
