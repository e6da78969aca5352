# The folder that runs anywhere: `cmake --build BUILD --target portable` lays out
# BUILD/portable/tervalin-demo-VERSION-linux-MACHINE/ and packs it into a tarball beside it. The
# folder holds the program folder of `cmake --install` (tvdemo, dmo-check and the demo) and all
# the two programs load that a desktop may lack:
#   lib/                  the shared libraries they use, found from the programs through their
#                         search path $ORIGIN/lib: Qt, libjpeg, libpng, libXss, libsystemd, the
#                         X11 and font libraries, and what those use in turn
#   plugins/platforms/    Qt's X11 platform (xcb), and offscreen, on which dmo-check draws
#   plugins/imageformats/ the picture formats read through Qt: JPEG (the artwork, and the EXIF
#                         orientation of the slides), GIF (slides), ICO (window icon, cursor)
#   fonts/                the Liberation fonts the windows' fonts map to, with their licence
#   qt.conf               tells Qt to find its plugins beside the program
#   licences/             the copyright files of the bundled libraries' Debian packages
#   LICENSE, README.txt   the program's licence; what the machine it runs on needs
# Not bundled: the C library (glibc: the machine's own, of Debian 12 or newer, whose loader runs
# the programs) and the C++ runtime (libstdc++ and libgcc_s of GCC 12 or newer, which every such
# system has; a bundled one would be loaded before a newer one that the system's own libraries,
# graphics drivers among them, may need).
#
# The programs find lib/ through their search path, $ORIGIN/lib: an RPATH (not a RUNPATH), so
# that it also serves the libraries and plugins they load in turn. They are linked with it, in
# the build folder and for every install alike: CMake would otherwise leave an empty entry in
# the build's search path for changing it at install time, which the loader takes for the
# working folder. Installed by the Debian package, lib/ does not exist and the system's
# libraries serve.

set(TVDEMO_PORTABLE_NAME "tervalin-demo-${TVDEMO_PACKAGE_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(TVDEMO_LIBERATION_FONTS_DIR /usr/share/fonts/truetype/liberation CACHE PATH
    "Where the Liberation fonts for the portable folder are (Debian: fonts-liberation)")
set(TVDEMO_LIBERATION_FONTS_LICENCE /usr/share/doc/fonts-liberation/copyright CACHE FILEPATH
    "The Liberation fonts' licence, placed beside them in the portable folder")

foreach(program tvdemo dmo-check)
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/lib"
        BUILD_WITH_INSTALL_RPATH ON)
    set_property(TARGET ${program} APPEND PROPERTY LINK_OPTIONS "LINKER:--disable-new-dtags")
endforeach()

# The Qt plugins the programs load (the platforms by name, the picture formats by the file's
# format), from Qt's plugin folder. (Debian's Qt does not make its plugins known to CMake as
# targets: its Qt6GuiPlugins.cmake is not shipped.)
set(qt_plugins_dir ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(plugin_files)
foreach(plugin platforms/libqxcb.so platforms/libqoffscreen.so imageformats/libqjpeg.so
        imageformats/libqgif.so imageformats/libqico.so)
    cmake_path(GET plugin PARENT_PATH folder)
    install(FILES ${qt_plugins_dir}/${plugin} DESTINATION plugins/${folder}
        COMPONENT portable EXCLUDE_FROM_ALL)
    list(APPEND plugin_files ${qt_plugins_dir}/${plugin})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE packaging/portable/README.txt
    packaging/portable/qt.conf DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${TVDEMO_LIBERATION_FONTS_LICENCE} DESTINATION fonts RENAME LICENSE
    COMPONENT portable EXCLUDE_FROM_ALL)
install(DIRECTORY ${TVDEMO_LIBERATION_FONTS_DIR}/ DESTINATION fonts
    COMPONENT portable EXCLUDE_FROM_ALL
    FILES_MATCHING PATTERN "LiberationSans-*.ttf" PATTERN "LiberationSansNarrow-*.ttf")

