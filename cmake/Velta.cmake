# Helpers shared by every folder's build.

# velta_library(NAME [DIR folder] [DEPS ...] [PRIVATE ...] [EXCLUDE subfolders...]):
# a static library of every .cpp under src/<DIR>; globbed so that a new file needs no CMake edit.
# A folder without sources yet adds no library, so the layers of later subsystems can be declared
# before they exist. DEPS name libraries declared before this one (lower layers; those still
# without sources are skipped) or imported targets (a name with "::"); any other name stops the
# configuration, so that a misspelt or upward dependency cannot be dropped silently.
function(velta_library NAME)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE;EXCLUDE" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${NAME})
  endif()
  get_property(declared GLOBAL PROPERTY VELTA_DECLARED_LIBRARIES)
  set(deps "")
  foreach(d IN LISTS ARG_DEPS)
    if(d MATCHES "::")
      list(APPEND deps ${d})
    elseif(d IN_LIST declared)
      if(TARGET ${d})
        list(APPEND deps ${d})
      endif()
    else()
      message(FATAL_ERROR "velta_library(${NAME}): DEPS names '${d}', which is not a library declared "
                          "before it (libraries link only downwards, in the order they are declared)")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VELTA_DECLARED_LIBRARIES ${NAME})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${ex}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${NAME} STATIC ${sources})
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${NAME} PUBLIC ${deps} PRIVATE ${ARG_PRIVATE})
  if(VELTA_UNITY)
    velta_unity_groups(${NAME} ${sources})
  endif()
  velta_register_library(${NAME})
  velta_built_sources(${sources})
  velta_pch(${NAME})
endfunction()

# velta_unity_groups(TARGET sources...): with VELTA_UNITY (the sanitized build), the sources of
# each folder are compiled in batches of VELTA_UNITY_BATCH: a batch shares one parse of the common
# headers and one copy of the inline code its sources instantiate, a cold build's largest saving.
# Batches never span folders, so a new source moves only its own folder's batches; file-local
# names must be unique within a folder (a batch size of 0 makes each folder one batch, which
# shows every clash). A source with macros or pragmas of its own compiles alone: in a batch they
# would reach the sources after it.
function(velta_unity_groups TARGET)
  set_target_properties(${TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} own_directives REGEX "^#(define|undef|pragma GCC|pragma STDC)")
    if(own_directives)
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${dir})
    string(MAKE_C_IDENTIFIER "${rel}" group)
    if(NOT DEFINED seen_${group})
      set(seen_${group} 0)
    endif()
    set(batch 0)
    if(VELTA_UNITY_BATCH GREATER 0)
      math(EXPR batch "${seen_${group}} / ${VELTA_UNITY_BATCH}")
    endif()
    math(EXPR seen_${group} "${seen_${group}} + 1")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${group}_${batch}")
  endforeach()
endfunction()

# velta_pch(TARGET [headers...]): with VELTA_PCH (the scripts' builds), the standard headers that
# most sources include, and any others given, are parsed once per target: a good third of a
# source's compile time. Off by default: a precompiled header holds its build folder's paths, so
# other checkouts' compiler caches cannot share the objects built with it.
function(velta_pch TARGET)
  if(VELTA_PCH)
    target_precompile_headers(${TARGET} PRIVATE
      <cstdint> <cstring> <cstdio> <cstddef> <cstdlib> <cmath> <new> <memory> <algorithm> <vector>
      <string> <string_view> <array> <span> <utility> <functional> <map> ${ARGN})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # Without a time stamp in it, a rebuilt header is the same file to the compiler cache.
      target_compile_options(${TARGET} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endfunction()

# velta_sin_cobertura(TARGET): in a fuzzing build (every object takes the fuzzers' coverage
# instrumentation), this target's own code goes without: it is never fuzzed.
function(velta_sin_cobertura TARGET)
  if(VELTA_FUZZ)
    target_compile_options(${TARGET} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# velta_built_sources(files...): these sources under src/ are compiled by some target.
function(velta_built_sources)
  set_property(GLOBAL APPEND PROPERTY VELTA_BUILT_SOURCES ${ARGN})
endfunction()

# Stops the configuration when a source under src/ belongs to no target (a folder that no
# velta_library builds): its code would otherwise be silently left out of the program.
function(velta_check_unbuilt_sources)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.c)
  get_property(built GLOBAL PROPERTY VELTA_BUILT_SOURCES)
  set(orphans "")
  foreach(f IN LISTS all)
    if(NOT f IN_LIST built)
      get_filename_component(dir ${f} DIRECTORY)
      file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${dir})
      list(APPEND orphans ${dir})
    endif()
  endforeach()
  if(orphans)
    list(REMOVE_DUPLICATES orphans)
    string(REPLACE ";" ", " orphans "${orphans}")
    message(FATAL_ERROR "Sources that no library builds, in: ${orphans} (add a velta_library for the folder)")
  endif()
