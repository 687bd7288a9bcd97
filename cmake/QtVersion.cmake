# SPDX-License-Identifier: GPL-3.0-or-later
# The oldest Qt the program builds with: QLatin1StringView, used throughout the desktop
# and window code, came with Qt 6.4 (Debian 12 has 6.4.2).
set(TELVARO_QT_MINIMUM 6.4)

# Stops the configuration with a message that says what to install when `found` is older.
function(telvaro_require_qt_version found)
  if(found VERSION_LESS TELVARO_QT_MINIMUM)
    message(FATAL_ERROR
      "Telvaro needs Qt ${TELVARO_QT_MINIMUM} or newer; the Qt found is ${found}. "
      "Install a newer Qt (on Debian 12: qt6-base-dev) or point CMAKE_PREFIX_PATH at one.")
  endif()
endfunction()
