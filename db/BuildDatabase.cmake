# Builds one Firebird database file from SQL files with isql-fb.
# Run with cmake -P and these variables:
#   ISQL      isql-fb program
#   OUTPUT    database file to produce
#   USER, PASSWORD   owner account of the new database
#   FILES     SQL files to run, in order (";"-separated)
#   BASE      optional: an existing database copied first, FILES run on the copy
#   VERSION_FILES  optional: files whose content hash becomes P_PARAM.DBVERSION
#   SCRIPT    path of the combined script to write
# The database is built under a temporary name and renamed only when every
# statement succeeded, so no half-built file is ever left under OUTPUT.

foreach(var ISQL OUTPUT USER PASSWORD FILES SCRIPT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildDatabase: ${var} is not set")
  endif()
endforeach()

set(work "${OUTPUT}.building")
file(REMOVE "${work}")

# SQL string literal of a text.
function(sql_quote out text)
  string(REPLACE "'" "''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

sql_quote(q_work "${work}")
sql_quote(q_user "${USER}")
sql_quote(q_password "${PASSWORD}")

if(DEFINED BASE AND NOT BASE STREQUAL "")
  file(COPY_FILE "${BASE}" "${work}")
  set(script "CONNECT ${q_work} USER ${q_user} PASSWORD ${q_password};\n")
else()
  set(script "SET SQL DIALECT 3;\nCREATE DATABASE ${q_work} USER ${q_user} PASSWORD ${q_password} PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;\n")
endif()

foreach(f IN LISTS FILES)
  file(READ "${f}" text)
  string(APPEND script "-- ${f}\n${text}\nCOMMIT;\n")
endforeach()

# The schema version follows the schema text: any change to it makes every
# user database upgrade at its next start.
if(DEFINED VERSION_FILES AND NOT VERSION_FILES STREQUAL "")
  set(all "")
  foreach(f IN LISTS VERSION_FILES)
    file(READ "${f}" text)
    string(APPEND all "${text}")
  endforeach()
  string(SHA1 hash "${all}")
  string(SUBSTRING "${hash}" 0 12 hash)
  string(APPEND script "UPDATE P_PARAM SET DBVERSION = '2.${hash}';\nCOMMIT;\n")
endif()

file(WRITE "${SCRIPT}" "${script}")
execute_process(COMMAND "${ISQL}" -b -q -i "${SCRIPT}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE "${work}")
  message(FATAL_ERROR "Building ${OUTPUT} failed (${rc}):\n${err}\n${out}")
endif()
file(RENAME "${work}" "${OUTPUT}")
