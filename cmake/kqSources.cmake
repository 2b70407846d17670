# The C++ sources (.hpp, .h, .cpp) under the given folders of ROOT, as paths from ROOT, sorted;
# a folder that is not there adds nothing. The include checks scan them.
function(kq_sources_under out root)
  set(sources "")
  foreach(dir IN LISTS ARGN)
    if(IS_DIRECTORY "${root}/${dir}")
      file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${dir}/*.hpp" "${root}/${dir}/*.h" "${root}/${dir}/*.cpp")
      list(APPEND sources ${found})
    endif()
  endforeach()
  list(SORT sources)
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()
