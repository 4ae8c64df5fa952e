# Tests that need an X server with OpenGL (Mesa's llvmpipe where there is no GPU). Each runs
# under xvfb-run, which starts a server of its own on a free display number and stops it when
# the command ends, so neither a developer nor CI has to start one. Qt is told to use that
# display (xcb), whatever platform the caller's environment names.
#
#   vun_add_display_test(NAME name COMMAND command [args...] [ENVIRONMENT VAR=VALUE...])
#   vun_add_display_test(name COMMAND command [args...] [ENVIRONMENT VAR=VALUE...])
#
# A COMMAND that starts with a target's name runs that target's file.
find_program(VUN_XVFB_RUN xvfb-run)

function(vun_add_display_test)
  if(ARGV0 STREQUAL "NAME")
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "COMMAND;ENVIRONMENT")
  else()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;ENVIRONMENT")
    set(arg_NAME ${ARGV0})
  endif()
  if(NOT VUN_XVFB_RUN)
    message(STATUS "xvfb-run not found: display test ${arg_NAME} is not run (Debian's xvfb and xauth)")
    return()
  endif()
  list(POP_FRONT arg_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${arg_NAME}
    COMMAND ${VUN_XVFB_RUN} -a -s "-screen 0 1366x768x24" ${program} ${arg_COMMAND})
  # xvfb-run -a picks the first free number by looking at the servers' lock files, which two
  # servers starting at once could both take: display tests run one at a time.
  set(environment "QT_QPA_PLATFORM=xcb" ${arg_ENVIRONMENT})
  set_tests_properties(${arg_NAME} PROPERTIES RESOURCE_LOCK vun_xvfb ENVIRONMENT "${environment}")
endfunction()
