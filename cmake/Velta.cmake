# Helpers shared by every folder's build.

# velta_library(NAME [DIR folder] [DEPS ...] [PRIVATE ...] [EXCLUDE subfolders...]):
# a static library of every .cpp under src/<DIR>; globbed so that a new file needs no CMake edit.
# A folder without sources yet adds no library; DEPS that are not targets (yet) are skipped,
# so the layers of later subsystems can be declared before they exist.
function(velta_library NAME)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE;EXCLUDE" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${NAME})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${ex}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(deps "")
  foreach(d IN LISTS ARG_DEPS)
    if(TARGET ${d})
      list(APPEND deps ${d})
    endif()
  endforeach()
  add_library(${NAME} STATIC ${sources})
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${NAME} PUBLIC ${deps} PRIVATE ${ARG_PRIVATE})
  velta_register_library(${NAME})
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

# velta_test(LIB [extra link libraries...]): tests/<LIB>/*.cpp as one GoogleTest executable run by CTest.
function(velta_test LIB)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${LIB}/*.cpp)
  if(NOT sources OR NOT TARGET ${LIB})
    return()
  endif()
  set(exe "test_${LIB}")
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${LIB} GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${exe} PRIVATE
    VELTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELTA_RUN_DIR="${CMAKE_BINARY_DIR}/run"
    VELTA_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    VELTA_TOOL="$<TARGET_FILE:veltatool>")
  add_dependencies(${exe} sample_data)
  add_test(NAME ${exe} COMMAND ${exe})
  set_tests_properties(${exe} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
