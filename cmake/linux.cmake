# The preview player: a shared library with a C interface, staged beside the programs. Its
# objects are also linked straight into its tests and benchmark, which look at its parts.
pkg_check_modules(VC_PLAYER_DEPS REQUIRED IMPORTED_TARGET
  libavformat libavcodec libswscale libswresample libavutil sdl2)
file(GLOB VC_PLAYER_SOURCES CONFIGURE_DEPENDS preview/library/*.cpp)
add_library(previewobjects OBJECT ${VC_PLAYER_SOURCES})
set_target_properties(previewobjects PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(previewobjects PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(previewobjects PUBLIC PkgConfig::VC_PLAYER_DEPS Threads::Threads)
set(VC_PLAYER_EXPORTS ${CMAKE_SOURCE_DIR}/preview/library/exports.map)
add_library(preview SHARED)
target_link_libraries(preview PRIVATE previewobjects)
target_link_options(preview PRIVATE -Wl,--version-script=${VC_PLAYER_EXPORTS})
set_target_properties(preview PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VC_BIN_DIR}
  LINK_DEPENDS ${VC_PLAYER_EXPORTS})

# The window: Qt widgets over the core. The program entry stays out of the library, which the
# window's tests and tools link.
find_package(Qt6 REQUIRED COMPONENTS Widgets DBus)
vc_layer(vcapp app USES shell conversion preview profiles platform model EXCLUDE app/videoconverter.cpp
  LINK Qt6::Widgets Qt6::DBus)
set_target_properties(vcapp PROPERTIES AUTOMOC ON)
add_executable(videoconverter app/videoconverter.cpp)
target_link_libraries(videoconverter PRIVATE vcapp)
add_dependencies(videoconverter stage)

# Pictures of the real window in the states a user meets, to look at.
file(GLOB VC_SCREENSHOT_SOURCES CONFIGURE_DEPENDS tools/screenshots/*.cpp)
add_executable(screenshots ${VC_SCREENSHOT_SOURCES})
target_link_libraries(screenshots PRIVATE vcapp)
target_compile_definitions(screenshots PRIVATE VC_BIN_DIR="${VC_BIN_DIR}/")
set_target_properties(screenshots PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)


file(GLOB VC_TOOL_SOURCES CONFIGURE_DEPENDS tools/*.cpp)
foreach(tool_source ${VC_TOOL_SOURCES})
  get_filename_component(tool_name ${tool_source} NAME_WE)
  add_executable(${tool_name} ${tool_source})
  target_link_libraries(${tool_name} PRIVATE vcshell)
  set_target_properties(${tool_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endforeach()

# The window's bitmaps are painted at build time by a tool of their own, which needs only QtGui.
find_package(Qt6 REQUIRED COMPONENTS Gui)
file(GLOB VC_LOOK_SOURCES CONFIGURE_DEPENDS tools/make_look/*.cpp)
add_executable(make_look ${VC_LOOK_SOURCES})
target_include_directories(make_look PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make_look PRIVATE Qt6::Gui vcprofiles)
set_target_properties(make_look PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The editions (VC_EDITIONS): links to the program.
set(VC_EDITION_LINKS "")
foreach(edition IN LISTS VC_EDITIONS)
  list(APPEND VC_EDITION_LINKS
    COMMAND ${CMAKE_COMMAND} -E create_symlink videoconverter ${VC_BIN_DIR}/${edition})
endforeach()

# Stage the program folder: the encoder link, the edition links and the shipped data files.
file(GLOB_RECURSE VC_DATA_FILES CONFIGURE_DEPENDS data/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/staged.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VC_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${FFMPEG_PROGRAM} ${VC_BIN_DIR}/register.dat
  ${VC_EDITION_LINKS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${VC_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/staged.stamp
  DEPENDS ${VC_DATA_FILES}
  COMMENT "Staging the program folder")
add_custom_target(stage ALL DEPENDS ${CMAKE_BINARY_DIR}/staged.stamp)

# The product info file is generated from its readable source by our own tool.
add_custom_command(OUTPUT ${VC_BIN_DIR}/softinfo.dat
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VC_BIN_DIR}
  COMMAND make_softinfo ${CMAKE_SOURCE_DIR}/tools/softinfo.txt ${VC_BIN_DIR}/softinfo.dat
  DEPENDS make_softinfo ${CMAKE_SOURCE_DIR}/tools/softinfo.txt
  COMMENT "Writing softinfo.dat")
add_custom_target(softinfo DEPENDS ${VC_BIN_DIR}/softinfo.dat)
add_dependencies(stage softinfo)

# The button bitmaps, the title image and the application icon, painted by our own tool.
set(VC_LOOK_STAMP ${CMAKE_BINARY_DIR}/look.stamp)
add_custom_command(OUTPUT ${VC_LOOK_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VC_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_look> ${VC_BIN_DIR}
    videoconverter ${VC_EDITIONS}
  COMMAND ${CMAKE_COMMAND} -E touch ${VC_LOOK_STAMP}
  DEPENDS make_look
  COMMENT "Painting the window's bitmaps"
  VERBATIM)
add_custom_target(look DEPENDS ${VC_LOOK_STAMP})
add_dependencies(stage look)
# The window binds the preview library by name at its first preview; it is staged beside it.
add_dependencies(stage preview)

# The Debian package: the program folder under /opt/videoconverter, the two programs on the
# PATH, the desktop entry and the icon where desktops look for them.
include(cmake/package.cmake)

if(VC_FUZZ)
  include(cmake/fuzz.cmake)
endif()
