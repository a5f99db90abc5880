# Makes one library of a source folder, on top of the folders named after it.
#
# The source tree itself is on no include path. Each library exports a directory that holds a link
# to its own folder alone, so an #include that points upwards or sideways doesn't compile.
function(quillo_folder name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${name}/*.cpp)
    # A program's main.cpp goes into the program, and a module.cpp into a module of its own.
    list(FILTER sources EXCLUDE REGEX "/(main|module)\\.cpp$")
    add_library(quillo_${name} STATIC ${sources})

    set(exported ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${exported})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${name} ${exported}/${name} SYMBOLIC)
    target_include_directories(quillo_${name} PUBLIC ${exported})
    list(TRANSFORM ARGN PREPEND quillo_)
    target_link_libraries(quillo_${name} PUBLIC ${ARGN})
endfunction()
