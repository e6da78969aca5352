# Per-package settings, read by CPack for each generator.
if(CPACK_GENERATOR STREQUAL "DEB")
    # The program folder under /opt, and its menu entry where desktops look for it.
    set(CPACK_PACKAGING_INSTALL_PREFIX /opt/tervalin-demo)
    set(CPACK_COMPONENTS_ALL program desktop)
else()
    set(CPACK_COMPONENTS_ALL program)
endif()
