# Fails when a C or C++ source of the tree is not as .clang-format lays it
# out, naming the files. Usage: cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P CheckFormat.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/pinyinlib/*.cpp ${SOURCE_DIR}/pinyinlib/*.h
  ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.c ${SOURCE_DIR}/bench/*.cpp
  ${SOURCE_DIR}/web/*.cpp ${SOURCE_DIR}/tools/*.cpp)
# Not ours: the fuzz corpus, and the page test's npm packages.
list(FILTER sources EXCLUDE REGEX "^tests/fuzz/corpus/|/node_modules/")
set(unformatted "")
foreach(source IN LISTS sources)
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${source}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    list(APPEND unformatted ${source})
  endif()
endforeach()
if(unformatted)
  list(JOIN unformatted "\n  " shown)
  message(FATAL_ERROR "not formatted as .clang-format says (run clang-format -i on them):\n  ${shown}")
endif()
