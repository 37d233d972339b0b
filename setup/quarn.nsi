; QuarnSetup.exe: installs the game Quarn (Velora) with its uninstaller
; Removix, for the current user (the default, no administrator rights) or for
; everyone using the computer (administrator rights).
;
; Built by the CMake target "setup" (setup/CMakeLists.txt), which defines:
;   BIN_DIR     the folder of the release Quarn.exe, Removix.exe and Assets
;   PLUGIN_DIR  the folder of quarnsetup.dll, this setup's own plug-in
;   ASSETS_NSH  a generated file with one File line per default texture
;   OUT_FILE    the installer to write
;
; Command line: /S (silent), /ALLUSERS or /CURRENTUSER (the mode), /D=<folder>
; (the folder; last, without quotation marks). Exit codes: 0 installed,
; 1 cancelled, 2 refused or failed.
;
; What it changes, and what Removix removes again: the installation folder
; (Quarn.exe, Removix.exe, Assets), the shortcuts "Quarn.lnk" in the Programs
; folder and on the desktop (of the user or of all users), and the entry
; "Quarn" of the list of installed programs under HKCU or HKLM. The game
; itself makes its data folder, %APPDATA%\Kestrin Software\Quarn.
; Uninstalling is Removix's work: the setup writes no uninstaller of its own.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user
!addplugindir /amd64-unicode "${PLUGIN_DIR}"

!getdllversion "${BIN_DIR}/Quarn.exe" QUARN_VERSION_
!define VERSION "${QUARN_VERSION_1}.${QUARN_VERSION_2}.${QUARN_VERSION_3}.${QUARN_VERSION_4}"
!define APP "Quarn"
!define PUBLISHER "Kestrin Software"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
; The exit code with which an elevated copy asks the copy that started it
; (without administrator rights) to start the game: the game then runs with
; the user's own rights.
!define EXIT_START_GAME 100

Name "${APP}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
BrandingText "${PUBLISHER}"
ShowInstDetails hide

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

Var Mode           ; "user" or "all"
Var IsAdmin        ; "1" when the process has administrator rights
Var Elevated       ; "1" in the copy started with administrator rights
Var DirGiven       ; the folder of /D=, or empty
Var UserName
Var UserLocation   ; folder of the current user's installation, or empty
Var AllLocation    ; folder of the all-users installation, or empty
Var Existing       ; folder of the installation of the chosen mode, or empty
Var RadioUser
Var RadioAll
Var BoldFont

; ---------------------------------------------------------------- pages

!define MUI_ICON "../assets/icons/quarn.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "graphics/wizard.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "graphics/header.bmp"
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "$(AbortWarning)"

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInElevatedCopy
!define MUI_WELCOMEPAGE_TITLE "$(WelcomeTitle)"
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME

Page custom ModePageShow ModePageLeave

!define MUI_PAGE_HEADER_TEXT "$(DirTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(DirSubtitle)"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(DirTop)"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "$(DirDestination)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW DirectoryPageShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryPageLeave
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "$(InstallingTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(InstallingSubtitle)"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "$(InstalledTitle)"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "$(InstalledSubtitle)"
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$(AbortedTitle)"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$(AbortedSubtitle)"
!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "$(FinishTitle)"
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartGame)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!insertmacro MUI_PAGE_FINISH

; Romanian first: it is the game's language, and the one shown on systems in
; neither language. English on an English system.
!insertmacro MUI_LANGUAGE "Romanian"
!insertmacro MUI_LANGUAGE "English"
!include /CHARSET=UTF8 "lang/romanian.nsh"
!include /CHARSET=UTF8 "lang/english.nsh"

; ---------------------------------------------------------------- helpers

; The folder of a found installation: the entry's InstallLocation without a
; trailing backslash, when that folder still holds the game; else empty.
!macro ReadInstallation ROOT VAR
  ReadRegStr ${VAR} ${ROOT} "${UNINSTALL_KEY}" "InstallLocation"
  Push ${VAR}
  Call TrimBackslash
  Pop ${VAR}
  ${If} ${VAR} != ""
  ${AndIfNot} ${FileExists} "${VAR}\Quarn.exe"
    StrCpy ${VAR} ""
  ${EndIf}
!macroend

Function TrimBackslash
  Exch $0
  Push $1
  StrCpy $1 $0 1 -1
  ${While} $1 == "\"
    StrLen $1 $0
    ${If} $1 <= 3
      ${Break}          ; keep "C:\"
    ${EndIf}
    StrCpy $0 $0 -1
    StrCpy $1 $0 1 -1
  ${EndWhile}
  Pop $1
  Exch $0
FunctionEnd

