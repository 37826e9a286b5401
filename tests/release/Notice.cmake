# NOTICE, shipped in the release, carries the full license texts that the
# phrase table's sources require. A native test, included before
# the Windows-only ones.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME notice_carries_license_texts
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check-notice.py
      ${PROJECT_SOURCE_DIR}/NOTICE ${PROJECT_SOURCE_DIR}/data/phrases.txt)
  set_tests_properties(notice_carries_license_texts PROPERTIES LABELS "native;phrases")
endif()
