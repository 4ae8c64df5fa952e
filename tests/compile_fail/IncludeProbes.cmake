# vun_include_probes(<prefix> <rows>...): one test <prefix>.<name> per row of four words,
# <name> <target> <header> <BUILDS|FAILS>. Each compiles a tiny source including <header>
# with exactly the include paths and definitions of <target>, the target whose sources the
# probe stands for. A FAILS row passes only when the header is not found, in GCC's or Clang's
# words: a header that is found but breaks fails the test.
function(vun_include_probes prefix)
  set(probes ${ARGN})
  while(probes)
    list(POP_FRONT probes name target header expect)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// A source of ${target} including ${header}.\n#include \"${header}\"\n" @ONLY)
    # The compiler's own folders (a package's headers in /usr/include) stay where it puts them.
    set(includes $<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include$>)
    set(definitions $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    add_test(NAME ${prefix}.${name}
      COMMAND ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} -fsyntax-only
              "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
              "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
              ${source}
      COMMAND_EXPAND_LISTS)
    if(expect STREQUAL "FAILS")
      string(REPLACE "." "\\." pattern ${header})
      set_tests_properties(${prefix}.${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "${pattern}(: No such file or directory|' file not found)")
    endif()
  endwhile()
endfunction()
