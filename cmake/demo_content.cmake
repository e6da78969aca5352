# Placing a demo folder beside the program, in the build tree and in installs.
#
# A demo folder written on Windows or copied from a CD may spell its names in any letter case.
# The program finds scripts and pictures in any case, but an installed folder is laid out under
# the names it documents, so that it reads the same everywhere:
#   tv_1.dmo … tv_8.dmo   scripts, in any letter case; placed under the lower-case name
#   tvpics/               the pictures folder, in any letter case; placed as tvpics/, with its
#                         contents (and any folders inside it) as they are
#   *.pdf                 every PDF file, in any letter case; placed as it is
# Nothing else is placed (demo/README.md, for one). Two names that would be placed under one
# name (tv_1.dmo and TV_1.DMO, or tvpics/ and TVPICS/) stop the configuration: a folder with one
# of them silently dropped would ship broken.

# demo_content_files(DIR SOURCES_VARIABLE NAMES_VARIABLE): the files of DIR that are placed, as
# two lists of equal length: their paths, and the names (relative to the program folder) they
# are placed under. The build configures itself anew when a file is added to or removed from DIR.
function(demo_content_files dir sources_variable names_variable)
    if(NOT IS_DIRECTORY "${dir}")
        message(FATAL_ERROR "The demo folder ${dir} does not exist.")
    endif()
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*")
    list(SORT entries)
    set(sources)
    set(names)
    set(pictures_folder)
    foreach(entry IN LISTS entries)
        string(TOLOWER "${entry}" lower)
        if(IS_DIRECTORY "${dir}/${entry}")
            if(lower STREQUAL "tvpics")
                if(pictures_folder)
                    message(FATAL_ERROR
                        "${dir} holds two pictures folders, ${pictures_folder}/ and ${entry}/: "
                        "both would be placed as tvpics/. Keep one of them.")
                endif()
                set(pictures_folder "${entry}")
            endif()
            continue()
        endif()
        if(lower MATCHES "^tv_[1-8]\\.dmo$" OR lower MATCHES "\\.pdf$")
            set(name "${entry}")
            if(lower MATCHES "^tv_[1-8]\\.dmo$")
                set(name "${lower}")
            endif()
            list(FIND names "${name}" placed_before)
            if(NOT placed_before EQUAL -1)
                list(GET sources ${placed_before} other)
                cmake_path(GET other FILENAME other)
                message(FATAL_ERROR
                    "${dir} holds both ${other} and ${entry}: both would be placed as ${name}. "
                    "Keep one of them.")
            endif()
            list(APPEND sources "${dir}/${entry}")
            list(APPEND names "${name}")
        elseif(lower MATCHES "^tv_[0-9]+\\.dmo$")
            message(WARNING "${dir}/${entry} is not placed: the program reads tv_1.dmo … tv_8.dmo.")
        endif()
    endforeach()
    if(pictures_folder)
        file(GLOB_RECURSE pictures CONFIGURE_DEPENDS RELATIVE "${dir}/${pictures_folder}"
            "${dir}/${pictures_folder}/*")
        list(SORT pictures)
        foreach(picture IN LISTS pictures)
            list(APPEND sources "${dir}/${pictures_folder}/${picture}")
            list(APPEND names "tvpics/${picture}")
        endforeach()
    endif()
    set(${sources_variable} "${sources}" PARENT_SCOPE)
    set(${names_variable} "${names}" PARENT_SCOPE)
endfunction()

# remove_stale_demo_content(BUILD_DIR LIST NAMES): removes from BUILD_DIR the files placed
# before (as LIST names them) that are not among NAMES now, and writes NAMES to LIST.
function(remove_stale_demo_content build_dir list names)
    if(EXISTS "${list}")
        file(STRINGS "${list}" placed_before)
    else()
        file(GLOB placed_before LIST_DIRECTORIES false RELATIVE "${build_dir}"
            "${build_dir}/tv_[1-8].dmo")
        file(GLOB_RECURSE pictures_before LIST_DIRECTORIES false RELATIVE "${build_dir}"
            "${build_dir}/tvpics/*")
        list(APPEND placed_before ${pictures_before})
    endif()
    foreach(name IN LISTS placed_before)
        if(NOT name IN_LIST names AND EXISTS "${build_dir}/${name}"
                AND NOT IS_DIRECTORY "${build_dir}/${name}")
            message(STATUS "Removing ${name}, placed from an earlier demo folder")
            file(REMOVE "${build_dir}/${name}")
        endif()
    endforeach()
    list(JOIN names "\n" lines)
    file(WRITE "${list}" "${lines}\n")
