; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Telvaro, made with makensis (scripts/windows-app.sh):
;   makensis -DVERSION=1.1 -DSOURCE=<portable folder> -DOUTFILE=<installer.exe>
;            -DFILES=<files.nsh> -DUNFILES=<unfiles.nsh> telvaro.nsi
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Telvaro, adds a Start-menu entry, registers the ".nmz" file type
; for this user and an uninstaller that takes away every file and key it wrote. The
; user's books and data folders are never touched.
; A 64-bit installer for the 64-bit program: it runs where the program runs, and sees the
; registry as the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define APP "Telvaro"
!define PROGID "Telvaro.Document"
!define CLASSES "Software\Classes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvaro"

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${APP}"
VIAddVersionKey /LANG=0 "CompanyName" "Ruvank"
VIAddVersionKey /LANG=0 "FileDescription" "${APP} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\telvaro.exe"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one used when the system's is neither.
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "English"

LangString RUNNING ${LANG_TURKISH} "Telvaro açık. Lütfen kapatın ve Yeniden Dene'ye basın."
LangString RUNNING ${LANG_ENGLISH} "Telvaro is running. Please close it, then choose Retry."

; A running program's files cannot be replaced or removed, and it writes its profile back
; when it ends: installing and uninstalling wait until it is closed. An open program file
; cannot be opened for writing; opening it changes nothing. A silent run that finds the
; program open ends at once with status 2, having changed nothing.
!macro TELVARO_CLOSED_CHECK PREFIX
Function ${PREFIX}TelvaroClosed
  IfFileExists "$INSTDIR\telvaro.exe" 0 done
  again:
    ClearErrors
    FileOpen $0 "$INSTDIR\telvaro.exe" a
    IfErrors 0 closed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RUNNING)" /SD IDCANCEL IDRETRY again
    SetErrorLevel 2
    Quit
  closed:
    FileClose $0
  done:
FunctionEnd
!macroend
!insertmacro TELVARO_CLOSED_CHECK ""
!insertmacro TELVARO_CLOSED_CHECK "un."

Function .onInit
  Call TelvaroClosed
FunctionEnd

Function un.onInit
  Call un.TelvaroClosed
FunctionEnd

Section "Telvaro" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\telvaro.exe" "" "$INSTDIR\telvaro.exe" 0

  ; The file type, as the program itself writes it at every start: the program's path
  ; in its short form (the long one, quoted in commands, when the volume has none).
  GetFullPathName /SHORT $0 "$INSTDIR\telvaro.exe"
  ${If} $0 == ""
    StrCpy $0 "$INSTDIR\telvaro.exe"
    StrCpy $1 '"$INSTDIR\telvaro.exe"'
  ${Else}
    StrCpy $1 $0
  ${EndIf}
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "Telvar Document"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$0,1"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '$1 "%1"'
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\print\command" "" '$1 /p "%1"'
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\printto\command" "" '$1 /pt "%1" "%2" "%3" "%4"'
  ; The extension only when no other type owns it: the user's own entry decides first,
  ; then what HKEY_CLASSES_ROOT shows (the types registered for all users).
  ReadRegStr $2 HKCU "${CLASSES}\.nmz" ""
  ${If} $2 == ""
    ReadRegStr $2 HKCR ".nmz" ""
  ${EndIf}
  ${If} $2 == ""
  ${OrIf} $2 == "${PROGID}"
    WriteRegStr HKCU "${CLASSES}\.nmz" "" "${PROGID}"
    WriteRegStr HKCU "${CLASSES}\.nmz\ShellNew" "NullFile" ""
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; Apps & features.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Ruvank"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\telvaro.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; The program takes away what it wrote itself (the file type's keys, its profile),
  ; without a message; the same keys are then removed here in case it could not run.
  ExecWait '"$INSTDIR\telvaro.exe" /Unregister /Embedding'
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  ReadRegStr $2 HKCU "${CLASSES}\.nmz" ""
  ${If} $2 == "${PROGID}"
    DeleteRegKey HKCU "${CLASSES}\.nmz"
  ${EndIf}
  DeleteRegKey HKCU "Software\Ruvank\Telvaro"
  DeleteRegKey /ifempty HKCU "Software\Ruvank"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  Delete "$SMPROGRAMS\${APP}.lnk"
  ; Exactly the files the installer put there; a folder goes only once it is empty, so
  ; nothing the user kept there is lost.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
