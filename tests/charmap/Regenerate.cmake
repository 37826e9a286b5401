# Regenerates a committed data file into the build tree and fails on any
# difference from the committed file. GENERATOR is a tools/ script taking
# --output.
get_filename_component(script ${GENERATOR} NAME)
execute_process(COMMAND ${PYTHON} ${GENERATOR} --output ${REGENERATED} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${script} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${REGENERATED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is stale: regenerate it with "
    "'python3 tools/${script}' (new output in ${REGENERATED})")
endif()
