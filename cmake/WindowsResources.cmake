# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows resources of a program: its icon (and the document's, for the window
# program), its version and its manifest, compiled with the toolchain's resource compiler.
# The icon files are made at build time from the PNG pictures in res/images.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_rc_dir ${PROJECT_SOURCE_DIR}/res/windows)
set(_images ${PROJECT_SOURCE_DIR}/res/images)
set(_ico_dir ${PROJECT_BINARY_DIR}/windows-resources)

function(telvaro_make_ico name)
  set(_pngs)
  foreach(_size 16 32 48 256)
    list(APPEND _pngs ${_images}/${name}-${_size}.png)
  endforeach()
  add_custom_command(OUTPUT ${_ico_dir}/${name}.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_ico_dir}
    COMMAND ${Python3_EXECUTABLE} ${_rc_dir}/make_ico.py ${_ico_dir}/${name}.ico ${_pngs}
    DEPENDS ${_rc_dir}/make_ico.py ${_pngs}
    VERBATIM)
endfunction()
telvaro_make_ico(telvaro)
telvaro_make_ico(telvar-belge)
add_custom_target(telvaro_icons DEPENDS ${_ico_dir}/telvaro.ico ${_ico_dir}/telvar-belge.ico)

string(REPLACE "." "," TELVARO_RC_VERSION_COMMAS "${PROJECT_VERSION}.0.0")
set(TELVARO_RC_VERSION "${PROJECT_VERSION}.0.0")
set(TELVARO_RC_MANIFEST ${_ico_dir}/telvaro.manifest)
configure_file(${_rc_dir}/telvaro.manifest ${TELVARO_RC_MANIFEST} @ONLY)

# Gives `target` (a program named `file`) its resources; with `with_document_icon` the
# document's icon as the second one.
function(telvaro_windows_resources target file description with_document_icon)
  set(TELVARO_RC_FILE ${file})
  get_filename_component(TELVARO_RC_NAME ${file} NAME_WE)
  set(TELVARO_RC_DESCRIPTION "${description}")
  set(TELVARO_RC_APP_ICON ${_ico_dir}/telvaro.ico)
  if(with_document_icon)
    set(TELVARO_RC_DOC_ICON_LINE "129 ICON \"${_ico_dir}/telvar-belge.ico\"")
  else()
    set(TELVARO_RC_DOC_ICON_LINE "")
  endif()
  set(_rc ${CMAKE_CURRENT_BINARY_DIR}/${TELVARO_RC_NAME}.rc)
  configure_file(${_rc_dir}/telvaro.rc.in ${_rc} @ONLY)
  target_sources(${target} PRIVATE ${_rc})
  set_source_files_properties(${_rc} PROPERTIES
    OBJECT_DEPENDS "${_ico_dir}/telvaro.ico;${_ico_dir}/telvar-belge.ico;${TELVARO_RC_MANIFEST}")
  add_dependencies(${target} telvaro_icons)
endfunction()
