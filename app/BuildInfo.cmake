# Writes BuildInfo.cpp from BuildInfo.cpp.in with the version and the commit the source tree is at.
# Run at every build (cmake -P); the file is rewritten only when either changed, so an unchanged
# tree rebuilds nothing.
#   cmake -DQM_VERSION=... -DQM_SOURCE=DIR -DQM_GIT=PATH -DQM_IN=FILE -DQM_OUT=FILE -P BuildInfo.cmake
set(QM_COMMIT "unknown")
if(QM_GIT)
  execute_process(COMMAND "${QM_GIT}" -C "${QM_SOURCE}" describe --always --dirty --long --abbrev=12
                  OUTPUT_VARIABLE described RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT failed AND NOT described STREQUAL "")
    set(QM_COMMIT "${described}")
  endif()
endif()
configure_file("${QM_IN}" "${QM_OUT}" @ONLY)
