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
if(ORBIVORE_SANITIZE AND ORBIVORE_TSAN)
  message(FATAL_ERROR "ThreadSanitizer cannot share a build with AddressSanitizer; use the tsan preset.")
endif()
if(ORBIVORE_TSAN)
  target_compile_options(orbivore_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(orbivore_options INTERFACE -fsanitize=thread)
endif()
if(ORBIVORE_SANITIZE)
  target_compile_options(orbivore_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(orbivore_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz harnesses: every target gets libFuzzer's coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer; only the harnesses link libFuzzer's main (fuzz/CMakeLists.txt).
if(ORBIVORE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORBIVORE_FUZZ needs clang (libFuzzer); use the fuzz preset, which takes clang++-14.")
  endif()
  # Without "function" (calls through a pointer of the wrong function type): clang 14 cannot
  # emit its check beside the coverage of a coroutine ("Cannot represent a difference across
  # sections"), and the timed sequences are coroutines.
  target_compile_options(orbivore_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(orbivore_options INTERFACE -fsanitize=address,undefined -fno-sanitize=function)
endif()
