# Warning and sanitizer flags shared by every target of the project.
add_library(orbivore_options INTERFACE)
# -Wshadow=local is g++'s; clang has no such option and would warn about it in every file.
target_compile_options(orbivore_options INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(ORBIVORE_WERROR)
  target_compile_options(orbivore_options INTERFACE -Werror)
endif()
if(ORBIVORE_SANITIZE)
  target_compile_options(orbivore_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(orbivore_options INTERFACE -fsanitize=address,undefined)
endif()
