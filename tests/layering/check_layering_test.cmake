# Runs the layering check on two small source trees: one where game files reach SDL, GL, Bullet
# and SQLite (directly, through a header of ours, through a game header), which must fail naming
# each, and one where only the backend uses SDL, which must pass.
#   cmake -DCHECK=<CheckLayering.cmake> -DFIXTURES=<this folder> -P check_layering_test.cmake
set(expected
  "src/kit/through_a_header.cpp -> src/platform/leaky/leaky_window.h includes <SDL.h> (SDL)"
  "src/ui/draw.cpp includes <epoxy/gl.h> (GL)"
  "src/gameplay/body.h includes <bullet/btBulletDynamicsCommon.h> (Bullet)"
  "src/ui/draw.cpp -> src/gameplay/body.h includes <bullet/btBulletDynamicsCommon.h> (Bullet)"
  "src/messaging/store.cpp includes <sqlite3.h> (SQLite)")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURES}/planted -P ${CHECK}
                RESULT_VARIABLE planted_result OUTPUT_VARIABLE planted_out ERROR_VARIABLE planted_out)
if(planted_result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree whose game code includes SDL, GL, Bullet and SQLite:\n${planted_out}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " planted_flat "${planted_out}")
foreach(line IN LISTS expected)
  string(FIND "${planted_flat}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name \"${line}\"; it said:\n${planted_out}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURES}/clean -P ${CHECK}
                RESULT_VARIABLE clean_result OUTPUT_VARIABLE clean_out ERROR_VARIABLE clean_out)
if(NOT clean_result EQUAL 0)
  message(FATAL_ERROR "the check failed a tree where only the backend uses SDL:\n${clean_out}")
endif()
