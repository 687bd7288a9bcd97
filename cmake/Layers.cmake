# SPDX-License-Identifier: GPL-3.0-or-later
# One library per layer, each seeing its own folder and, through the libraries it links,
# the layers below it: nothing else of the source tree. A layer's folder is reached
# through a link in the build folder (<build>/layers/<layer>/<layer> -> <source>/<layer>),
# so that "#include "book/..."" in frame/, or any include of a layer above, is not found
# and the build fails.
function(telvaro_layer_includes target scope layer)
  set(root "${PROJECT_BINARY_DIR}/layers/${layer}")
  if(NOT IS_SYMLINK "${root}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${layer}" "${root}/${layer}" RESULT failed SYMBOLIC)
    if(failed)
      # A file system without links (a Windows build folder without the right to make
      # them): the source tree itself, and no check of the layers.
      message(WARNING "No link for ${layer}/ (${failed}): the layers are not checked")
      set(root "${PROJECT_SOURCE_DIR}")
    endif()
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# Qt Widgets headers fail to compile in `target`: a folder with its own
# QtWidgets/qtwidgetsglobal.h, which every Widgets header includes first, is searched
# before Qt's (whose folders come as system folders, searched last). <QWidget> alone is
# not found at all, as Qt's QtWidgets folder is not on the path.
function(telvaro_refuse_widgets target)
  set(root "${PROJECT_BINARY_DIR}/layers/no-widgets")
  # Written only when it changes, so that a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT "${root}/QtWidgets/qtwidgetsglobal.h"
    CONTENT "#error \"desktop/ uses no Qt Widgets: windows belong in shell/\"\n")
  target_include_directories(${target} BEFORE PRIVATE "${root}")
endfunction()