endfunction()

# Every library of the program, in the order declared (lowest layer first).
function(velta_register_library NAME)
  set_property(GLOBAL APPEND PROPERTY VELTA_LIBRARIES ${NAME})
endfunction()

# velta_all_libraries(OUT): every library, highest layer first (what a program links).
function(velta_all_libraries OUT)
  get_property(libs GLOBAL PROPERTY VELTA_LIBRARIES)
  list(REVERSE libs)
  set(${OUT} ${libs} PARENT_SCOPE)
endfunction()

# velta_test_paths(EXE): a test executable finds the source tree, the sample data, the fixtures and
# veltatool. The checkout's paths reach one source only, so every other test source compiles the
# same in any checkout (a shared compiler cache hits across worktrees).
function(velta_test_paths EXE)
  set(rutas ${CMAKE_SOURCE_DIR}/tests/Support/RutasPrueba.cpp)
  target_sources(${EXE} PRIVATE ${rutas})
  target_include_directories(${EXE} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${EXE} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/Support/RutasPrueba.h)
  set_source_files_properties(${rutas} TARGET_DIRECTORY ${EXE} PROPERTIES COMPILE_DEFINITIONS
    "VELTA_RUTA_FUENTE=\"${CMAKE_SOURCE_DIR}\";VELTA_RUTA_EJECUCION=\"${CMAKE_BINARY_DIR}/run\";VELTA_RUTA_FIXTURES=\"${CMAKE_SOURCE_DIR}/tests/fixtures\";VELTA_RUTA_HERRAMIENTA=\"$<TARGET_FILE:veltatool>\";VELTA_RUTA_PROGRAMA=\"$<TARGET_FILE:velta>\"")
endfunction()

# velta_test(LIB [SHARDS n] [LINK libraries...]): tests/<LIB>/*.cpp as one GoogleTest executable.
# CTest knows each case by name ("<LIB>/Suite.Case") and reports each one; the cases run in n
# shards side by side: "<LIB>/shard<i>" runs its share of the cases in one process (GoogleTest's
# sharding, tests/Support/gtest_shard.sh) and each case's test reports its result from that
# shard's output (tests/Support/gtest_resultado.cpp, set as the executable's emulator so that
# gtest_discover_tests registers the cases with it). A sanitized process per case would cost
# several times the whole run. `ctest -R <case>` runs the case's shards first.
function(velta_test LIB)
  cmake_parse_arguments(ARG "" "SHARDS" "LINK" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${LIB}/*.cpp)
  if(NOT sources OR NOT TARGET ${LIB})
    return()
  endif()
  set(exe "test_${LIB}")
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${LIB} GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LINK})
  velta_test_paths(${exe})
  # GoogleTest's header is most of what a test source parses. The tests' own code compiles
  # unoptimised (its expanded assertions cost more to optimise than the whole run saves); the
  # libraries under test keep the build's optimisation.
  velta_pch(${exe} <gtest/gtest.h>)
  # Test sources batch like the libraries'. Each test source keeps its own code in
  # `namespace VELTA_UNICO` (scripts/envuelve_pruebas.py wraps it), a name unique per source in a
  # batch (tests/Support/RutasPrueba.h gives it a default when sources compile alone), so the
  # helpers and using-directives of one test cannot clash with those of the next.
  if(VELTA_UNITY)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD_UNIQUE_ID VELTA_UNICO)
    velta_unity_groups(${exe} ${sources})
  endif()
  target_compile_options(${exe} PRIVATE -O0)
  # Nor do they need the fuzzers' coverage counters (a third of a test source's compile under
  # the sanitizers); the libraries keep theirs for the fuzz targets.
  velta_sin_cobertura(${exe})
  add_dependencies(${exe} sample_data)
  set(entorno "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  set(resultados ${CMAKE_BINARY_DIR}/tests/resultados/${exe})
  math(EXPR ultimo "${ARG_SHARDS} - 1")
  foreach(i RANGE ${ultimo})
    add_test(NAME ${LIB}/shard${i} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/Support/gtest_shard.sh
                                           $<TARGET_FILE:${exe}> ${resultados} ${i} ${ARG_SHARDS})
    # Shards start before everything else (COST), the slow executables' first.
    set_tests_properties(${LIB}/shard${i} PROPERTIES
      FIXTURES_SETUP ${exe} COST ${ARG_SHARDS}000 ENVIRONMENT "${entorno}" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
  add_dependencies(${exe} gtest_resultado)
  set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR "${VELTA_GTEST_RESULTADO};${resultados}")
  # The list is read from the built executable; under the sanitizers on a busy machine that may
  # take a while.
  gtest_discover_tests(${exe}
    TEST_PREFIX "${LIB}/"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 120
    PROPERTIES FIXTURES_REQUIRED ${exe} LABELS caso)
endfunction()
