# Shared compile settings for every target of ours.
add_library(overhawk_options INTERFACE)
target_compile_options(overhawk_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)
target_compile_definitions(overhawk_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(OVERHAWK_SANITIZE)
  target_compile_options(overhawk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(overhawk_options INTERFACE -fsanitize=address,undefined)
endif()

# overhawk_layer(NAME DIR DEPS...) : one static library per engine layer, sources globbed from DIR.
function(overhawk_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC overhawk_options ${ARGN})
endfunction()
