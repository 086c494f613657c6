# The libraries of the browser build, from CID_WEB_PREFIX (built by tools/web/deps.sh
# from Debian's source packages; the header-only ones linked there from their packages).
set(CID_WEB_PREFIX "" CACHE PATH "The web libraries' prefix, made by tools/web/deps.sh")
if(NOT EXISTS "${CID_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "CID_WEB_PREFIX (${CID_WEB_PREFIX}) holds no web libraries: run ./web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${CID_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${CID_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${CID_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
foreach(header_only glm::glm CLI11::CLI11)
  add_library(${header_only} INTERFACE IMPORTED)
  set_target_properties(${header_only} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CID_WEB_PREFIX}/include")
endforeach()
# yaml-cpp throws on bad content and the game catches it, so exceptions stay on.
# Coroutines hand over to one another by tail calls, which browsers have run since 2023.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# The runtime's and the game's libraries are linked whole (their behaviours register
# from static initialisers); CMake knows no way to ask emscripten's linker for it.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# Standard headers this emscripten's libc++ lacks.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/tools/web/include)
