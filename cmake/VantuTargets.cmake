# One static library per folder: every .cpp of the folder, public include roots, its dependencies.
function(vantu_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# One GoogleTest program per test folder. Starting a test process costs more than most cases do,
# so CTest runs each program whole, or split into shards of about vantu_cases_per_shard cases
# (GoogleTest's own sharding deals the cases out in turn) so that a big program is not the tail of
# a parallel run. The cases are counted from the sources; parameterised cases count once, which
# only makes their shards a little longer. A failing case is named in GoogleTest's output, which
# `ctest --output-on-failure` shows.
set(vantu_cases_per_shard 12)
# Generous: a shard runs a dozen cases or more, and the suite must pass on a loaded machine or
# on two cores under the sanitizers; a hang is still caught.
set(vantu_test_timeout 1500)

function(vantu_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code gains nothing from the optimiser and costs it nearly half its compile time; the
  # code under test keeps the build type's optimisation. (This also spares the test bodies
  # GCC 12's -O3 false alarms inside the standard library.)
  target_compile_options(${name} PRIVATE -O0)
  vantu_count_cases(cases ${sources})
  math(EXPR shards "(${cases} + ${vantu_cases_per_shard} - 1) / ${vantu_cases_per_shard}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test ${name}.${number}of${shards})
    add_test(NAME ${test} COMMAND ${name})
    # COST puts the biggest shards first on a fresh run, before CTest has timings of its own.
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "VANTU_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      TIMEOUT ${vantu_test_timeout}
      COST ${cases})
  endforeach()
endfunction()

# How many test cases the sources define.
function(vantu_count_cases result)
  set(count 0)
  foreach(source ${ARGN})
    file(STRINGS ${source} lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH lines found)
    math(EXPR count "${count} + ${found}")
  endforeach()
  set(${result} ${count} PARENT_SCOPE)
endfunction()
