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
# Full RELRO: every symbol is bound at start, then the relocation tables turn read-only.
target_link_options(tessaro_common INTERFACE LINKER:-z,relro LINKER:-z,now)
if(TESSARO_WERROR)
  target_compile_options(tessaro_common INTERFACE -Werror)
endif()
if(TESSARO_ASAN)
  target_compile_options(tessaro_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(tessaro_common INTERFACE -fsanitize=address,undefined)
  # The instrumentation hides initialisations from GCC's flow analysis; what it then calls maybe
  # uninitialised is a false alarm, and would stop the -Werror build.
  target_compile_options(tessaro_common INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  # -O1 with line tables: what the sanitizers suggest for readable reports, and far quicker to
  # build and link than -O2 with full debug information (they come after the build type's flags,
  # so they win).
  target_compile_options(tessaro_common INTERFACE -O1 -g1)
endif()
if(TESSARO_FUZZ)
  # Every library carries the fuzzer's coverage hooks, so a harness is steered by all the code it
  # reaches (pages, calculations, reports), not only by the files it names.
  # -O1 with line tables: what libFuzzer suggests, quicker to build, enough for stack traces.
  target_compile_options(tessaro_common INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1 -gline-tables-only)
  target_link_options(tessaro_common INTERFACE -fsanitize=address,undefined)
endif()

# Programs land in the installation tree of the build.
function(tessaro_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${TESSARO_INSTALL_TREE}")
  install(TARGETS ${target} RUNTIME DESTINATION "${TESSARO_INSTALL_DIR}")
  set_property(GLOBAL APPEND PROPERTY TESSARO_PROGRAMS ${target})
endfunction()
