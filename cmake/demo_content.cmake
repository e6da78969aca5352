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

# place_demo_content(FROM DIR BUILD_DIR DIR TARGET NAME DESTINATION DEST COMPONENT COMPONENT):
# copies the placed files of the demo folder FROM into BUILD_DIR when the target NAME (built with
# ALL) is built, and installs them to DEST in COMPONENT, readable by everyone whatever their
# permissions were on the medium they came from.
function(place_demo_content)
    cmake_parse_arguments(ARG "" "FROM;BUILD_DIR;TARGET;DESTINATION;COMPONENT" "" ${ARGN})
    demo_content_files("${ARG_FROM}" sources names)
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
