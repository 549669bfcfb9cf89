# SPDX-License-Identifier: GPL-3.0-or-later
# Removes from the game directory's quizzes/ every NAME.qse whose
# data/quizzes/NAME.txt is gone, so a quiz dropped from the sources is not
# offered by the game or installed with it.
#   cmake -DDIR=<game dir>/quizzes -DKEEP="a.qse;b.qse" -P remove_stale_quizzes.cmake
cmake_minimum_required(VERSION 3.16)
file(GLOB built "${DIR}/*.qse")
foreach(path ${built})
  get_filename_component(name "${path}" NAME)
  if(NOT name IN_LIST KEEP)
    message(STATUS "Removing ${name}: its quiz is no longer among the sources")
    file(REMOVE "${path}")
  endif()
endforeach()
