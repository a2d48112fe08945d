# Compiler flags shared by every target of the project.
add_library(tm_options INTERFACE)
target_compile_options(tm_options INTERFACE -Wall -Wextra)
if(TM_WERROR)
  target_compile_options(tm_options INTERFACE -Werror)
endif()
# GCC 12 at -O3 (Release) reports overlapping copies inside std::string's operator+ (its bug
# 105329) and uninitialised string members of aggregates that are initialised; GCC 13 reports
# neither.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tm_options INTERFACE "$<$<CONFIG:Release>:-Wno-restrict;-Wno-maybe-uninitialized>")
endif()
# Test code (targets with the TM_TEST_CODE property) is compiled without optimisation: its own
# work is small, the libraries it drives keep the build's level, and optimising the test bodies
# costs most of the test programs' compile time.
set(tm_test_code "$<BOOL:$<TARGET_PROPERTY:TM_TEST_CODE>>")
# Instrumented builds compile at -O1 with line tables only: about half the compile time of -O2 -g,
# the same findings, and reports still name file and line.
if(TM_SANITIZE OR TM_FUZZ)
  target_compile_options(tm_options INTERFACE "$<IF:${tm_test_code},-O0,-O1>" -g1)
else()
  target_compile_options(tm_options INTERFACE "$<${tm_test_code}:-O0>")
endif()
if(TM_SANITIZE)
  # Float-to-integer casts out of range and float division by zero are left out of "undefined"
  # by GCC; numbers read from outside reach both.
  set(tm_sanitizers address,undefined,float-cast-overflow,float-divide-by-zero)
  target_compile_options(tm_options INTERFACE -fsanitize=${tm_sanitizers} -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow,float-divide-by-zero)
  target_link_options(tm_options INTERFACE -fsanitize=${tm_sanitizers})
  # GCC's flow analysis of instrumented code reports uninitialised reads that are not there
  # (std::variant holding a shared_ptr, for one).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(tm_options INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
if(TM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TM_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Undefined behaviour stops the run like a crash, so the fuzzer reports it with its input.
  target_compile_options(tm_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tm_options INTERFACE -fsanitize=address,undefined)
endif()

# Where the project's own resource files live, for the app and the tests.
set(TM_RES_DIR "${PROJECT_SOURCE_DIR}/res")
set(TM_TEST_DATA_DIR "${PROJECT_SOURCE_DIR}/tests/data")
