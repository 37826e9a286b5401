# A shipped Windows module is a 32-bit one that imports system DLLs only:
# the mingw runtime (libgcc, libstdc++, winpthread) is linked in, and nothing
# else has to sit beside it. Halvik.dll is loaded by the program itself at
# run time, never imported.
#   cmake -DOBJDUMP=... -DMODULE=... -P CheckStandaloneModule.cmake
cmake_minimum_required(VERSION 3.25)
# Every Windows since XP has these in its system folder.
set(system_dlls
  advapi32 comctl32 comdlg32 crypt32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 psapi rpcrt4 secur32
  shell32 shlwapi user32 uxtheme version winmm winspool.drv ws2_32)

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${MODULE}")
endif()
if(NOT out MATCHES "file format pei-i386")
  message(FATAL_ERROR "${MODULE} is not a 32-bit Windows module")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${out}")
if(NOT imports)
  message(FATAL_ERROR "no imports read from ${MODULE}")
endif()
set(dlls "")
set(foreign "")
foreach(import ${imports})
  string(REGEX REPLACE "^DLL Name: " "" dll "${import}")
  string(STRIP "${dll}" dll)
  list(APPEND dlls ${dll})
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(NOT name IN_LIST system_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${MODULE} needs DLLs that are not part of Windows: ${foreign}")
endif()
list(JOIN dlls ", " dlls)
message(STATUS "${MODULE} imports ${dlls}")
