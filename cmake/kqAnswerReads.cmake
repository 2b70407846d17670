# Fails, naming the file, when a file of the client's game code (game/) reads a JSON value with
# a call that throws on a value of the wrong type (`.value(key, fallback)`, `.get<T>()` of a
# number, text or true-or-false, `.get_to(...)`, through `.` or `->`) more often than the list
# allows: what a server sends is read through the checked record reader (game/gamecore/
# kqRecord.hpp: number, intNumber, id, text, flag, probe, numberOf, textOf, whole), where a wrong
# type reads as missing, so that no answer can end the client. The data tables (game/gamecore/
# data/), read from the files the client ships, and the reader itself are not scanned.
#
# A listed file holds reads that its own type tests guard (`v.is_string() ? v.get<...>()`);
# each goes as its file is next changed.
#
# cmake -D ROOT=DIR [-D KNOWN=FILE] -P kqAnswerReads.cmake
#   ROOT   the source tree to scan (the checkout, or a test's planted tree)
#   KNOWN  the files that still hold such reads, a line a file: "path: N  # why", N the
#          number of reads; a file with more fails, and so does one with fewer, so that the
#          list only shrinks
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "kqAnswerReads: ROOT is not set")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/kqModelWing.cmake")
kq_listed_pairs(known "${KNOWN}" kqAnswerReads)

set(types "std::string|double|float|bool|int|long|long long|unsigned|unsigned int|unsigned long long|size_t|std::size_t|u?int(8|16|32|64)_t|std::u?int(8|16|32|64)_t")
set(read "(\\.|->)value\\((\"|[^()]*,)|(\\.|->)get<(${types})>|(\\.|->)get_to\\(")

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/game/*.cpp" "${ROOT}/game/*.hpp")
list(SORT sources)
set(failures 0)
set(reading 0)
set(found "")
foreach(src IN LISTS sources)
  if(src MATCHES "^game/gamecore/data/" OR src MATCHES "^game/gamecore/kqRecord\\.(hpp|cpp)$")
    continue()
  endif()
  file(STRINGS "${ROOT}/${src}" lines REGEX "${read}")
  set(n 0)
  foreach(line IN LISTS lines)
    # A line that is a comment reads nothing.
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    string(REGEX MATCHALL "${read}" hits "${line}")
    list(LENGTH hits k)
    math(EXPR n "${n} + ${k}")
  endforeach()
  set(allowed 0)
  foreach(pair IN LISTS known)
    if(pair MATCHES "^(.*)\\|([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL src)
      set(allowed ${CMAKE_MATCH_2})
    endif()
  endforeach()
  if(n GREATER 0)
    list(APPEND found "${src}")
    math(EXPR reading "${reading} + 1")
  endif()
  if(n GREATER allowed)
    message("kqAnswerReads: ${src} reads JSON ${n} time(s) with a call that throws on a wrong type, "
            "${allowed} listed: read it through kqRecord (number, intNumber, id, text, flag, probe, numberOf, textOf)")
    math(EXPR failures "${failures} + 1")
  elseif(n LESS allowed)
    message("kqAnswerReads: ${src} reads JSON ${n} time(s) with a call that throws on a wrong type, "
            "${allowed} listed: lower its count in ${KNOWN}, or take it off when none is left")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
foreach(pair IN LISTS known)
  string(REGEX REPLACE "\\|[0-9]+$" "" path "${pair}")
  if(NOT path IN_LIST found AND NOT EXISTS "${ROOT}/${path}")
    message("kqAnswerReads: ${path} is gone: take it off ${KNOWN}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "kqAnswerReads: ${failures} file(s) wrong")
endif()
message("kqAnswerReads: ${reading} file(s) still read JSON with calls that throw, all listed")
