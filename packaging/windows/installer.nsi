; The Windows installer, made by package.sh from the staged zip folder:
;   makensis -DVERSION=0.1 -DFILES=<file lists> -DOUTFILE=<setup.exe> -DSIZE_KB=<size>
;            -DICON=<vorka.ico> installer.nsi
; An elevated install goes into Program Files and is registered for every user; without
; elevation it goes into the user's own programs folder and is registered for that user.
; The uninstaller removes exactly the files listed at packaging time and the entries made
; here: the user's settings (in the start folder or %LOCALAPPDATA%\Vorka), missions and
; game folder are never the installer's.
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel highest

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

!define PRODUCT "VORKA"
!define PUBLISHER "VORKA"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VORKA"
!define PACKAGE_CLASS "VORKA.orvpack"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\VORKA"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey ProductName "${PRODUCT}"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey FileDescription "${PRODUCT} ${VERSION} setup"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey LegalCopyright "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vorka.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--user-folder"
; NSIS's own text runs past the page's edge in wine's fonts; this one fits either way.
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install ${PRODUCT} in the folder below. Click Browse to choose another, then Install."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "VORKA needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    ; Every user (HKLM, Program Files, the common Start menu) when elevated, else the
    ; user alone. A folder given with /D= is kept.
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
        ${If} $INSTDIR == "$PROGRAMFILES64\VORKA"
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\VORKA"
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "VORKA" SecMain
    SectionIn RO
    !include "${FILES}\install.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut starts in the program's folder; --user-folder moves the settings to the user's.
    SetOutPath "$INSTDIR"
    CreateShortCut "$SMPROGRAMS\VORKA Mission Editor.lnk" "$INSTDIR\vorka.exe" "--user-folder" \
        "$INSTDIR\vorka.exe" 0 SW_SHOWNORMAL "" "Make missions for the ORV combat flight simulator"

    ; Mission packages open in the editor, which installs them into the game folder.
    WriteRegStr SHCTX "Software\Classes\.orvpack" "" "${PACKAGE_CLASS}"
    WriteRegStr SHCTX "Software\Classes\.orvpack" "Content Type" "application/x-orvpack"
    WriteRegStr SHCTX "Software\Classes\${PACKAGE_CLASS}" "" "VORKA mission package"
    WriteRegStr SHCTX "Software\Classes\${PACKAGE_CLASS}\DefaultIcon" "" "$INSTDIR\vorka.exe,0"
    WriteRegStr SHCTX "Software\Classes\${PACKAGE_CLASS}\shell\open\command" "" \
        '"$INSTDIR\vorka.exe" --user-folder "%1"'

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} Mission Editor"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vorka.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    ; Explorer shows the new file type's icon at once.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function un.onInit
    SetRegView 64
    ; An install for every user is removed as one; a per-user one from the user's keys.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !include "${FILES}\uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\VORKA Mission Editor.lnk"

    ; The file type only while it is still ours: another program may have taken it since.
    ReadRegStr $0 SHCTX "Software\Classes\.orvpack" ""
    ${If} $0 == "${PACKAGE_CLASS}"
        DeleteRegKey SHCTX "Software\Classes\.orvpack"
    ${EndIf}
    DeleteRegKey SHCTX "Software\Classes\${PACKAGE_CLASS}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
