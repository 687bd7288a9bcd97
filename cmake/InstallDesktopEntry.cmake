# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install`: puts the desktop entry in place. It starts `telvaro` from the
# system's path, where /usr and /usr/local put it; under any other prefix it names the
# installed program by its full path, quoted as a desktop entry's Exec requires.
# Given TELVARO_ENTRY (the source), TELVARO_STAGE (a folder of the build),
# TELVARO_APPLICATIONS_DIR and TELVARO_PROGRAM (relative to the prefix when not absolute).
foreach(_var TELVARO_APPLICATIONS_DIR TELVARO_PROGRAM)
  if(NOT IS_ABSOLUTE "${${_var}}")
    set(${_var} "${CMAKE_INSTALL_PREFIX}/${${_var}}")
  endif()
endforeach()
get_filename_component(_name "${TELVARO_ENTRY}" NAME)
file(READ "${TELVARO_ENTRY}" _text)
get_filename_component(_bindir "${TELVARO_PROGRAM}" DIRECTORY)
if(NOT _bindir STREQUAL "/usr/bin" AND NOT _bindir STREQUAL "/usr/local/bin")
  # Inside double quotes, ", `, $ and \ take a backslash; % is doubled; then the whole
  # value's backslashes are doubled once more by the file's own escaping.
  set(_q "${TELVARO_PROGRAM}")
  string(REPLACE "\\" "\\\\" _q "${_q}")
  string(REPLACE "\"" "\\\"" _q "${_q}")
  string(REPLACE "`" "\\`" _q "${_q}")
  string(REPLACE "$" "\\$" _q "${_q}")
  string(REPLACE "%" "%%" _q "${_q}")
  string(REPLACE "\\" "\\\\" _q "${_q}")
  # (A regular expression's replacement would take the backslashes as its own.)
  string(REGEX MATCH "\nExec=[^ \n]+" _exec "${_text}")
  string(REPLACE "${_exec}" "\nExec=\"${_q}\"" _text "${_text}")
endif()
file(MAKE_DIRECTORY "${TELVARO_STAGE}")
file(WRITE "${TELVARO_STAGE}/${_name}" "${_text}")
file(INSTALL DESTINATION "${TELVARO_APPLICATIONS_DIR}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     FILES "${TELVARO_STAGE}/${_name}")

# Packagers (DESTDIR) rebuild the desktop's caches in their own triggers.
if("$ENV{DESTDIR}" STREQUAL "")
  get_filename_component(_share "${TELVARO_APPLICATIONS_DIR}" DIRECTORY)
  find_program(_umd update-mime-database)
  if(_umd)
    execute_process(COMMAND "${_umd}" "${_share}/mime" TIMEOUT 30 OUTPUT_QUIET ERROR_QUIET)
  endif()
  find_program(_udd update-desktop-database)
  if(_udd)
    execute_process(COMMAND "${_udd}" "${_share}/applications" TIMEOUT 30)
  endif()
  find_program(_gic gtk-update-icon-cache)
  if(_gic AND EXISTS "${_share}/icons/hicolor/icon-theme.cache")
    execute_process(COMMAND "${_gic}" -q -t "${_share}/icons/hicolor" TIMEOUT 30)
  endif()
endif()
