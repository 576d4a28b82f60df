# Helpers shared by every folder's CMakeLists.

# Marks targets as parts of the program folder: the target `app` (what
# ./run builds) depends on every part. Targets that write into the program
# folder register here; the AppFolderCheck test finds any that do not.
function(cave_app_part)
  set_property(GLOBAL APPEND PROPERTY CAVE_APP_PARTS ${ARGN})
endfunction()

# A form plug-in: a module named <name>.so in the program folder.
function(cave_add_form_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CAVE_APP_DIR}
    BUILD_RPATH "$ORIGIN;$ORIGIN/.."
    INSTALL_RPATH "$ORIGIN;$ORIGIN/..")
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  cave_app_part(${name})
endfunction()

# A report plug-in: <name>.so in the program folder's Reports/.
function(cave_add_report_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CAVE_REPORTS_DIR}
    BUILD_RPATH "$ORIGIN/..;$ORIGIN"
    INSTALL_RPATH "$ORIGIN/..;$ORIGIN")
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  cave_app_part(${name})
endfunction()

# A shared run-time library in the program folder (report engine, scriptrt, lingwerkps).
function(cave_add_runtime_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CAVE_APP_DIR}
    BUILD_RPATH "$ORIGIN")
  cave_app_part(${name})
endfunction()

# A GoogleTest executable run through CTest. Tests get a sandboxed home.
function(cave_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest cave_testsupport)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${CAVE_APP_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A static library from every .cpp below `folder`, leaving out tests/ and
# anything listed in EXCLUDE (file names relative to the folder).
function(cave_glob_library target folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM srcs ${folder}/${ex})
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|h)$")
  add_library(${target} STATIC ${srcs})
endfunction()

# One test executable per tests/ folder below `folder`: <prefix>_<subfolder>_tests.
function(cave_glob_tests prefix folder)
  file(GLOB_RECURSE testsrcs CONFIGURE_DEPENDS ${folder}/*/tests/*.cpp ${folder}/tests/*.cpp)
  set(groups)
  foreach(src IN LISTS testsrcs)
    get_filename_component(dir ${src} DIRECTORY)
    list(APPEND groups ${dir})
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(dir IN LISTS groups)
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    file(RELATIVE_PATH rel ${folder} ${dir})
    string(REPLACE "/tests" "" rel "${rel}")
    string(REPLACE "tests" "" rel "${rel}")
    string(REPLACE "/" "_" rel "${rel}")
    if(rel STREQUAL "")
      set(name ${prefix}_tests)
    else()
      set(name ${prefix}_${rel}_tests)
    endif()
    cave_add_test(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARGN})
  endforeach()
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(cave_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
