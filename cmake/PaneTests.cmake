# Test executables, registered with CTest test by test through gtest_discover_tests. Each links
# the shared test support (tests/support: scratch folders, child programs, a private Xvfb,
# print-dialog runs and the build tree's paths), which brings the paths as compile definitions
# (VANTOREL_BUILD_DIR, VANTOREL_PDE_DIR, VANTOREL_PRINT_DIALOG, VANTOREL_SAMPLE_PPD_DIR,
# VANTOREL_SAMPLE_CONF), and GoogleTest's main.
#
# vantorel_add_tests(<target>
#     [SOURCES <file or glob>...]    of this folder; default *_test.cpp
#     [EXCLUDE <file>...]            files the globs found that another executable holds
#     [LIBRARIES <target>...]        what the tests link besides the test support
#     [DEFINITIONS <NAME=value>...]
#     [DEPENDS <target>...]          built before the tests run: the programs they start, the
#                                    bundles whose resources they read
#     [ALL_PANE_BUNDLES]             every pane bundle print-dialog ships, built first
#     [TEST_PREFIX <prefix>] [DISCOVERY_TIMEOUT <seconds>] [PROPERTIES <name> <value>...])
#
# vantorel_add_pane_tests(<target> [PANE <library>] <the same>)
#     A pane's tests. With PANE they drive the pane's library through its operations in a print
#     dialog window (tests/support/pane_fixture.h); without it they run print-dialog on the
#     pane's bundles (tests/support/print_dialog_run.h), named in DEPENDS with print-dialog.
include(GoogleTest)

set(_VANTOREL_TEST_OPTIONS ALL_PANE_BUNDLES)
set(_VANTOREL_TEST_VALUES TEST_PREFIX DISCOVERY_TIMEOUT)
set(_VANTOREL_TEST_LISTS SOURCES EXCLUDE LIBRARIES DEFINITIONS DEPENDS PROPERTIES)

function(vantorel_add_tests target)
  cmake_parse_arguments(T "${_VANTOREL_TEST_OPTIONS}" "${_VANTOREL_TEST_VALUES}" "${_VANTOREL_TEST_LISTS}" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vantorel_add_tests(${target}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_SOURCES)
    set(T_SOURCES *_test.cpp)
  endif()

  set(sources "")
  foreach(source IN LISTS T_SOURCES)
    if(source MATCHES "[*?]")
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      list(APPEND sources ${found})
    else()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND sources ${source})
    endif()
  endforeach()
  foreach(excluded IN LISTS T_EXCLUDE)
    cmake_path(ABSOLUTE_PATH excluded BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(REMOVE_ITEM sources ${excluded})
  endforeach()
  list(REMOVE_DUPLICATES sources)

  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${T_LIBRARIES} vantorel_test_support GTest::gtest_main)
  if(T_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${T_DEFINITIONS})
  endif()
  if(T_ALL_PANE_BUNDLES)
    get_property(bundles GLOBAL PROPERTY VANTOREL_PANE_BUNDLE_TARGETS)
    list(APPEND T_DEPENDS ${bundles})
  endif()
  if(T_DEPENDS)
    add_dependencies(${target} ${T_DEPENDS})
  endif()

  set(discovery "")
  foreach(value IN LISTS _VANTOREL_TEST_VALUES)
    if(T_${value})
      list(APPEND discovery ${value} ${T_${value}})
    endif()
  endforeach()
  if(T_PROPERTIES)
    list(APPEND discovery PROPERTIES ${T_PROPERTIES})
  endif()
  gtest_discover_tests(${target} ${discovery})
endfunction()

function(vantorel_add_pane_tests target)
  cmake_parse_arguments(P "${_VANTOREL_TEST_OPTIONS}" "PANE;${_VANTOREL_TEST_VALUES}" "${_VANTOREL_TEST_LISTS}" ${ARGN})
  if(P_PANE)
    list(PREPEND P_LIBRARIES ${P_PANE} vantorel_pane_fixture)
  endif()
  # Everything but PANE passed on as it came.
  set(arguments "")
  foreach(option IN LISTS _VANTOREL_TEST_OPTIONS)
    if(P_${option})
      list(APPEND arguments ${option})
    endif()
  endforeach()
  foreach(keyword IN LISTS _VANTOREL_TEST_VALUES _VANTOREL_TEST_LISTS)
    if(P_${keyword})
      list(APPEND arguments ${keyword} ${P_${keyword}})
    endif()
  endforeach()
  vantorel_add_tests(${target} ${arguments} ${P_UNPARSED_ARGUMENTS})
endfunction()
