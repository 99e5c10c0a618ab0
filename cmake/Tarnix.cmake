# Build helpers shared by every folder.

set(TARNIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
    -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)

if(TARNIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TARNIX_SANITIZE=1)
  add_library(tarnix_sanitizer_support OBJECT "${CMAKE_CURRENT_LIST_DIR}/SanitizerSupport.cpp")
endif()

# Every program of ours goes through this: in a sanitizer or fuzz build it gets the leak
# checker's driver and library suppressions (cmake/SanitizerSupport.cpp).
function(tarnix_program target)
  tarnix_target_warnings(${target})
  if(TARNIX_SANITIZE OR TARNIX_FUZZ)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:tarnix_sanitizer_support>)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
endfunction()

if(TARNIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TARNIX_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  # Undefined behaviour stops a run as a memory error does, and the code is optimised as
  # it ships, so that what only shows at -O1 and above is found too.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
  if(NOT CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O1)
  endif()
  add_library(tarnix_sanitizer_support OBJECT "${CMAKE_CURRENT_LIST_DIR}/SanitizerSupport.cpp")
endif()

# Adds every immediate subfolder of <dir> that has a CMakeLists.txt, and <dir> itself
# is not required to have one. New folders join the build without touching their parent.
function(tarnix_add_subdirectories dir)
  set(base "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  if(NOT IS_DIRECTORY "${base}")
    return()
  endif()
  file(GLOB children RELATIVE "${base}" "${base}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${base}/${child}" AND EXISTS "${base}/${child}/CMakeLists.txt")
      add_subdirectory("${base}/${child}" "${CMAKE_CURRENT_BINARY_DIR}/${dir}/${child}")
    endif()
  endforeach()
endfunction()

function(tarnix_add_optional_subdirectory dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Applies the project's warnings to a target of ours.
function(tarnix_target_warnings target)
  target_compile_options(${target} PRIVATE ${TARNIX_WARNINGS})
endfunction()

# tarnix_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of one folder. Headers are included by their path from the top of
# the repository ("engine/core/GameString.h"), but a library does not get the whole
# repository as its include root: it gets a view of its own folder only
# (<build>/include/<name>/<folder> links to the folder), and sees the folders of the
# libraries it links through theirs. So an include of a library it does not link fails
# to compile, and what a folder may include is what its CMakeLists.txt links.
# A folder whose classes are still to come declares its library with no sources: it is
# then an interface library that carries only its view and its public links, and it
# turns static when its first .cpp joins SOURCES, with nothing changing for its users.
function(tarnix_add_library name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(view "${CMAKE_BINARY_DIR}/include/${name}")
  # A link left by an earlier layout where a folder above this one was the library's
  # would lead the directories made below into the source tree: such links go first.
  set(at "${view}")
  string(REPLACE "/" ";" steps "${folder}")
  list(POP_BACK steps)
  foreach(step IN LISTS steps)
    set(at "${at}/${step}")
    if(IS_SYMLINK "${at}")
      file(REMOVE "${at}")
    endif()
  endforeach()
  get_filename_component(parent "${view}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${view}/${folder}" SYMBOLIC)
  if(NOT L_SOURCES)
    if(L_PRIVATE_LIBS)
      message(FATAL_ERROR "${name}: a library without sources has no private links")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${view}")
    target_link_libraries(${name} INTERFACE ${L_PUBLIC_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC "${view}")
  target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  tarnix_target_warnings(${name})
endfunction()

# tarnix_add_test(<name> SOURCES ... LIBS ... [TIMEOUT s] [PROPERTIES ...])
# A GoogleTest program run by CTest; each test case is one CTest test with a timeout.
# The shared test main sets the headless environment (tests/support/TestMain.cpp).
function(tarnix_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tarnix_test_main GTest::gmock)
  tarnix_program(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT ${T_TIMEOUT} ${T_PROPERTIES})
endfunction()

# tarnix_add_fuzz_target(<name> SOURCES ... LIBS ... CORPUS <dir>)
# <name>.cpp defines LLVMFuzzerTestOneInput. Every build gets <name>_regress, which
# runs each file of the corpus once through the target and is a CTest test; with
# TARNIX_FUZZ a real libFuzzer program <name> is built as well.
function(tarnix_add_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}_regress ${F_SOURCES})
  target_link_libraries(${name}_regress PRIVATE ${F_LIBS} tarnix_fuzz_driver)
  tarnix_program(${name}_regress)
  add_test(NAME ${name}_corpus COMMAND ${name}_regress "${F_CORPUS}")
  set_tests_properties(${name}_corpus PROPERTIES TIMEOUT 300)
  if(TARNIX_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    tarnix_program(${name})
  endif()
endfunction()

# tarnix_add_benchmark(<name> SOURCES ... LIBS ...): a Google Benchmark program.
function(tarnix_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  tarnix_program(${name})
endfunction()