; Sets the shell folders, the registry root and the folder of the mode.
Function ApplyMode
  ${If} $Mode == "all"
    SetShellVarContext all
    StrCpy $Existing $AllLocation
  ${Else}
    SetShellVarContext current
    StrCpy $Existing $UserLocation
  ${EndIf}
  ; An update stays where the game is; the folder page shows it. A silent
  ; run told another folder is refused instead (CheckInstallFolder).
  ${If} $DirGiven != ""
  ${AndIf} ${Silent}
    StrCpy $INSTDIR $DirGiven
  ${ElseIf} $Existing != ""
    StrCpy $INSTDIR $Existing
  ${ElseIf} $DirGiven != ""
    StrCpy $INSTDIR $DirGiven
  ${ElseIf} $Mode == "all"
    StrCpy $INSTDIR "$PROGRAMFILES64\${APP}"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${APP}"
  ${EndIf}
FunctionEnd

; Pushes why $INSTDIR cannot take the game, or an empty string when it can.
; The rule is the uninstaller's: a new or empty folder, or one holding the
; game; never a system or user folder, a folder holding one, or a link.
Function CheckInstallFolder
  Push $0
  Push $1
  Push $INSTDIR
  Call TrimBackslash
  Pop $INSTDIR
  ; The installation of the other type, which one folder must not serve twice:
  ; removing either would take the other's files.
  ${If} $Mode == "all"
    StrCpy $0 $UserLocation
  ${Else}
    StrCpy $0 $AllLocation
  ${EndIf}
  StrCpy $1 ""
  ${If} $Existing != ""
  ${AndIf} $INSTDIR != $Existing
    StrCpy $1 "$(RefuseMove)"
  ${ElseIf} $0 != ""
  ${AndIf} $INSTDIR == $0
    StrCpy $1 "$(RefuseOtherType)"
  ${Else}
    quarnsetup::CheckFolder "$INSTDIR"
    Pop $0
    ${If} $0 == "foreign"
      StrCpy $1 "$(RefuseForeign)"
    ${ElseIf} $0 == "protected"
      StrCpy $1 "$(RefuseProtected)"
    ${ElseIf} $0 == "link"
      StrCpy $1 "$(RefuseLink)"
    ${ElseIf} $0 != "ok"
      StrCpy $1 "$(RefuseInvalid)"
    ${EndIf}
  ${EndIf}
  Exch $1
  Exch
  Pop $0
FunctionEnd

; ---------------------------------------------------------------- start

