# Flags every target of the project shares.
add_library(tessaro_common INTERFACE)
target_compile_features(tessaro_common INTERFACE cxx_std_20)
# One include root: every include line names the layer it reaches into.
target_include_directories(tessaro_common INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_definitions(tessaro_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_STRICT_ITERATORS QT_NO_FOREACH
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)
target_compile_options(tessaro_common INTERFACE -Wall -Wextra -Wold-style-cast)
# Hardened by default: checked standard containers, and fortified C calls where the optimiser
# lets the checks see the sizes.
target_compile_definitions(tessaro_common INTERFACE _GLIBCXX_ASSERTIONS
  $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
if(TESSARO_WERROR)
  target_compile_options(tessaro_common INTERFACE -Werror)
endif()
if(TESSARO_ASAN)
  target_compile_options(tessaro_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(tessaro_common INTERFACE -fsanitize=address,undefined)
endif()

# Programs land in the installation tree of the build.
function(tessaro_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${TESSARO_INSTALL_TREE}")
  install(TARGETS ${target} RUNTIME DESTINATION "${TESSARO_INSTALL_DIR}")
  set_property(GLOBAL APPEND PROPERTY TESSARO_PROGRAMS ${target})
endfunction()
