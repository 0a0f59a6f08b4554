# Warning and sanitizer flags shared by every target of the project.
add_library(orbivore_options INTERFACE)
target_compile_options(orbivore_options INTERFACE -Wall -Wextra -Wpedantic)
# A local that hides another local. clang has no "=local" form: its plain -Wshadow warns
# about the same, and about locals that hide members or globals too.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(orbivore_options INTERFACE -Wshadow=local)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(orbivore_options INTERFACE -Wshadow)
endif()
if(ORBIVORE_WERROR)
  target_compile_options(orbivore_options INTERFACE -Werror)
endif()
if(ORBIVORE_SANITIZE)
  target_compile_options(orbivore_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(orbivore_options INTERFACE -fsanitize=address,undefined)
endif()
