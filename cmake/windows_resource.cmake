# Compiles the version information and the application manifest into a
# Windows executable with windres, from the project's version; `description`
# is what Windows shows as the file's description.
function(quelmar_add_windows_resource target description)
    enable_language(RC)
    set(version_major ${PROJECT_VERSION_MAJOR})
    set(version_minor ${PROJECT_VERSION_MINOR})
    set(version_patch ${PROJECT_VERSION_PATCH})
    if("${version_patch}" STREQUAL "")
        set(version_patch 0)
    endif()
    set(manifest ${PROJECT_BINARY_DIR}/generated/${target}.manifest)
    set(resource ${PROJECT_BINARY_DIR}/generated/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/src/main/quelmar.manifest.in ${manifest} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/src/main/quelmar.rc.in ${resource} @ONLY)
    # windres reads the manifest as the resource compiles, unseen by CMake.
    set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${manifest})
    target_sources(${target} PRIVATE ${resource})
endfunction()
