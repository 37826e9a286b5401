# Regenerates a committed data file into the build tree and fails when it
# differs from the committed file in its data or in what its opening comment
# says of it; the Debian packages' version strings that the comment names may
# differ (tools/compare_generated.py). GENERATOR is a tools/ script taking
# --output.
#   cmake -DPYTHON=... -DGENERATOR=... -DCOMMITTED=... -DREGENERATED=... -P Regenerate.cmake
get_filename_component(script ${GENERATOR} NAME)
get_filename_component(tools ${GENERATOR} DIRECTORY)
execute_process(COMMAND ${PYTHON} ${GENERATOR} --output ${REGENERATED} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${script} failed (${rc})")
endif()
execute_process(COMMAND ${PYTHON} ${tools}/compare_generated.py ${COMMITTED} ${REGENERATED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is stale: regenerate it with "
    "'python3 tools/${script}' (new output in ${REGENERATED})")
endif()
