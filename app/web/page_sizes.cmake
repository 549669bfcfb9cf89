# SPDX-License-Identifier: GPL-3.0-or-later
# The page with the sizes of the site's files as the build made them, for
# its loading figure: cmake -DPAGE=index.html -DSITE=site/ -P page_sizes.cmake
file(READ ${PAGE} text)
set(sizes "")
foreach(name tarnwick.js tarnwick.wasm tarnwick.data)
  file(SIZE ${SITE}/${name} size)
  if(sizes)
    string(APPEND sizes ", ")
  endif()
  string(APPEND sizes "\"${name}\": ${size}")
endforeach()
string(FIND "${text}" "{/* site sizes */}" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE} has no place for the site's sizes")
endif()
string(REPLACE "{/* site sizes */}" "{${sizes}}" text "${text}")
file(WRITE ${SITE}/index.html.new "${text}")
file(RENAME ${SITE}/index.html.new ${SITE}/index.html)
