# The package target's work (cmake -P): the component "release" installed,
# stripped, into a folder of its own, then zipped by make_zip.py with one
# fixed time. Every entry's time is the commit's; SOURCE_DATE_EPOCH, when
# set, takes its place (a source tree without git needs it).
#   -DSOURCE_DIR= -DBINARY_DIR= -DNAME=Lorvane-<version>-win32 -DPYTHON= -DMAKE_ZIP=
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(dated_by "SOURCE_DATE_EPOCH")
else()
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct%n%h
    OUTPUT_VARIABLE commit RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT commit MATCHES "^([0-9]+)\n([0-9a-f]+)$")
    message(FATAL_ERROR "package: ${SOURCE_DIR} is not a git checkout with a commit, so the zip has no date: "
                        "set SOURCE_DATE_EPOCH (seconds since 1970) to the time its entries should carry")
  endif()
  set(epoch ${CMAKE_MATCH_1})
  set(dated_by "commit ${CMAKE_MATCH_2}")
  execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changes ERROR_QUIET)
  if(changes)
    message(WARNING "package: the working tree has changes that commit ${CMAKE_MATCH_2} does not hold; "
                    "the zip carries that commit's date all the same")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "package: SOURCE_DATE_EPOCH must be seconds since 1970, not \"${epoch}\"")
endif()

# The folder the zip holds, made afresh: nothing from an earlier run stays.
set(stage ${BINARY_DIR}/package-stage)
file(REMOVE_RECURSE ${stage})
# strip writes SOURCE_DATE_EPOCH into the PE header in place of the time.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
          ${CMAKE_COMMAND} --install ${BINARY_DIR} --component release --prefix ${stage}/${NAME} --strip
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "package: installing the component \"release\" failed:\n${out}")
endif()

set(zip ${BINARY_DIR}/${NAME}.zip)
execute_process(COMMAND ${PYTHON} ${MAKE_ZIP} --epoch ${epoch} --output ${zip} ${stage} ${NAME}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "package: writing ${zip} failed")
endif()
file(SHA256 ${zip} sha256)
message(STATUS "package: ${zip}")
message(STATUS "package: SHA-256 ${sha256}, entries dated by ${dated_by}")
