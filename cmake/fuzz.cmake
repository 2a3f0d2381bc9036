# The fuzz targets: one program per reader of outside text, from fuzz/*_fuzz.cpp. Each links
# libFuzzer's main and runs over a corpus folder; tools/fuzz.sh builds and runs them all.
file(GLOB VC_FUZZ_SOURCES CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
add_library(vcfuzzsupport STATIC fuzz/fuzz_support.cpp)
target_link_libraries(vcfuzzsupport PUBLIC vcshell)
add_custom_target(fuzzers)
foreach(fuzz_source ${VC_FUZZ_SOURCES})
  get_filename_component(fuzz_name ${fuzz_source} NAME_WE)
  add_executable(${fuzz_name} ${fuzz_source})
  target_link_libraries(${fuzz_name} PRIVATE vcfuzzsupport)
  target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${fuzz_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${fuzz_name})
endforeach()
# The product records' seed is written from the readable source by the same tool the build uses.
add_dependencies(fuzzers make_softinfo)