endfunction()

# place_demo_content(FROM DIR BUILD_DIR DIR TARGET NAME DESTINATION DEST COMPONENT COMPONENT):
# copies the placed files of the demo folder FROM into BUILD_DIR when the target NAME (built with
# ALL) is built, and installs them to DEST in COMPONENT, readable by everyone whatever their
# permissions were on the medium they came from.
#
# The build tree holds the demo an install lays out and nothing of one placed before: a file an
# earlier configuration placed that the folder no longer holds (another TVDEMO_DEMO_DIR, a script
# or a picture removed) is removed from BUILD_DIR. Only files the placement made are removed:
# those in the list of placed files it keeps, or, in a build tree placed before that list was
# kept, the scripts tv_1.dmo … tv_8.dmo and the files below tvpics/, which only the placement
# puts there.
function(place_demo_content)
    cmake_parse_arguments(ARG "" "FROM;BUILD_DIR;TARGET;DESTINATION;COMPONENT" "" ${ARGN})
    demo_content_files("${ARG_FROM}" sources names)
    remove_stale_demo_content("${ARG_BUILD_DIR}"
        "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${ARG_TARGET}-placed.txt" "${names}")
    set(outputs)
    foreach(source name IN ZIP_LISTS sources names)
        set(output "${ARG_BUILD_DIR}/${name}")
        add_custom_command(OUTPUT "${output}"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${output}"
            DEPENDS "${source}"
            COMMENT "Placing ${name} beside the program"
            VERBATIM)
        list(APPEND outputs "${output}")
        cmake_path(GET name PARENT_PATH subfolder)
        cmake_path(GET name FILENAME file_name)
        install(FILES "${source}" DESTINATION "${ARG_DESTINATION}/${subfolder}"
            RENAME "${file_name}" COMPONENT ${ARG_COMPONENT})
    endforeach()
    add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
endfunction()

# check_demo_content(FROM DIR BUILD_DIR DIR TARGET NAME PLACED_BY TARGET CHECKER EXECUTABLE):
# the target NAME (built with ALL) runs dmo-check, the target or program CHECKER, on the demo
# placed in BUILD_DIR from FROM by the target PLACED_BY, and fails the build when it finds errors
# (warnings are shown, and let it go on). It runs again whenever a file of the demo or the checker
# changes.
function(check_demo_content)
    cmake_parse_arguments(ARG "" "FROM;BUILD_DIR;TARGET;PLACED_BY;CHECKER" "" ${ARGN})
    demo_content_files("${ARG_FROM}" sources names)
    if(TARGET ${ARG_CHECKER})
        set(checker "$<TARGET_FILE:${ARG_CHECKER}>")
    else()
        set(checker "${ARG_CHECKER}")
    endif()
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${ARG_TARGET}.checked")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND ${CMAKE_COMMAND} -DCHECKER=${checker} -DFOLDER=${ARG_BUILD_DIR}
            -DSOURCE=${ARG_FROM} -DSTAMP=${stamp} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_demo.cmake
        DEPENDS ${sources} ${ARG_CHECKER} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_demo.cmake"
        COMMENT "Checking the demo placed from ${ARG_FROM} with dmo-check"
        VERBATIM)
    add_custom_target(${ARG_TARGET} ALL DEPENDS "${stamp}")
    add_dependencies(${ARG_TARGET} ${ARG_PLACED_BY})
endfunction()

# demo_check_wanted(SETTING DIR SAMPLE TESTS VARIABLE): whether the demo folder DIR is checked at
# build time, by the setting TVDEMO_CHECK_DEMO: ON or OFF (any of CMake's words for them), or
# AUTO: every folder but the sample SAMPLE, and SAMPLE too in a build without tests (TESTS false),
# such as the release build that lays out a program folder: an author may have put their own demo
# in its place.
function(demo_check_wanted setting dir sample tests variable)
    if(setting STREQUAL "AUTO")
        file(REAL_PATH "${dir}" dir)
        file(REAL_PATH "${sample}" sample)
        if(dir STREQUAL sample AND tests)
            set(wanted OFF)
        else()
            set(wanted ON)
        endif()
    elseif(setting)
        set(wanted ON)
    else()
        set(wanted OFF)
    endif()
    set(${variable} ${wanted} PARENT_SCOPE)
endfunction()
