# Helpers shared by every folder's CMakeLists.

# A form plug-in: a module named <name>.so in the program folder.
function(cave_add_form_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CAVE_APP_DIR}
    BUILD_RPATH "$ORIGIN;$ORIGIN/.."
    INSTALL_RPATH "$ORIGIN;$ORIGIN/..")
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# A report plug-in: <name>.so in the program folder's Reports/.
function(cave_add_report_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CAVE_REPORTS_DIR}
    BUILD_RPATH "$ORIGIN/..;$ORIGIN"
    INSTALL_RPATH "$ORIGIN/..;$ORIGIN")
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# A shared run-time library in the program folder (report engine, scriptrt, lingwerkps).
function(cave_add_runtime_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CAVE_APP_DIR}
    BUILD_RPATH "$ORIGIN")
endfunction()

# A GoogleTest executable run through CTest. Tests get a sandboxed home.
function(cave_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest cave_testsupport)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${CAVE_APP_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CAVE_APP_DIR=${CAVE_APP_DIR};CAVE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
