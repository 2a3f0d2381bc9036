# The preview player's tests, on SDL's silent sound device: its C interface through the staged
# shared library, on clips the tests make; and its parts, linked in directly.
set(VC_PREVIEW_TEST_DIR preview/library/tests)
add_library(previewtestsupport STATIC ${VC_PREVIEW_TEST_DIR}/test_clips.cpp
  ${VC_PREVIEW_TEST_DIR}/observers.cpp ${VC_PREVIEW_TEST_DIR}/main.cpp)
target_link_libraries(previewtestsupport PUBLIC vctestsupport)
target_include_directories(previewtestsupport PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(player_tests ${VC_PREVIEW_TEST_DIR}/preview_api_test.cpp)
target_link_libraries(player_tests PRIVATE previewtestsupport preview)
add_executable(player_parts_tests ${VC_PREVIEW_TEST_DIR}/parts_test.cpp)
target_link_libraries(player_parts_tests PRIVATE previewtestsupport previewobjects)
foreach(player_test player_tests player_parts_tests)
  set_target_properties(${player_test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${player_test} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 LABELS player)
endforeach()

# The window's benchmark: first frame against a bare Qt window, memory, 10,000 rows.
add_executable(window_bench bench/window/main.cpp)
target_link_libraries(window_bench PRIVATE vcapp)
target_compile_definitions(window_bench PRIVATE VC_BIN_DIR="${VC_BIN_DIR}/")
set_target_properties(window_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The preview player's benchmark: CPU time against ffplay, dropped pictures, A/V difference and
# seek time on a 1080p clip. It reads the player's figures, so it links the objects.
add_executable(preview_bench bench/preview/main.cpp)
target_link_libraries(preview_bench PRIVATE previewobjects)
target_compile_definitions(preview_bench PRIVATE VC_FFMPEG="${FFMPEG_PROGRAM}")
set_target_properties(preview_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The window's tests: QtTest on the offscreen platform, driving the real widgets.
find_package(Qt6 REQUIRED COMPONENTS Test)
foreach(app_test IN ITEMS "app_tests;app/main_view_test.cpp;MainViewTest"
    "app_list_tests;app/main_view_list_test.cpp;MainViewListTest"
    "dialog_tests;app/shutdown_countdown_test.cpp;ShutdownCountdownTest"
    "desktop_shell_tests;app/desktop_shell_test.cpp;DesktopShellTest"
    "notification_tests;app/batch_notification_test.cpp;BatchNotificationTest"
    "batch_window_tests;app/batch_window_test.cpp;BatchWindowTest"
    "crash_tests;app/kept_list_crash_test.cpp;KeptListCrashTest")
  list(GET app_test 0 target)
  list(GET app_test 1 source)
  list(GET app_test 2 test_name)
  add_executable(${target} ${source})
  set_target_properties(${target} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE vcapp vctestsupport Qt6::Test)
  add_dependencies(${target} stage)
  add_test(NAME ${test_name} COMMAND ${target})
  set_tests_properties(${test_name} PROPERTIES LABELS app TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")
endforeach()

file(GLOB VC_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
foreach(bench_source ${VC_BENCH_SOURCES})
  get_filename_component(bench_name ${bench_source} NAME_WE)
  add_executable(${bench_name} ${bench_source})
  target_link_libraries(${bench_name} PRIVATE vctestsupport)
  set_target_properties(${bench_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()