# The libraries: what the programs and plugins need, as the loader would find them here, but
# the C library and the C++ runtime (above). Each is placed under the name the programs ask for
# (its soname), and the copyright file of the Debian package it comes from beside the others.
# Then the programs are stripped: `cmake --install --strip` strips only what install(TARGETS)
# places, and the libraries of Debian's packages are stripped already.
set(plugins_code "")
foreach(file IN LISTS plugin_files)
    string(APPEND plugins_code " [[${file}]]")
endforeach()
install(CODE "
    set(tvdemo_executables [[$<TARGET_FILE:tvdemo>]] [[$<TARGET_FILE:dmo-check>]])
    set(tvdemo_plugins ${plugins_code})
    set(tvdemo_strip [[${CMAKE_STRIP}]])
" COMPONENT portable EXCLUDE_FROM_ALL)
install(CODE [[
    set(system_libraries
        "^ld-linux" "^libc\\.so" "^libm\\.so" "^libmvec\\.so" "^libpthread\\.so" "^libdl\\.so"
        "^librt\\.so" "^libresolv\\.so" "^libutil\\.so" "^libanl\\.so" "^libstdc\\+\\+\\.so"
        "^libgcc_s\\.so")
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES ${tvdemo_executables}
        MODULES ${tvdemo_plugins}
        RESOLVED_DEPENDENCIES_VAR libraries
        UNRESOLVED_DEPENDENCIES_VAR unresolved
        PRE_EXCLUDE_REGEXES ${system_libraries})
    if(unresolved)
        message(FATAL_ERROR "The portable folder lacks libraries that are not found: ${unresolved}")
    endif()
    set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(MAKE_DIRECTORY "${destination}/lib" "${destination}/licences")
    set(packages)
    foreach(library IN LISTS libraries)
        get_filename_component(name "${library}" NAME)
        file(REAL_PATH "${library}" file)
        file(COPY_FILE "${file}" "${destination}/lib/${name}" ONLY_IF_DIFFERENT)
        message(STATUS "Bundled: lib/${name}")
        # By the file's own name: dpkg may know it under /lib or /usr/lib.
        get_filename_component(file_name "${file}" NAME)
        execute_process(COMMAND dpkg-query --search "*/${file_name}" OUTPUT_VARIABLE owner
            RESULT_VARIABLE failed ERROR_QUIET)
        if(failed)
            message(WARNING "No Debian package holds ${file}: its licence is not placed")
            continue()
        endif()
        string(REGEX REPLACE "[:,\n].*" "" owner "${owner}")
        list(APPEND packages "${owner}")
    endforeach()
    list(REMOVE_DUPLICATES packages)
    foreach(package IN LISTS packages)
        if(EXISTS "/usr/share/doc/${package}/copyright")
            file(COPY_FILE "/usr/share/doc/${package}/copyright"
                "${destination}/licences/${package}.copyright" ONLY_IF_DIFFERENT)
        else()
            message(WARNING "${package} has no /usr/share/doc/${package}/copyright to place")
        endif()
    endforeach()
    foreach(executable IN LISTS tvdemo_executables)
        get_filename_component(name "${executable}" NAME)
        execute_process(COMMAND "${tvdemo_strip}" "${destination}/${name}"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
]] COMPONENT portable EXCLUDE_FROM_ALL)

# The folder, laid out anew each time, and its tarball.
set(portable_dir ${PROJECT_BINARY_DIR}/portable)
add_custom_target(portable
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable_dir}/${TVDEMO_PORTABLE_NAME}
        ${portable_dir}/${TVDEMO_PORTABLE_NAME}.tar.gz
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR}
        --prefix ${portable_dir}/${TVDEMO_PORTABLE_NAME} --component program
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR}
        --prefix ${portable_dir}/${TVDEMO_PORTABLE_NAME} --component portable
    COMMAND ${CMAKE_COMMAND} -E chdir ${portable_dir}
        ${CMAKE_COMMAND} -E tar czf ${TVDEMO_PORTABLE_NAME}.tar.gz ${TVDEMO_PORTABLE_NAME}
    COMMENT "Laying out the portable folder ${portable_dir}/${TVDEMO_PORTABLE_NAME}"
    VERBATIM)
add_dependencies(portable tvdemo dmo-check demo_content)
