# VANTAREL_SANITIZE: "", "address" (with undefined) or "thread"; set by the presets.
set(VANTAREL_SANITIZE "" CACHE STRING "Sanitizer build: address or thread")
if(VANTAREL_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(VANTAREL_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
