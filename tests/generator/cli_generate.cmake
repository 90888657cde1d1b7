# vorka-cli generate end to end: runs the command line as a player would and
# checks the file sets it leaves. Run as: cmake -DCLI=... -DWORK=... -P cli_generate.cmake
file(REMOVE_RECURSE ${WORK})

function(generate folder)
  execute_process(COMMAND ${CLI} generate ${folder} m ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "vorka-cli generate ${folder} m ${ARGN} exited ${rc}:\n${out}${err}")
  endif()
  set(printed "${out}" PARENT_SCOPE)
endfunction()

generate(${WORK}/a/wizard --seed 42)
foreach(ext pdl udl mdl txt)
  if(NOT printed MATCHES "m\\.${ext}\n" OR NOT EXISTS ${WORK}/a/wizard/m.${ext})
    message(FATAL_ERROR "m.${ext} not written or not printed:\n${printed}")
  endif()
endforeach()
if(EXISTS ${WORK}/a/wizard/m.kdl)
  message(FATAL_ERROR "a single-player set has no .kdl")
endif()

# The seed stands in for the clock, so the same seed repeats the mission.
generate(${WORK}/b/wizard --seed 42)
foreach(ext pdl udl mdl txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/wizard/m.${ext}
                          ${WORK}/b/wizard/m.${ext} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "seed 42 gave two different m.${ext}")
  endif()
endforeach()
generate(${WORK}/c/wizard --seed 43)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/wizard/m.mdl
                        ${WORK}/c/wizard/m.mdl RESULT_VARIABLE differ)
if(NOT differ)
  message(FATAL_ERROR "seeds 42 and 43 gave the same mission")
endif()

generate(${WORK}/d/wizard --seed 7 --mode coop)
if(NOT EXISTS ${WORK}/d/wizard/m.kdl OR NOT printed MATCHES "m\\.kdl\n")
  message(FATAL_ERROR "co-op wrote no .kdl:\n${printed}")
endif()
generate(${WORK}/e/wizard --seed 7 --mode random)

# Quick Combat through the second library, its record set field by field.
generate(${WORK}/q/wizard --seed 5 --mode quick --set Count=50 --set Missiles=1 --set GunsOnly=0)
foreach(ext pdl udl mdl txt)
  if(NOT printed MATCHES "m\\.${ext}\n" OR NOT EXISTS ${WORK}/q/wizard/m.${ext})
    message(FATAL_ERROR "quick m.${ext} not written or not printed:\n${printed}")
  endif()
endforeach()
file(STRINGS ${WORK}/q/wizard/m.udl bandits REGEX "^PLANE [A-Z0-9]+ [0-9]+ RUSSIAN")
list(LENGTH bandits count)
if(NOT count EQUAL 12)
  message(FATAL_ERROR "Count=50 gave ${count} bandits, not 12")
endif()
file(READ ${WORK}/q/wizard/m.mdl quick_mdl)
if(NOT quick_mdl MATCHES "WEAPONS STANDARD A2A1")
  message(FATAL_ERROR "Missiles=1 gave no missile loadout:\n${quick_mdl}")
endif()
generate(${WORK}/r/wizard --seed 5 --mode quick --set Count=50 --set Missiles=1 --set GunsOnly=0)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/q/wizard/m.mdl
                        ${WORK}/r/wizard/m.mdl RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "quick seed 5 gave two different missions")
endif()
execute_process(COMMAND ${CLI} generate ${WORK}/f m --mode quick --set Proximity=12
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "proximity 12 is outside 1..9")
  message(FATAL_ERROR "a refused quick record gave exit ${rc}: ${err}")
endif()
execute_process(COMMAND ${CLI} generate ${WORK}/f m --mode quick --set FlightsMax=3
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown field 'FlightsMax'")
  message(FATAL_ERROR "a generator field in quick mode gave exit ${rc}: ${err}")
endif()

# The editor's reader loads what the generator wrote.
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE commands)
if(commands MATCHES "\n  show\t")
  foreach(set a d e q)
    execute_process(COMMAND ${CLI} show ${WORK}/${set}/ m --wizard
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "vorka-cli show ${set} m --wizard exited ${rc}: ${err}")
    endif()
  endforeach()
endif()

# check finds no error in a generated set, and no reader note but flights gone on in a
# continuation of their mission (a mission holds four); of the warnings, none of those on
# what the generator places: ships on land, land units at sea, attacks with no target, leg
# speeds outside what the waypoint dialog sets. The generator does not route around the
# enemy's rings: its strikes fly through them, as strikes do.
foreach(set a d e)
  execute_process(COMMAND ${CLI} check ${WORK}/${set}/ m --wizard
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[^\n]*: put in a continuation of the mission\n" "" rest "${out}")
  string(REGEX REPLACE "(warning|info): (seat-empty|airfield-away|target-own-side|guard-alone|callsign-twice|survive-dropped|empty-briefing|route-threat): [^\n]*\n" "" rest "${rest}")
  if(NOT rc EQUAL 0 OR NOT rest STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "vorka-cli check ${set} m --wizard reported:\n${rest}${err}")
  endif()
endforeach()

# A refused record names its reason and exits 1.
execute_process(COMMAND ${CLI} generate ${WORK}/f m --set FlightsMax=100
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "flights maximum 100 is above 99")
  message(FATAL_ERROR "a refused record gave exit ${rc}: ${err}")
endif()
# The libraries come from the program's own folder only: a copy of the program alone in a
# folder does not pick up the ones lying in the current folder or on the library path.
get_filename_component(bin ${CLI} DIRECTORY)
file(MAKE_DIRECTORY ${WORK}/lonely ${WORK}/planted)
file(COPY ${CLI} DESTINATION ${WORK}/lonely)
file(GLOB libraries ${bin}/*quarlen* ${bin}/*pelvrin* ${bin}/water.dat)
file(COPY ${libraries} DESTINATION ${WORK}/planted)
foreach(mode advanced quick)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${WORK}/planted
                          ${WORK}/lonely/vorka-cli generate ${WORK}/g m --mode ${mode}
                  WORKING_DIRECTORY ${WORK}/planted RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR EXISTS ${WORK}/g/m.mdl)
    message(FATAL_ERROR "--mode ${mode} loaded a library from the current folder (exit ${rc}): ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
