# cmake -DCHECKER=dmo-check -DFOLDER=placed -DSOURCE=demo -DSTAMP=file -P check_demo.cmake
# Checks the demo folder FOLDER, placed from SOURCE, with dmo-check; its findings go to the
# build's output. STAMP is touched when the folder may ship; errors stop the build, saying where
# to correct them. dmo-check runs in FOLDER, so that its findings name the files as the author
# knows them ("tv_2.dmo:5: …") rather than by their copies in the build tree.
execute_process(COMMAND "${CHECKER}" WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status)
if(status STREQUAL "0")
    file(TOUCH "${STAMP}")
    return()
endif()
set(off "or configure with -DTVDEMO_CHECK_DEMO=OFF to build without this check")
if(status STREQUAL "1")
    message(FATAL_ERROR "dmo-check found errors in the demo placed from ${SOURCE} (above): "
        "correct them there and build again (dmo-check \"${SOURCE}\" lists them, "
        "dmo-check --fix-encoding \"${SOURCE}\" converts scripts saved as UTF-8 or UTF-16), "
        "${off}.")
elseif(status STREQUAL "3")
    message(FATAL_ERROR "dmo-check cannot read the demo placed in ${FOLDER} (above), ${off}.")
elseif(status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "dmo-check could not check the demo placed in ${FOLDER} (above).")
else()
    message(FATAL_ERROR "dmo-check (${CHECKER}) could not be run: ${status}.")
endif()
