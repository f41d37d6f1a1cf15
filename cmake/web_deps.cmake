# Libraries of the browser build. SDL2 and its companions are found as CMake packages in the
# prefix scripts/web-deps fills; the header-only libraries are taken from the host's Debian
# packages through a folder of links (adding /usr/include itself would pull in the host's libc).
# scripts/web-deps keeps them in a cache outside the work tree, one folder per Debian version and
# set of flags; it prints the prefix (building the libraries first when the machine has none).
if(NOT DASHLINE_WEB_DEPS)
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-deps" --prefix
    OUTPUT_VARIABLE web_deps_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE web_deps_failed)
  if(web_deps_failed OR NOT EXISTS "${web_deps_prefix}/.complete")
    message(FATAL_ERROR "web: scripts/web-deps could not provide the browser libraries")
  endif()
  set(DASHLINE_WEB_DEPS "${web_deps_prefix}" CACHE PATH "Prefix of the browser build's libraries")
endif()
list(APPEND CMAKE_PREFIX_PATH "${DASHLINE_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${DASHLINE_WEB_DEPS}")
# Named one by one: emscripten's own sysroot carries an SDL2 package (its download-on-demand
# port) that a plain search would find first.
foreach(pkg SDL2 SDL2_ttf SDL2_mixer freetype)
  set(${pkg}_DIR "${DASHLINE_WEB_DEPS}/lib/cmake/${pkg}" CACHE PATH "" FORCE)
  find_package(${pkg} REQUIRED CONFIG NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH PATHS "${${pkg}_DIR}")
endforeach()

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir nlohmann glm CLI fmt stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "web: /usr/include/${dir} is missing (scripts/deps installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()
set(STB_INCLUDE_DIR "${host_headers}/stb")

if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf-static freetype)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)
foreach(lib nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED)
  target_include_directories(${lib} SYSTEM INTERFACE "${host_headers}")
endforeach()
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${host_headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
set(DASHLINE_SYSTEM_LIBS)

# What the browser build's standard library lacks (std::bit_cast, floating-point to_chars and
# from_chars) comes from one header seen by every source.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/std_compat.h")
