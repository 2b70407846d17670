# Fails, naming the file and the header, when a file of the battle's model includes a header of
# the engine or of the screen's battle folder (game/gamecore/battleview/): the fighters' rules, rounds, skills, kits, treasures, buffs, effects and scripted
# battles are state and timed events that the battle screen watches, and what only a screen
# needs (pictures, nodes, skeletons, labels, timelines, bubbles) lives in game/gamecore/battleview/.
# It prints every model file that still includes one, with the headers, and how many they are.
# The screen's folder implements what the rules' headers declare for it (the bubbles, the
# preloader); a rule file that includes one of its headers calls a picture in place.
#
# cmake -D ROOT=DIR [-D KNOWN=FILE] -P kqModelEngineIncludes.cmake
#   ROOT   the source tree to scan (the checkout, or a test's planted tree)
#   KNOWN  what still includes one, a line a file: "path: engine/A.hpp engine/B.hpp  # why"
#          (the screen's headers by their whole path);
#          a listed header the file no longer includes fails too, so the list only shrinks
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "kqModelEngineIncludes: ROOT is not set")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/kqModelWing.cmake")
kq_model_sources(sources "${ROOT}")
kq_listed_pairs(known "${KNOWN}" kqModelEngineIncludes)

set(failures 0)
set(found_pairs "")
set(including 0)
foreach(src IN LISTS sources)
  file(STRINGS "${ROOT}/${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](engine|game/gamecore/battleview)/[^\">]+[\">]")
  if(NOT lines)
    continue()
  endif()
  math(EXPR including "${including} + 1")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]((engine|game/gamecore/battleview)/[^\">]+)[\">].*$" "\\1" h "${line}")
    list(APPEND names "${h}")
    list(APPEND found_pairs "${src}|${h}")
    if(NOT "${src}|${h}" IN_LIST known)
      message("kqModelEngineIncludes: ${src} includes ${h}: a rule file includes no engine header "
              "and no screen's header; what only a screen needs goes in game/gamecore/battleview/")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  list(JOIN names " " names)
  message("  ${src}: ${names}")
endforeach()
kq_listed_gone(failures kqModelEngineIncludes known found_pairs includes "${KNOWN}")
list(LENGTH sources total)
if(failures GREATER 0)
  message(FATAL_ERROR "kqModelEngineIncludes: ${failures} include(s) wrong")
endif()
message("kqModelEngineIncludes: ${including} of ${total} model file(s) include an engine or screen header, all listed")
