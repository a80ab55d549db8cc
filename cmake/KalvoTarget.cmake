# Common settings of every target of this project.
function(kalvo_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# kalvo_library(name SOURCES ... HEADERS ... LIBS ...): a static library for
# one folder. HEADERS names the headers without a source of their own that
# belong to this library where its folder holds another library declared
# first (scripts/check-layers gives such headers to the first one).
function(kalvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_HEADERS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(KALVO_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  endif()
  kalvo_target_defaults(${name})
endfunction()

# kalvo_test(program SOURCES ... LIBS ... [DEFINITIONS ...]): test sources of
# a GoogleTest program registered with CTest, one program per area of tests/
# (each link and each first start of a test server costs once per program).
# The first call makes the program; later calls, from the area's subfolders
# too, add their sources and libraries to it. DEFINITIONS are compile
# definitions of these sources only.
function(kalvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  if(NOT TARGET ${name})
    add_executable(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE kalvo_testsupport GTest::gtest GTest::gmock)
    # The cached switch: tests/ turns the variable off for its libraries. In
    # a joined source every test file counts as included, so GCC would warn
    # of each fixture in an anonymous namespace as if it stood in a header.
    if($CACHE{KALVO_UNITY_BUILD})
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    kalvo_target_defaults(${name})
    # Cases named "Screenshots…" draw windows into build/screenshots and check
    # what the pictures show; they carry the label "screenshots", so
    # `ctest -LE screenshots` runs the cases that check behaviour.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-*.Screenshots*"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "*.Screenshots*"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS screenshots)
  endif()
  target_sources(${name} PRIVATE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_DEFINITIONS)
    set_source_files_properties(${ARG_SOURCES} TARGET_DIRECTORY ${name}
      PROPERTIES COMPILE_DEFINITIONS "${ARG_DEFINITIONS}")
  endif()
endfunction()
