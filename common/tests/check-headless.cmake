# Fails when the data layer links any widget library, directly or not.
file(STRINGS ${CLOSURE} libs)
foreach(lib IN LISTS libs)
  if(lib MATCHES "Widgets|PrintSupport|platform_ui|cave_common_ui|Charts")
    message(FATAL_ERROR "The data layer links ${lib}: it must stay headless (Qt Core and Sql).")
  endif()
endforeach()
message(STATUS "data layer links: ${libs}")
