# Stage the Windows program folder: vconv.exe, a copy of the Windows encoder as register.dat, the
# shipped data files, the product info file written by the host's make_softinfo, and the
# window's bitmaps painted by the host's make_look (the window core's tests read them).
file(GLOB_RECURSE VC_DATA_FILES CONFIGURE_DEPENDS data/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/staged.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VC_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${FFMPEG_PROGRAM} ${VC_BIN_DIR}/register.dat
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${VC_BIN_DIR}
  COMMAND ${VC_HOST_TOOLS}/make_softinfo ${CMAKE_SOURCE_DIR}/tools/softinfo.txt
    ${VC_BIN_DIR}/softinfo.dat
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${VC_HOST_TOOLS}/make_look
    ${VC_BIN_DIR} videoconverter ${VC_EDITIONS}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/staged.stamp
  DEPENDS ${VC_DATA_FILES} ${FFMPEG_PROGRAM} ${CMAKE_SOURCE_DIR}/tools/softinfo.txt
    ${VC_HOST_TOOLS}/make_softinfo ${VC_HOST_TOOLS}/make_look
  COMMENT "Staging the Windows program folder"
  VERBATIM)
add_custom_target(stage ALL DEPENDS ${CMAKE_BINARY_DIR}/staged.stamp)
