# Options every target of the project builds with.
add_library(zandorix_options INTERFACE)
target_compile_options(zandorix_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                  -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor)
if(ZANDORIX_WARNINGS_AS_ERRORS)
  target_compile_options(zandorix_options INTERFACE -Werror)
endif()
if(ZANDORIX_SANITIZE)
  target_compile_options(zandorix_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=all)
  target_link_options(zandorix_options INTERFACE -fsanitize=address,undefined)
endif()
