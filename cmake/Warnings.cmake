# Project-wide warning and sanitizer flags, applied through one interface target.
add_library(presswork_flags INTERFACE)
target_compile_options(presswork_flags INTERFACE -Wall -Wextra -Wpedantic)
if(EMSCRIPTEN)
  # The warning fires at every coroutine body, so a pragma in the shim cannot reach it.
  target_compile_options(presswork_flags INTERFACE -Wno-deprecated-experimental-coroutine)
  # Exceptions stay off: the code uses non-throwing APIs (json::parse with allow_exceptions=false).
endif()
if(PRESSWORK_SANITIZE)
  target_compile_options(presswork_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(presswork_flags INTERFACE -fsanitize=address,undefined)
endif()
