# Per-package settings, read by CPack for each generator. The build's install rules hold three
# components: "program" (the program folder: tvdemo, dmo-check and the demo beside them),
# "licence" (LICENSE in that folder) and "system" (everything a Debian system wants outside it,
# with paths from the root; packaging/CMakeLists.txt).
if(CPACK_GENERATOR STREQUAL "DEB")
    # The program folder in /opt/tervalin-demo; the rest where Debian looks for it. The licence
    # is the package's copyright file there.
    set(CPACK_PACKAGING_INSTALL_PREFIX /)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CPACK_TVDEMO_BUILD_DIR};tvdemo;program;${CPACK_TVDEMO_PROGRAM_DIR}"
        "${CPACK_TVDEMO_BUILD_DIR};tvdemo;system;/")
else()
    # The program folder as it is, in a folder named after the package, its version and the
    # machine it runs on.
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_TVDEMO_ARCHIVE_NAME}")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CPACK_TVDEMO_BUILD_DIR};tvdemo;program;/"
        "${CPACK_TVDEMO_BUILD_DIR};tvdemo;licence;/")
endif()
