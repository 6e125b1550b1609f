# Stops with one line naming the package when the compiler that a preset names
# is not installed: project() would otherwise fail with CMake's long report.
# Included before project(); a compiler given by its full path, as a configured
# build tree keeps it, is left to CMake.
function(quelmar_require_compiler)
    # The Windows toolchain file names its compiler only when project() reads
    # it; read here, in this function's own scope, it leaves nothing behind.
    if(NOT DEFINED CMAKE_CXX_COMPILER AND CMAKE_TOOLCHAIN_FILE MATCHES "mingw-w64\\.cmake$")
        include("${CMAKE_TOOLCHAIN_FILE}")
    endif()
    if(NOT DEFINED CMAKE_CXX_COMPILER OR IS_ABSOLUTE "${CMAKE_CXX_COMPILER}")
        return()
    endif()
    find_program(compiler_path NAMES "${CMAKE_CXX_COMPILER}" NO_CACHE)
    if(compiler_path)
        return()
    endif()
    if(CMAKE_CXX_COMPILER MATCHES "clang")
        set(package clang)
    elseif(CMAKE_CXX_COMPILER MATCHES "^x86_64-w64-mingw32-g\\+\\+")
        set(package g++-mingw-w64-x86-64-posix)
    elseif(CMAKE_CXX_COMPILER MATCHES "g\\+\\+")
        set(package g++)
    else()
        return()
    endif()
    set(missing "${CMAKE_CXX_COMPILER} not found: install ${package} (.ci/install-deps does)")
    # One plain line first: the make targets show only that line.
    message(NOTICE "quelmar: ${missing}")
    message(FATAL_ERROR "${missing}")
endfunction()
