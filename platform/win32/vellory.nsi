; The Windows installer: vellory.exe with the fonts' licences, the 24 wallpapers where the
; program names them, a Start Menu entry and an entry in the list of installed programs, all for
; every user of the machine. Built by tools/build-installer.sh, which passes
;   /DOUT_FILE=<setup.exe>  /DPROGRAM_DIR=<folder of vellory.exe and licences\>
;   /DFILES=<files.nsh>     (the wallpapers, written by that script from the folder it installs)
; The uninstaller removes exactly what the installer put there and nothing the program made for
; the user: shortcuts, the start page and the wallpaper setting stay as they are.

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

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\Vellory"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright © 2026"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetShellVarContext all
    SetRegView 64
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
