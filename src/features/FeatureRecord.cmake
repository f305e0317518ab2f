# Writes the record of the features' module that the game checks the module
# against before it opens it (cFeatureLoader): the module's size in bytes and
# its SHA-256, one "name value" line each.
#
#   size 635392
#   sha256 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
#
# As a script, after the module is linked:
#   cmake -DMODULE=<module> -DRECORD=<record> -P FeatureRecord.cmake
# and at install time, after the installed module is stripped (included from
# an install(CODE) rule, which calls quintara_write_feature_record()).

function(quintara_write_feature_record module record)
  if(NOT EXISTS "${module}")
    message(FATAL_ERROR "no features' module to record: ${module}")
  endif()
  file(SIZE "${module}" size)
  file(SHA256 "${module}" sum)
  # Whole or not at all: a record half written would turn the module away.
  file(WRITE "${record}.new" "size ${size}\nsha256 ${sum}\n")
  file(RENAME "${record}.new" "${record}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT MODULE OR NOT RECORD)
    message(FATAL_ERROR "usage: cmake -DMODULE=<module> -DRECORD=<record> -P FeatureRecord.cmake")
  endif()
  quintara_write_feature_record("${MODULE}" "${RECORD}")
endif()
