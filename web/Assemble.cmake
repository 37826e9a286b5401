# Puts lorvane.html together: the template with the style, the page's script
# and the worker's code (the core's generated script, then worker.js) inlined.
#   cmake -DSOURCE=web -DCORE=lorvane_web.js -DVERSION=x -DOUTPUT=lorvane.html -P Assemble.cmake
cmake_minimum_required(VERSION 3.20)
file(READ ${SOURCE}/lorvane.html.in html)
file(READ ${SOURCE}/page.css css)
file(READ ${SOURCE}/page.js script)
file(READ ${CORE} core)
file(READ ${SOURCE}/worker.js worker)
set(worker_code "${core}\n${worker}")
# Inlined, none of them may end the element that holds it.
foreach(part css script worker_code)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  string(FIND "${lower}" "</style" at_style)
  if(NOT at EQUAL -1 OR NOT at_style EQUAL -1)
    message(FATAL_ERROR "${part} holds </script or </style and cannot be inlined")
  endif()
endforeach()
string(REPLACE "@STYLE@" "${css}" html "${html}")
string(REPLACE "@VERSION@" "${VERSION}" html "${html}")
string(REPLACE "@SCRIPT@" "${script}" html "${html}")
string(REPLACE "@WORKER@" "${worker_code}" html "${html}")
file(WRITE ${OUTPUT} "${html}")
