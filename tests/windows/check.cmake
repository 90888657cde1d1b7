# Builds the generator library, the Quick Combat library and the core for
# 32-bit Windows from the same sources and CMake files, then checks that the
# DLLs export BuildMisFile and GoPelvrin under their plain names and that they
# are stdcall functions taking 96 and 28 bytes.
# Run as: cmake -DSOURCE_DIR=... -DBINARY_DIR=... -P check.cmake
foreach(tool i686-w64-mingw32-g++ i686-w64-mingw32-objdump i686-w64-mingw32-nm)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is missing: install mingw-w64 (scripts/run or scripts/test as root)")
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# Rebuilds come from the compiler cache when there is one.
find_program(ccache ccache)
set(launcher)
if(ccache)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${ccache} -DCMAKE_C_COMPILER_LAUNCHER=${ccache})
endif()
run("configuring" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} ${launcher}
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/mingw32.cmake -DCMAKE_BUILD_TYPE=Debug
    -DVORKA_WERROR=ON -DVORKA_BUILD_GUI=OFF -DVORKA_BUILD_TESTS=ON -DVORKA_BUILD_BENCHMARKS=OFF)
run("building" ${CMAKE_COMMAND} --build ${BINARY_DIR} --target quarlen pelvrin vorka_core
    test_files -j2)

set(dll ${BINARY_DIR}/bin/quarlen.dll)
if(NOT EXISTS ${dll})
  message(FATAL_ERROR "${dll} was not built")
endif()
run("reading the export table" ${found_i686-w64-mingw32-objdump} -p ${dll})
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t\\[ *[0-9]+\\] [^\n]*\n)+" exports
       "${run_output}")
foreach(name BuildMisFile BuildMisFileSeeded QuarlenLastFailure QuarlenSetInfoBox)
  if(NOT exports MATCHES "\\] ${name}\n")
    message(FATAL_ERROR "quarlen.dll does not export ${name} by its plain name:\n${exports}")
  endif()
endforeach()

file(GLOB_RECURSE objects ${BINARY_DIR}/generator/CMakeFiles/quarlen.dir/*exports.cpp.obj)
run("listing the exports' symbols" ${found_i686-w64-mingw32-nm} ${objects})
if(NOT run_output MATCHES "T _BuildMisFile@96\n")
  message(FATAL_ERROR "BuildMisFile is not a stdcall function of 96 bytes of arguments:\n${run_output}")
endif()
message(STATUS "quarlen.dll exports:\n${exports}")

# pelvrin: the wizard's 20-byte record as five words, then the folder and the name.
set(dll ${BINARY_DIR}/bin/pelvrin.dll)
if(NOT EXISTS ${dll})
  message(FATAL_ERROR "${dll} was not built")
endif()
run("reading the export table" ${found_i686-w64-mingw32-objdump} -p ${dll})
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t\\[ *[0-9]+\\] [^\n]*\n)+" exports
       "${run_output}")
foreach(name GoPelvrin GoPelvrinSeeded PelvrinLastFailure)
  if(NOT exports MATCHES "\\] ${name}\n")
    message(FATAL_ERROR "pelvrin.dll does not export ${name} by its plain name:\n${exports}")
  endif()
endforeach()
file(GLOB_RECURSE objects ${BINARY_DIR}/quickcombat/CMakeFiles/pelvrin.dir/*exports.cpp.obj)
run("listing the exports' symbols" ${found_i686-w64-mingw32-nm} ${objects})
if(NOT run_output MATCHES "T _GoPelvrin@28\n")
  message(FATAL_ERROR "GoPelvrin is not a stdcall function of 28 bytes of arguments:\n${run_output}")
endif()
message(STATUS "pelvrin.dll exports:\n${exports}")
