# Installing: `cmake --install BUILD --prefix P` puts the programs in P/bin and the data and
# assets they read in P/share/kq-client; an installed client finds them from its own location
# (app/ResourceRoot.cpp). The stand-in server is its own component, installed only when asked
# for (--component server); the tests and the benchmarks are never installed.
include(GNUInstallDirs)

set(KQ_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/kq-client")
# The path the client takes from its bin folder to its data. Both relative to the prefix, as by
# default, it holds whatever prefix the install is given; an absolute data folder stays absolute.
if(IS_ABSOLUTE "${KQ_INSTALL_DATA_DIR}")
  set(KQ_INSTALLED_DATA_FROM_BIN "${KQ_INSTALL_DATA_DIR}")
elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(KQ_INSTALLED_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_DATADIR}/kq-client")
else()
  file(RELATIVE_PATH KQ_INSTALLED_DATA_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${KQ_INSTALL_DATA_DIR}")
endif()
set_source_files_properties("${CMAKE_SOURCE_DIR}/app/ResourceRoot.cpp" PROPERTIES COMPILE_DEFINITIONS
  "KQ_BUILD_PROGRAM_DIR=\"$<TARGET_FILE_DIR:kq-client>\";KQ_INSTALLED_DATA_FROM_BIN=\"${KQ_INSTALLED_DATA_FROM_BIN}\"")

# The programs of the game: one name a line; one not built (yet) is left out.
foreach(program IN ITEMS
    kq-client
    kq-battle)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT client)
  endif()
endforeach()

# The folders the client reads through its resource root: the search paths start-up adds and
# the folders named by path from the root. One that does not exist yet is skipped.
foreach(dir IN ITEMS config ui scene animation effect image font sound audio script)
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/${dir}" DESTINATION "${KQ_INSTALL_DATA_DIR}" COMPONENT client OPTIONAL
    PATTERN "README.md" EXCLUDE)
endforeach()

if(TARGET kq-server)
  install(TARGETS kq-server RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT server EXCLUDE_FROM_ALL)
  install(FILES "${CMAKE_SOURCE_DIR}/server/fixtures/player.json" DESTINATION "${CMAKE_INSTALL_DATADIR}/kq-server"
    COMPONENT server EXCLUDE_FROM_ALL)
endif()
