# branding_value(NAME VARIABLE): the maker's datum NAME as forms/branding.h gives it to the
# program, for the packages; the build configures itself anew when that file changes.
function(branding_value name variable)
    set(header ${PROJECT_SOURCE_DIR}/forms/branding.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(READ ${header} text)
    if(NOT text MATCHES "[ \t]${name} =[ \t\r\n]*\"([^\"]*)\"")
        message(FATAL_ERROR "forms/branding.h has no ${name}")
    endif()
    set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
