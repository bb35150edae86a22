# Optional parts of the build. The library and both programs need nothing but
# the compiler; each optional part is built when what it needs is found, and a
# part that is skipped is named, with the Debian package that would add it, in
# one line at the end of the configure step.

function(h2o_skip part packages)
  set_property(GLOBAL APPEND PROPERTY H2O_SKIPPED_PARTS "${part} (${packages})")
endfunction()

function(h2o_report_skipped)
  get_property(skipped GLOBAL PROPERTY H2O_SKIPPED_PARTS)
  if(skipped)
    list(JOIN skipped ", " text)
    message(STATUS "h2oprops: skipped ${text}; the program and h2oprops-eval are built")
  else()
    message(STATUS "h2oprops: building every optional part")
  endif()
endfunction()
