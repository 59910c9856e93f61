# Runs a replay that must fail and checks that it fails with the line and message its
# "# fails with: LINE: MESSAGE" comment gives.
#   cmake -DPROGRAM=twelve-rooms -DSCRIPT=file.replay [-DARTWORK=folder] -P expect_failure.cmake
file(STRINGS ${SCRIPT} marker REGEX "^# fails with: " LIMIT_COUNT 1)
string(REGEX REPLACE "^# fails with: " "" expected "${marker}")
set(args --headless --script ${SCRIPT})
if(ARTWORK)
  list(APPEND args --assets ${ARTWORK} --artwork-only)
endif()
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
# A sanitizer's report is a fault of its own, even after the expected message (its exit status is
# the same 1 as a failed line).
if(err MATCHES "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error: ")
  message(FATAL_ERROR "${SCRIPT}: a sanitizer reported a fault:\n${err}")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} passed, but it should fail with: ${expected}\n${out}${err}")
endif()
string(FIND "${err}" "${SCRIPT}:${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} failed (status ${status}), but not with '${SCRIPT}:${expected}':\n${err}")
endif()
message(STATUS "failed as it should: ${err}")
