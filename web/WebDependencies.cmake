# The browser build's libraries: static Emscripten builds in the prefix made by tools/web/build-prefix.sh
# (GRAVELMOOR_WEB_PREFIX), under the same target names the desktop build finds on the system.
if(NOT GRAVELMOOR_WEB_PREFIX OR NOT EXISTS "${GRAVELMOOR_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "GRAVELMOOR_WEB_PREFIX must name a finished prefix of tools/web/build-prefix.sh")
endif()
set(WEB_INCLUDE "${GRAVELMOOR_WEB_PREFIX}/include")
set(WEB_LIB "${GRAVELMOOR_WEB_PREFIX}/lib")

# web_library(TARGET [LIBS files...] [INCLUDES dirs...] [DEPS targets...])
function(web_library target)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(libs "")
    foreach(lib ${ARG_LIBS})
        list(APPEND libs "${WEB_LIB}/${lib}")
    endforeach()
    target_link_libraries(${target} INTERFACE ${libs} ${ARG_DEPS})
    set(includes ${WEB_INCLUDE})
    foreach(dir ${ARG_INCLUDES})
        list(APPEND includes "${WEB_INCLUDE}/${dir}")
    endforeach()
    target_include_directories(${target} SYSTEM INTERFACE ${includes})
endfunction()

web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES SDL2)
web_library(ZLIB::ZLIB LIBS libz.a)
web_library(Freetype::Freetype LIBS libfreetype.a INCLUDES freetype2 DEPS ZLIB::ZLIB)
web_library(SDL2_image::SDL2_image LIBS libSDL2_image.a DEPS SDL2::SDL2)
web_library(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a DEPS SDL2::SDL2 Freetype::Freetype)
web_library(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a DEPS SDL2::SDL2)
web_library(box2d::box2d LIBS libbox2d.a)
web_library(nlohmann_json::nlohmann_json)
web_library(CLI11::CLI11)
web_library(SQLite::SQLite3 LIBS libsqlite3.a)
web_library(PkgConfig::GMP LIBS libgmpxx.a libgmp.a)
web_library(PkgConfig::IMGUI LIBS libimgui.a INCLUDES imgui DEPS SDL2::SDL2)
set(IMGUI_INCLUDEDIR "${WEB_INCLUDE}/imgui")
set(IMGUI_SDLRENDERER_SOURCE "${GRAVELMOOR_WEB_PREFIX}/share/imgui/backends/imgui_impl_sdlrenderer.cpp"
    CACHE FILEPATH "Dear ImGui's SDL_Renderer backend, as a source file" FORCE)

# No transport library: HTTP is the page's Fetch. No threads in the browser build.
set(GRAVELMOOR_HTTP_LIBRARY "")
set(GRAVELMOOR_THREADS_LIBRARY "")

# The standard library of this Emscripten lacks a few C++20 pieces; narrow stand-ins fill them in.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/../engine/platform/web/compat)
# C++ exceptions are caught (saves, tuning and assets report their failures through them).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Routines hand over to each other by symmetric transfer, which WebAssembly does with tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
