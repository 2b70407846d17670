# Writes the list of every feature's registrations: the kqWnd::register...Wnds(kqWndTable&) and
# kqWnd::register...Screens() functions that the sources under ROOT define, called from
# kqWndTable::get and kqWnd::registerScreens. A feature folder registers its windows and screens
# by defining such a function in one of its own sources (a line starting
# "void kqWnd::registerLegionWnds(kqWndTable& table) {", or "void registerLegionWnds(..." inside
# namespace kqWnd); the build finds it, so no shared file is edited.
#
# The calls are explicit, so the linker keeps every feature however it is linked. They run in
# name order, the placeholders' last: the placeholder rows and screens fill only what no
# feature has built, and a second row of one window or a second opener of one request in the
# same pass is an error (kqWndTable::add, kqScreens::Registration).
#
# cmake -D ROOT=DIR -D OUT=FILE [-D EXPECT=FILE] -P kqRegistrations.cmake
#   ROOT    the folder to scan (game/gamelogic, or a test's planted tree)
#   OUT     the source to write; left untouched when it already holds the list
#   EXPECT  a test's expected list: fails, showing both, when the list written differs
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT OR NOT OUT)
  message(FATAL_ERROR "kqRegistrations: ROOT and OUT must be set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
# Says what is wrong on a line of its own (unwrapped, for the log and the tests) and stops.
function(kq_refuse text)
  message("kqRegistrations: ${text}")
  message(FATAL_ERROR "kqRegistrations: the list is not written")
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.cpp")
list(SORT sources)
set(kinds Wnds Screens)
foreach(kind IN LISTS kinds)
  set(names_${kind} "")
endforeach()
foreach(src IN LISTS sources)
  file(STRINGS "${ROOT}/${src}" lines REGEX "^void (kqWnd::)?register[A-Za-z0-9_]+(Wnds|Screens)\\(")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^void (kqWnd::)?register([A-Za-z0-9_]+)(Wnds|Screens)\\(([^)]*)\\)" found "${line}")
    set(name "${CMAKE_MATCH_2}")
    set(kind "${CMAKE_MATCH_3}")
    set(params "${CMAKE_MATCH_4}")
    # A definition, not a declaration, of the right form.
    if(NOT found OR NOT line MATCHES "\\)[ \t]*\\{")
      continue()
    endif()
    if(kind STREQUAL "Wnds" AND NOT params MATCHES "^kqWndTable&")
      kq_refuse("${src} defines register${name}Wnds(${params}); a feature's rows are registered by register...Wnds(kqWndTable& table)")
    endif()
    if(kind STREQUAL "Screens" AND NOT params STREQUAL "")
      kq_refuse("${src} defines register${name}Screens(${params}); a feature's screens are registered by register...Screens()")
    endif()
    if(DEFINED "where_${kind}_${name}")
      kq_refuse("register${name}${kind} is defined twice (${where_${kind}_${name}} and ${src})")
    endif()
    set("where_${kind}_${name}" "${src}")
    list(APPEND names_${kind} "${name}")
  endforeach()
endforeach()

set(text "// Made by the build (cmake/kqRegistrations.cmake) from the register...Wnds and\n")
string(APPEND text "// register...Screens functions the feature folders define; not edited by hand.\n")
string(APPEND text "#include \"game/gamecore/kqScreens.hpp\"\n")
string(APPEND text "#include \"game/gamelogic/wnd/kqWndTable.hpp\"\n\n")
string(APPEND text "namespace kqWnd {\n")
foreach(kind IN LISTS kinds)
  list(SORT names_${kind})
  # The placeholders go last.
  if("Placeholder" IN_LIST names_${kind})
    list(REMOVE_ITEM names_${kind} "Placeholder")
    list(APPEND names_${kind} "Placeholder")
  endif()
  foreach(name IN LISTS names_${kind})
    if(kind STREQUAL "Wnds")
      string(APPEND text "void register${name}Wnds(kqWndTable& table);\n")
    else()
      string(APPEND text "void register${name}Screens();\n")
    endif()
  endforeach()
endforeach()
string(APPEND text "}  // namespace kqWnd\n\n")

string(APPEND text "const kqWndTable& kqWndTable::get() {\n")
string(APPEND text "    // Filled once, on the first read of the table.\n")
string(APPEND text "    static const kqWndTable table = [] {\n")
string(APPEND text "        kqWndTable t;\n")
foreach(name IN LISTS names_Wnds)
  string(APPEND text "        kqWnd::register${name}Wnds(t);\n")
endforeach()
string(APPEND text "        return t;\n")
string(APPEND text "    }();\n")
string(APPEND text "    return table;\n")
string(APPEND text "}\n\n")
string(APPEND text "void kqWnd::registerScreens() {\n")
string(APPEND text "    kqScreens::Registration pass;\n")
foreach(name IN LISTS names_Screens)
  string(APPEND text "    register${name}Screens();\n")
endforeach()
string(APPEND text "}\n")

set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()

if(EXPECT)
  file(READ "${EXPECT}" expected)
  if(NOT expected STREQUAL text)
    message("kqRegistrations: the list differs from ${EXPECT}; it is:\n${text}")
    message(FATAL_ERROR "kqRegistrations: not the expected list")
  endif()
  message("kqRegistrations: the list is the expected one")
endif()
