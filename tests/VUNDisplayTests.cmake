# vun_add_display_test(NAME COMMAND command args...): a test that draws with OpenGL on a
# display, run under an X server of its own (xvfb-run from Debian's xvfb, with xauth; Mesa's
# software renderer from libgl1-mesa-dri). Without xvfb-run the test is left out, and said so.
find_program(VUN_XVFB_RUN xvfb-run)
function(vun_add_display_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND")
  if(NOT VUN_XVFB_RUN)
    message(STATUS "xvfb-run not found: the display test ${name} is not run")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${VUN_XVFB_RUN} -a -s "-screen 0 1366x768x24" ${arg_COMMAND})
endfunction()
