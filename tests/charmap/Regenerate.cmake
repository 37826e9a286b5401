# Regenerates the character map into the build tree and fails on any
# difference from the committed file.
execute_process(COMMAND ${PYTHON} ${GENERATOR} --output ${REGENERATED} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gen_charmap.py failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${REGENERATED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is stale: regenerate it with "
    "'python3 tools/gen_charmap.py' (new output in ${REGENERATED})")
endif()
