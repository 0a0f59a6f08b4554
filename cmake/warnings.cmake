# Warning and sanitizer flags shared by every target of the project.
add_library(orbivore_options INTERFACE)
target_compile_options(orbivore_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local)
if(ORBIVORE_WERROR)
  target_compile_options(orbivore_options INTERFACE -Werror)
endif()
if(ORBIVORE_SANITIZE)
  target_compile_options(orbivore_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(orbivore_options INTERFACE -fsanitize=address,undefined)
endif()
