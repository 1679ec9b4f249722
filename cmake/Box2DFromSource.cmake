# Box2D for the native build: compiled from the distribution's source package (fetched once into a cache
# outside the clone by tools/source-package.sh) into a static library with the game, optimised harder
# than the distribution's shared library and with its asserts off. Defines the target box2d::box2d.
#
# Without the source (no deb-src entries, no network, GRAVELMOOR_BOX2D_FROM_SOURCE=OFF) the build takes
# the distribution's shared library instead; the pair gate then finds the library's AddPair through the
# dynamic linker. Both play the same game to the bit: no -march, no fast math, no contraction.
option(GRAVELMOOR_BOX2D_FROM_SOURCE "Compile Box2D from the distribution's source package (native only)" ON)
set(GRAVELMOOR_BOX2D_SOURCE_DIR "" CACHE PATH
    "Unpacked Box2D 2.4 source to compile (empty: fetched with tools/source-package.sh)")
set(GRAVELMOOR_BOX2D_OPTIMIZE "-O3" CACHE STRING "Optimisation flag for the Box2D compiled from source")

function(gravelmoor_find_box2d_source out)
    set(dir "${GRAVELMOOR_BOX2D_SOURCE_DIR}")
    if(NOT dir)
        execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/source-package.sh box2d
            OUTPUT_VARIABLE fetched ERROR_VARIABLE fetch_error RESULT_VARIABLE fetch_status
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT fetch_status EQUAL 0)
            string(STRIP "${fetch_error}" fetch_error)
            message(STATUS "Box2D: no source package (${fetch_error})")
            set(${out} "" PARENT_SCOPE)
            return()
        endif()
        string(REGEX REPLACE ".*\n" "" dir "${fetched}")
    endif()
    if(NOT EXISTS "${dir}/src/dynamics/b2_contact_manager.cpp" OR NOT EXISTS "${dir}/include/box2d/box2d.h")
        message(STATUS "Box2D: ${dir} is not an unpacked Box2D source")
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    file(STRINGS "${dir}/CMakeLists.txt" version_line REGEX "project\\(box2d.*VERSION")
    if(NOT version_line MATCHES "VERSION 2\\.4\\.")
        message(STATUS "Box2D: ${dir} is not Box2D 2.4 (${version_line})")
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(gravelmoor_add_box2d_from_source dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/src/*.cpp")
    # The program defines Box2D's timer itself (engine/physics/PhysicsWorld.cpp: the step reads no clock),
    # and the contact manager comes through the file beside this one.
    list(FILTER sources EXCLUDE REGEX "/(b2_timer|b2_contact_manager)\\.cpp$")
    add_library(gravelmoor_box2d STATIC ${sources} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Box2DContactManager.cpp)
    target_include_directories(gravelmoor_box2d SYSTEM PUBLIC "${dir}/include")
    target_include_directories(gravelmoor_box2d PRIVATE "${dir}/src")
    # The library's own code is not ours to keep warning-free.
    target_compile_options(gravelmoor_box2d PRIVATE ${GRAVELMOOR_BOX2D_OPTIMIZE} -w)
    target_compile_definitions(gravelmoor_box2d PRIVATE NDEBUG INTERFACE GRAVELMOOR_BOX2D_FROM_SOURCE)
    add_library(box2d::box2d ALIAS gravelmoor_box2d)
endfunction()

if(GRAVELMOOR_BOX2D_FROM_SOURCE)
    gravelmoor_find_box2d_source(box2d_source)
endif()
if(box2d_source)
    message(STATUS "Box2D: compiled from the source in ${box2d_source} (${GRAVELMOOR_BOX2D_OPTIMIZE}, static)")
    gravelmoor_add_box2d_from_source("${box2d_source}")
else()
    if(GRAVELMOOR_BOX2D_FROM_SOURCE)
        message(WARNING "Box2D: the distribution's source package could not be had; linking the "
            "distribution's shared library instead (run tools/install-deps.sh to enable source packages)")
    else()
        message(STATUS "Box2D: the distribution's shared library (GRAVELMOOR_BOX2D_FROM_SOURCE is OFF)")
    endif()
    find_package(box2d 2.4 REQUIRED CONFIG)
endif()
