# What the checks of the battle's model share: the model's folders (game/gamecore/battle,
# skill/ with kits/ and legend/, buff/, effect/, combatguide/), their sources, and the reading of
# a check's list of what still breaks its rule.
include("${CMAKE_CURRENT_LIST_DIR}/kqSources.cmake")
set(kq_model_wing game/gamecore/battle game/gamecore/skill game/gamecore/buff game/gamecore/effect
                  game/gamecore/combatguide)

# The model's sources under ROOT, as paths from ROOT, sorted.
function(kq_model_sources out root)
  kq_sources_under(found "${root}" ${kq_model_wing})
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# A list's lines ("path: A B  # why", other lines are comments), flattened to "path|A" entries;
# empty without a list. `check` names the check in the error of a line that lists nothing.
function(kq_listed_pairs out list_file check)
  set(pairs "")
  if(list_file)
    file(STRINGS "${list_file}" lines REGEX "^[a-zA-Z]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "[ \t]*#.*$" "" line "${line}")
      # The path is what stands before the first colon (a listed name may hold colons).
      string(FIND "${line}" ":" colon)
      set(items "")
      if(NOT colon EQUAL -1)
        string(SUBSTRING "${line}" 0 ${colon} path)
        math(EXPR colon "${colon} + 1")
        string(SUBSTRING "${line}" ${colon} -1 rest)
        string(REGEX MATCHALL "[^ \t]+" items "${rest}")
      endif()
      if(NOT items)
        message(FATAL_ERROR "${check}: ${list_file}: \"${line}\" lists nothing")
      endif()
      foreach(item IN LISTS items)
        list(APPEND pairs "${path}|${item}")
      endforeach()
    endforeach()
  endif()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

# Counts into `failures_var`, with a line each, the listed pairs (the list `known_var`) the scan
# no longer found (the list `found_var`), so that a list only shrinks: "path no longer VERB A".
function(kq_listed_gone failures_var check known_var found_var verb list_file)
  set(n ${${failures_var}})
  foreach(pair IN LISTS ${known_var})
    if(NOT pair IN_LIST ${found_var})
      string(REPLACE "|" " no longer ${verb} " said "${pair}")
      message("${check}: ${said}: take it off ${list_file}")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${failures_var} ${n} PARENT_SCOPE)
endfunction()
