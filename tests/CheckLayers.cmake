# Fails when a file includes a header of a layer above its own (DESIGN: app -> game -> runtime ->
# third-party, and below the drivers nothing knows them):
#   - game/ reaches the platform only through rt::, and knows neither a driver nor the program;
#   - runtime/ knows nothing of the game, the program, the server or the tools;
#   - in runtime/, only runtime/stage/ (where the drivers live) includes a driver: the renderer
#     and the rest sit below the stage and are called by the drivers, never the other way;
#   - server/ uses nothing of the game or the program.
#   cmake -DSOURCE_DIR=<source tree> -P CheckLayers.cmake
set(drivers "runtime/stage/(HeadlessDriver|WindowDriver)\\.h")
set(above_runtime "(game|app|server|tools|tests)/")
# Each rule: the folder it covers, the folder left out of it (or -), the includes it refuses.
set(rules
  "game|-|\"(app|server|tools|tests)/|\"${drivers}\"|<(SDL|cairo|pango|curl/|unicode/|sqlite3)"
  "runtime|-|\"${above_runtime}"
  "runtime|runtime/stage/|\"${drivers}\""
  "server|-|\"(game|app|tools|tests)/")
set(bad "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts dir skip)
  list(JOIN parts "|" refused)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.cpp")
  foreach(file IN LISTS files)
    if(NOT skip STREQUAL "-" AND file MATCHES "^${skip}")
      continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "include[ \t]*(${refused})")
        string(STRIP "${line}" line)
        string(APPEND bad "  ${file}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "includes that reach up a layer:\n${bad}")
endif()
