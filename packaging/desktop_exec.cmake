# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the desktop entry ENTRY from TEMPLATE with TARNWICK_COMMAND, the
# installed command's absolute path, as its Exec line. A path of plain
# characters stands as it is; any other is quoted as the desktop entry
# format asks (a prefix in a home directory may hold a blank).
set(exec "${TARNWICK_COMMAND}")
if(NOT exec MATCHES "^[A-Za-z0-9/._+,:@-]+$")
  # Inside the quotes ", `, $ and \ are escaped with a backslash; the value
  # as a whole then doubles every backslash.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
set(TARNWICK_EXEC "${exec}")
configure_file("${TEMPLATE}" "${ENTRY}" @ONLY)