Function .onInit
  SetRegView 64
  ${GetParameters} $R0

  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${IfNot} ${Errors}
    ${If} $R1 == ${LANG_ROMANIAN}
    ${OrIf} $R1 == ${LANG_ENGLISH}
      StrCpy $LANGUAGE $R1
    ${EndIf}
  ${EndIf}

  StrCpy $Elevated "0"
  ClearErrors
  ${GetOptions} $R0 "/ELEVATED" $R1
  ${IfNot} ${Errors}
    StrCpy $Elevated "1"
  ${EndIf}

  quarnsetup::FolderOption
  Pop $DirGiven

  quarnsetup::IsAdmin
  Pop $IsAdmin
  ReadEnvStr $UserName "USERNAME"
  !insertmacro ReadInstallation HKCU $UserLocation
  !insertmacro ReadInstallation HKLM $AllLocation

  ; The mode: a switch, else that of the installation found (the current
  ; user's first, as the uninstaller looks), else for the current user.
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $Mode "all"
  ${Else}
    ClearErrors
    ${GetOptions} $R0 "/CURRENTUSER" $R1
    ${If} ${Errors}
    ${AndIf} $UserLocation == ""
    ${AndIf} $AllLocation != ""
      StrCpy $Mode "all"
    ${Else}
      StrCpy $Mode "user"
    ${EndIf}
  ${EndIf}
  Call ApplyMode

  ${If} $Elevated == "1"
  ${AndIf} $IsAdmin != "1"
    MessageBox MB_ICONSTOP|MB_OK "$(NoAdmin)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}

  ${If} ${Silent}
    ${If} $Mode == "all"
    ${AndIf} $IsAdmin != "1"
      ; The same command line again, with administrator rights (the
      ; installer took /D= off it; it goes last again).
      StrCpy $1 "/ELEVATED $R0"
      ${If} $DirGiven != ""
        StrCpy $1 "$1 /D=$DirGiven"
      ${EndIf}
      quarnsetup::RunElevated "$1"
      Pop $0
      ${If} $0 == "refused"
        StrCpy $0 1
      ${EndIf}
      SetErrorLevel $0
      Abort
    ${EndIf}
    Call CheckInstallFolder
    Pop $0
    ${If} $0 != ""
      SetErrorLevel 2
      Abort
    ${EndIf}
  ${EndIf}
FunctionEnd

Function SkipInElevatedCopy
  ${If} $Elevated == "1"
    Abort
  ${EndIf}
FunctionEnd

; ---------------------------------------------------------------- mode page

Function ModePageShow
  ${If} $Elevated == "1"
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  CreateFont $BoldFont "$(^Font)" "$(^FontSize)" 700

  ${NSD_CreateLabel} 0 0 100% 12u "$(ModeIntro)"
  Pop $0

  ${NSD_CreateFirstRadioButton} 8u 18u -8u 12u "$(ModeUser)"
  Pop $RadioUser
  SendMessage $RadioUser ${WM_SETFONT} $BoldFont 1
  ${NSD_CreateLabel} 21u 31u -21u 20u "$(ModeUserInfo)"
  Pop $0
  ${If} $UserLocation != ""
    ${NSD_CreateLabel} 21u 51u -21u 12u "$(ModeUserUpdate)"
    Pop $0
  ${EndIf}

  ; The second choice follows the first, with or without its update line.
  ${If} $UserLocation != ""
    StrCpy $1 70
  ${Else}
    StrCpy $1 58
  ${EndIf}
  ${NSD_CreateRadioButton} 8u $1u -8u 12u "$(ModeAll)"
  Pop $RadioAll
  SendMessage $RadioAll ${WM_SETFONT} $BoldFont 1
  IntOp $1 $1 + 13
  ${NSD_CreateLabel} 21u $1u -21u 20u "$(ModeAllInfo)"
  Pop $0
  ${If} $AllLocation != ""
    IntOp $1 $1 + 20
    ${NSD_CreateLabel} 21u $1u -21u 12u "$(ModeAllUpdate)"
    Pop $0
  ${EndIf}

  ${If} $Mode == "all"
    ${NSD_Check} $RadioAll
  ${Else}
    ${NSD_Check} $RadioUser
  ${EndIf}
  ${NSD_OnClick} $RadioUser ModeClicked
  ${NSD_OnClick} $RadioAll ModeClicked
  Call ShowShield
  nsDialogs::Show
FunctionEnd

; The Next button carries the shield while the choice needs administrator rights.
Function ShowShield
  Push $0
  Push $1
  GetDlgItem $0 $HWNDPARENT 1
  ${NSD_GetState} $RadioAll $1
  ${If} $1 == ${BST_CHECKED}
  ${AndIf} $IsAdmin != "1"
    SendMessage $0 ${BCM_SETSHIELD} 0 1
  ${Else}
    SendMessage $0 ${BCM_SETSHIELD} 0 0
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

Function ModeClicked
  Pop $0
  Call ShowShield
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $RadioAll $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $Mode "all"
  ${Else}
    StrCpy $Mode "user"
  ${EndIf}
  Call ApplyMode
  ${If} $Mode == "all"
  ${AndIf} $IsAdmin != "1"
    ; The rest of the setup runs in a copy with administrator rights, from
    ; the folder page on; this copy waits for it, hidden.
    StrCpy $1 "/ALLUSERS /ELEVATED /LANG=$LANGUAGE"
    ${If} $DirGiven != ""
      StrCpy $1 "$1 /D=$DirGiven"
    ${EndIf}
    HideWindow
    quarnsetup::RunElevated "$1"
    Pop $0
    ${If} $0 == "refused"
      ShowWindow $HWNDPARENT ${SW_SHOW}
      BringToFront
      MessageBox MB_ICONEXCLAMATION|MB_OK "$(NeedAdmin)"
      Abort
    ${EndIf}
    ${If} $0 == ${EXIT_START_GAME}
      ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
      Exec '"$1\Quarn.exe"'
      StrCpy $0 0
    ${EndIf}
    SetErrorLevel $0
    Quit
  ${EndIf}
FunctionEnd

; ---------------------------------------------------------------- folder page

Function DirectoryPageShow
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${BCM_SETSHIELD} 0 0
  ${If} $Elevated == "1"
    GetDlgItem $0 $HWNDPARENT 3      ; Back: the pages before belong to the other copy
    EnableWindow $0 0
  ${EndIf}
  ${If} $Existing != ""
    ; An update stays where the game is.
    FindWindow $1 "#32770" "" $HWNDPARENT
    GetDlgItem $0 $1 1006
    SendMessage $0 ${WM_SETTEXT} 0 "STR:$(DirUpdateTop)"
    GetDlgItem $0 $1 1019
    SendMessage $0 ${EM_SETREADONLY} 1 0
    GetDlgItem $0 $1 1001
    EnableWindow $0 0
  ${EndIf}
FunctionEnd

Function DirectoryPageLeave
  Call CheckInstallFolder
  Pop $0
  ${If} $0 != ""
    MessageBox MB_ICONEXCLAMATION|MB_OK "$0"
    Abort
  ${EndIf}
FunctionEnd

; ---------------------------------------------------------------- install

Section "-Quarn"
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "${BIN_DIR}/Quarn.exe"
  File "${BIN_DIR}/Removix.exe"

  ; The entry once both programs are in place: from then on the uninstaller
  ; can remove whatever this run managed to make.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quarn.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Removix.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Removix.exe" --silent'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

  SetOutPath "$INSTDIR\Assets"
  !include "${ASSETS_NSH}"

  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\Quarn.exe" "" "$INSTDIR\Quarn.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutComment)"
  CreateShortcut "$DESKTOP\${APP}.lnk" "$INSTDIR\Quarn.exe" "" "$INSTDIR\Quarn.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutComment)"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function StartGame
  ${If} $Elevated == "1"
    SetErrorLevel ${EXIT_START_GAME}
  ${Else}
    Exec '"$INSTDIR\Quarn.exe"'
  ${EndIf}
FunctionEnd
