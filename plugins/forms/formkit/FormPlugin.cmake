# One form plug-in of this folder: its code as a static library cave_<name>
# (so tests reach its classes), the module <name>.so with the entry in
# <entry>, and its tests loading the module through the host's launcher.
function(cave_forms_plugin name entry)
  cave_glob_library(cave_${name} ${CMAKE_CURRENT_SOURCE_DIR} EXCLUDE ${entry})
  target_include_directories(cave_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(cave_${name} PUBLIC cave_form_kit ${ARGN})

  cave_add_form_plugin(form_${name} ${entry})
  set_target_properties(form_${name} PROPERTIES OUTPUT_NAME ${name})
  target_link_libraries(form_${name} PRIVATE cave_${name})

  cave_glob_tests(${name} ${CMAKE_CURRENT_SOURCE_DIR} cave_${name} cave_forms_testkit)
  if(TARGET ${name}_tests)
    add_dependencies(${name}_tests form_${name} databases language_files images)
  endif()
endfunction()
