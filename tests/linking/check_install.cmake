# cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DPPD=<file> -DCONFIG=<file> -P check_install.cmake
# Installs the build into PREFIX and runs the installed programs with a display named that cannot
# be opened: each loads its window library from the installed tree (a library it cannot load is
# an error), finds no display and goes on without a window.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET ERROR_VARIABLE problem RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${problem}")
endif()
set(ENV{DISPLAY} ":vantorel-no-such-display")
unset(ENV{WAYLAND_DISPLAY})
set(ENV{LANG} C)
unset(ENV{LANGUAGE})
unset(ENV{LC_ALL})

file(MAKE_DIRECTORY ${PREFIX}/prefs)
execute_process(COMMAND ${PREFIX}/bin/print-dialog --ppd ${PPD} --family orvex --panes JobControl
                        --prefs-dir ${PREFIX}/prefs
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT err MATCHES "cannot open the display \":vantorel-no-such-display\"; running the panes without a window"
   OR NOT out MATCHES "JobControl")
  message(FATAL_ERROR "installed print-dialog failed (${status}):\n${out}\n${err}")
endif()

# A code typed into Billing Code is encoded through the cipher library and Watermarks lists the
# system's fonts through the font library, both loaded from the installed tree.
file(WRITE ${PREFIX}/libraries.script "open BillingCode\nclick 'psbc' 200\ntype 'psbc' 210 ABC\nopen Watermarks\nwrite\n")
execute_process(COMMAND ${PREFIX}/bin/print-dialog --ppd ${PPD} --family orvex --panes BillingCode,Watermarks
                        --config ${CONFIG} --prefs-dir ${PREFIX}/prefs --out ${PREFIX}/libraries.json
                        --script ${PREFIX}/libraries.script
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(READ ${PREFIX}/libraries.json written)
if(NOT status EQUAL 0 OR err MATCHES "cannot load" OR NOT written MATCHES "mainCode2\": *\"[^\"]")
  message(FATAL_ERROR "installed print-dialog with the cipher and font libraries (${status}):\n${out}\n${err}")
endif()

# Dialog mode towards a port where nothing listens: the alert cannot be shown for want of a
# display, not for want of the library.
execute_process(COMMAND ${PREFIX}/bin/certverify 1 https://127.0.0.120:9/ 9
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT err MATCHES "certverify: no display, the alert cannot be shown")
  message(FATAL_ERROR "installed certverify (${status}):\n${err}")
endif()
