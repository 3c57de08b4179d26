; The Windows installer: vellory.exe with the fonts' licences, the 24 wallpapers where the
; program names them, a Start Menu entry and an entry in the list of installed programs, all for
; every user of the machine. Built by tools/build-installer.sh, which passes
;   /DOUT_FILE=<setup.exe>  /DPROGRAM_DIR=<folder of vellory.exe and licences\>
;   /DFILES=<files.nsh>     (the wallpapers, written by that script from the folder it installs)
;   /DICON=<vellory.ico>    (the program's own icon, for installer and uninstaller)
;   /DPICTURES=<folder>     (welcome.bmp and header.bmp, drawn in resources/installer)
; The uninstaller removes exactly what the installer put there and nothing the program made for
; the user: shortcuts, the start page and the wallpaper setting stay as they are.
; The installer's pages: welcome, folder, progress and a finish page that offers to start the
; program; the uninstaller's: confirm, progress, finish. /S skips them all.

Unicode true
; 64-bit only: the program is, and so is the Wine the tests run it in.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!define PRODUCT "Vellory Christian Edition"
!define VERSION "1.0.0"
!define PUBLISHER "Vellory"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellory"
; The Desktop Background window hands these very paths to the wallpaper setting.
!define WALLPAPER_DIR "C:\share\Vellory\Christian\backgrounds"
!include "${FILES}"
!include "MUI2.nsh"

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\Vellory"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright © 2026"

;--------------------------------
; The pages

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${PICTURES}/header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${PICTURES}/header.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURES}/welcome.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${PICTURES}/welcome.bmp"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Setup will install ${PRODUCT} on this computer for every user: the program, \
    its 24 desktop wallpapers and an entry in the Start Menu.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
; The progress page waits for Next once the files are in, so that its outcome can be read.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "&Run ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsSignedInUser
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT}, its wallpapers and its Start Menu entry will be removed \
    from this computer. The shortcuts, start page and wallpaper you chose with it stay as they are. \
    Click Uninstall to continue."
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_UNFINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} has been removed from this computer.$\r$\n$\r$\nClick Finish to close this window."
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

; Setup runs as an administrator, and a program it started itself would too: its shortcuts, start
; page and wallpaper would go to that account, perhaps not the one signed in. Explorer started
; with a program's path hands it to the signed-in user's own shell, which starts it as that user
; without elevation.
Function StartAsSignedInUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\vellory.exe"'
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
    File "${PROGRAM_DIR}/vellory.exe"
    SetOutPath "$INSTDIR\licences"
    File "${PROGRAM_DIR}/licences/fonts-comic-neue.txt"
    File "${PROGRAM_DIR}/licences/fonts-liberation2.txt"

    SetOutPath "${WALLPAPER_DIR}"
    !insertmacro InstallWallpapers

    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vellory.exe" "" "$INSTDIR\vellory.exe" 0
    WriteUninstaller "$INSTDIR\uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vellory.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"

    !insertmacro RemoveWallpapers
    ; Only empty folders go: a picture the user put beside ours keeps its folders.
    RMDir "${WALLPAPER_DIR}"
    RMDir "C:\share\Vellory\Christian"
    RMDir "C:\share\Vellory"
    RMDir "C:\share"

    Delete "$INSTDIR\licences\fonts-comic-neue.txt"
    Delete "$INSTDIR\licences\fonts-liberation2.txt"
    RMDir "$INSTDIR\licences"
    Delete "$INSTDIR\vellory.exe"
    Delete "$INSTDIR\uninstall.exe"
    ; Last, so that whoever waits for the uninstaller can wait for this folder to go.
    RMDir "$INSTDIR"
SectionEnd
