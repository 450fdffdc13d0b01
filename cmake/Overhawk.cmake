# Shared compile settings for every target of ours.
add_library(overhawk_options INTERFACE)
target_compile_options(overhawk_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)
# GCC 12 reports false -Wrestrict hits inside std::string concatenation at -O2 (GCC bug 105329).
target_compile_options(overhawk_options INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
target_compile_definitions(overhawk_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(OVERHAWK_SANITIZE)
  target_compile_options(overhawk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(overhawk_options INTERFACE -fsanitize=address,undefined)
endif()
if(OVERHAWK_FUZZ)
  # Coverage for libFuzzer in every library the targets link, not only in the targets.
  target_compile_options(overhawk_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# overhawk_layer(NAME DIR DEPS...) : one static library per engine layer, sources globbed from DIR.
function(overhawk_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    # A layer still being written: keep its target so dependents link.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC overhawk_options ${ARGN})
endfunction()

# overhawk_tests(NAME DIR DEPS...) : one GoogleTest executable per test folder.
function(overhawk_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARGN} overhawk_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE OVERHAWK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
