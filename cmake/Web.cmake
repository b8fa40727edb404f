# The web build's libraries: the same header-only Debian packages the desktop uses, staged into an include folder
# of their own so em++ sees those headers and none of the host's C library.
set(RIDECITY_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${RIDECITY_HOST_INCLUDE})
foreach(folder glm nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "the web build needs /usr/include/${folder}; run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${RIDECITY_HOST_INCLUDE}/${folder} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${RIDECITY_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${RIDECITY_HOST_INCLUDE})
# The formatting library's compiled part comes in through its header.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${RIDECITY_HOST_INCLUDE})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)

# The game throws on bad input and catches it, so exceptions stay on in the browser too.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
