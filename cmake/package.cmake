# Installs the staged program folder and describes the Debian package made by `cpack -G DEB`.
set(VC_PROGRAM_FOLDER /opt/videoconverter)

# The programs and the preview library, which the window binds by name from its own folder.
install(TARGETS videoconverter vconv preview
  RUNTIME DESTINATION ${VC_PROGRAM_FOLDER}
  LIBRARY DESTINATION ${VC_PROGRAM_FOLDER})
# Everything else of the staged folder: data files, bitmaps, the encoder and edition links.
install(DIRECTORY ${VC_BIN_DIR}/ DESTINATION ${VC_PROGRAM_FOLDER} USE_SOURCE_PERMISSIONS
  PATTERN videoconverter EXCLUDE
  PATTERN vconv EXCLUDE
  PATTERN libpreview.so EXCLUDE
  PATTERN videoconverter.desktop EXCLUDE)

# The commands on the PATH are links into the program folder, which the programs find again
# through /proc/self/exe.
set(VC_LINKS_DIR ${CMAKE_BINARY_DIR}/package-links)
file(MAKE_DIRECTORY ${VC_LINKS_DIR})
foreach(program videoconverter vconv)
  file(CREATE_LINK ${VC_PROGRAM_FOLDER}/${program} ${VC_LINKS_DIR}/${program} SYMBOLIC)
  install(FILES ${VC_LINKS_DIR}/${program} DESTINATION bin)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/videoconverter.desktop DESTINATION share/applications)
install(FILES ${VC_BIN_DIR}/videoconverter.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME videoconverter)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Video Converter developers <videoconverter@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop video converter with 120 output profiles")
set(CPACK_PACKAGE_DESCRIPTION
  "Builds a list of media files, converts them with FFmpeg to one of 120 output profiles\n\
(containers, audio formats, players, phones, consoles, HD, Flash), trims and previews them.\n\
vconv is its command-line companion.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The libraries come from what the programs link; the encoder and its extra codecs are run,
# not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VC_BIN_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, libavcodec-extra")
include(CPack)
