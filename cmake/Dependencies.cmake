# Every dependency comes from Debian packages. Natively they are found through their CMake
# configs; under Emscripten the toolchain only searches its sysroot, so the header-only
# libraries are exposed through links to the host headers instead of /usr/include (which would
# drag glibc headers into the wasm build).
if(EMSCRIPTEN)
  set(_host "${CMAKE_BINARY_DIR}/host-headers")
  file(MAKE_DIRECTORY "${_host}")
  foreach(_d nlohmann glm fmt stb)
    if(EXISTS "/usr/include/${_d}" AND NOT EXISTS "${_host}/${_d}")
      file(CREATE_LINK "/usr/include/${_d}" "${_host}/${_d}" SYMBOLIC)
    endif()
  endforeach()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${_host}")
  add_library(fmt::fmt-header-only INTERFACE IMPORTED)
  target_include_directories(fmt::fmt-header-only SYSTEM INTERFACE "${_host}")
  target_compile_definitions(fmt::fmt-header-only INTERFACE FMT_HEADER_ONLY=1)
  # stb's headers are included by their bare names (<stb_truetype.h>), as pkg-config's -I gives
  # them natively.
  add_library(stb::stb INTERFACE IMPORTED)
  target_include_directories(stb::stb SYSTEM INTERFACE "${_host}/stb")
else()
  find_package(nlohmann_json 3.10 REQUIRED CONFIG)
  find_package(fmt 9 REQUIRED CONFIG)
  if(PRESSWORK_TESTS)
    find_package(GTest 1.12 REQUIRED CONFIG)
  endif()
  if(PRESSWORK_BENCH)
    find_package(benchmark 1.7 REQUIRED CONFIG)
  endif()
endif()

if(EMSCRIPTEN AND PRESSWORK_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()
