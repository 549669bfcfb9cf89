# SPDX-License-Identifier: GPL-3.0-or-later
# Copies SOURCE to TARGET only when TARGET does not exist yet: a player's
# high-score table is never replaced by the starting one.
if(NOT EXISTS "${TARGET}")
  get_filename_component(target_dir "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${target_dir}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
