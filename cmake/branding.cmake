# branding_value(NAME VARIABLE): the maker's datum NAME as forms/branding.h gives it to the
# program, for the packages; the build configures itself anew when that file changes. A value
# may be written as several string literals side by side, as C++ joins them; "\n" in it is a
# line break.
function(branding_value name variable)
    set(header ${PROJECT_SOURCE_DIR}/forms/branding.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    if(NOT text MATCHES "[ \t]${name} =([ \t\r\n]*\"[^\"]*\")+[ \t\r\n]*;")
        message(FATAL_ERROR "forms/branding.h has no ${name}, or not as string literals")
    endif()
    string(REGEX MATCHALL "\"[^\"]*\"" literals "${CMAKE_MATCH_0}")
    set(value "")
    foreach(literal IN LISTS literals)
        string(REGEX REPLACE "^\"(.*)\"$" "\\1" literal "${literal}")
        string(APPEND value "${literal}")
    endforeach()
    string(REPLACE "\\n" "\n" value "${value}")
    if(value MATCHES "\\\\")
        message(FATAL_ERROR "forms/branding.h: ${name} holds an escape other than \\n")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# branding_package_version(VARIABLE): the package's version, the program's with the demo's own
# appended (0.1.0+demo20261213), so that a package of a changed demo is newer than the last.
function(branding_package_version variable)
    branding_value(demoVersion demo_version)
    if(NOT demo_version MATCHES "^[0-9A-Za-z][0-9A-Za-z.]*$")
        message(FATAL_ERROR "forms/branding.h: demoVersion \"${demo_version}\" is not a version: "
            "digits, letters and full stops, starting with a digit or a letter (20261213)")
    endif()
    set(${variable} "${PROJECT_VERSION}+demo${demo_version}" PARENT_SCOPE)
endfunction()
