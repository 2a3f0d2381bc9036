# What the Windows build takes from elsewhere, with nothing downloaded and nothing of the host's
# /usr/include on its include path.

# The MinGW runtime, the C++ library and the threads library are linked into each program, so
# that the staged folder runs on a bare Windows without extra DLLs.
add_link_options(-static)
# Windows calls in their UTF-16 forms; windows.h without its min and max macros.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# CLI11, nlohmann_json and SimpleIni are header-only: their Debian headers are copied into the
# build folder and used from there.
set(VC_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(COPY /usr/include/CLI /usr/include/nlohmann /usr/include/SimpleIni.h
  DESTINATION ${VC_THIRD_PARTY_INCLUDE})
include_directories(SYSTEM ${VC_THIRD_PARTY_INCLUDE})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  ${VC_THIRD_PARTY_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  ${VC_THIRD_PARTY_INCLUDE})

# GoogleTest from Debian's source package, built with this compiler.
if(VC_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  # It names its targets GTest::gtest, GTest::gtest_main and GTest::gmock, as the package does.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The Windows build of the encoder, staged as register.dat like the link to the system's
# encoder on Linux; tools/windows_test.sh fetches it.
set(VC_WINDOWS_ENCODER "" CACHE FILEPATH "The Windows encoder, ffmpeg.exe")
if(NOT EXISTS "${VC_WINDOWS_ENCODER}")
  message(FATAL_ERROR "Set VC_WINDOWS_ENCODER to the Windows ffmpeg.exe (tools/windows_test.sh)")
endif()
set(FFMPEG_PROGRAM ${VC_WINDOWS_ENCODER})

# The build's own tools run on this machine: they come from a Linux build of this project.
set(VC_HOST_TOOLS "" CACHE PATH "The tools folder of a Linux build of this project")
if(NOT EXISTS "${VC_HOST_TOOLS}/make_softinfo" OR NOT EXISTS "${VC_HOST_TOOLS}/make_look")
  message(FATAL_ERROR "Set VC_HOST_TOOLS to a Linux build's tools folder (tools/windows_test.sh)")
endif()
