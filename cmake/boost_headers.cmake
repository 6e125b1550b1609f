# Boost.Multiprecision, header-only, from Debian's libboost-dev. Cross
# compilers must not search /usr/include (its C library headers are the
# host's), so every build reads Boost through a folder in the build tree that
# holds nothing but a link to /usr/include/boost.
# The sources given are those that compute with Boost's numbers: g++ warns
# there, once inlined and optimised, of limbs that may be used uninitialised
# in Boost's own code, which system headers do not silence.
function(quelmar_use_boost_headers target)
    set(QUELMAR_BOOST_ROOT /usr/include CACHE PATH "The folder that holds Boost's headers")
    find_path(QUELMAR_BOOST_INCLUDE boost/multiprecision/cpp_int.hpp
        PATHS ${QUELMAR_BOOST_ROOT} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QUELMAR_BOOST_INCLUDE)
        set(missing "Boost.Multiprecision not found: install libboost-dev (.ci/install-deps does)")
        # One plain line first: the make targets show only that line.
        message(NOTICE "quelmar: ${missing}")
        message(FATAL_ERROR "${missing}")
    endif()
    set(folder ${CMAKE_BINARY_DIR}/boost-include)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${QUELMAR_BOOST_INCLUDE}/boost ${folder}/boost SYMBOLIC)
    target_include_directories(${target} SYSTEM PUBLIC ${folder})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
            PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
    endif()
endfunction()
