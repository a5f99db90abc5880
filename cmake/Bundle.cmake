# The relocatable bundle Quillo.app, with Leafread.app inside it, and its installation.

set(bundle ${CMAKE_BINARY_DIR}/Quillo.app)
set(quillo_contents ${bundle}/Contents)
set(leafread_contents ${quillo_contents}/Resources/Leafread.app/Contents)

function(quillo_program name folder contents)
    add_executable(${name} ${folder}/main.cpp)
    target_link_libraries(${name} PRIVATE quillo_${folder})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${contents}/MacOS)
endfunction()

quillo_program(Quillo app ${quillo_contents})
quillo_program(Leafread help ${leafread_contents})

# The module that each page process loads, from the PlugIns folder of either program. The page
# processes are the engine's, built without the sanitizers, and a module built with them can't load.
pkg_check_modules(PageProcess REQUIRED IMPORTED_TARGET webkit2gtk-web-extension-4.1)
add_library(PageProcess MODULE platform/gtk/page-process/module.cpp)
target_link_libraries(PageProcess PRIVATE PkgConfig::PageProcess)
foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options PageProcess ${property})
    list(FILTER options EXCLUDE REGEX "^-fsanitize")
    set_target_properties(PageProcess PROPERTIES ${property} "${options}")
endforeach()
set_target_properties(PageProcess PROPERTIES PREFIX ""
                      LIBRARY_OUTPUT_DIRECTORY ${quillo_contents}/PlugIns)
add_custom_command(TARGET PageProcess POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${leafread_contents}/PlugIns
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:PageProcess> ${leafread_contents}/PlugIns)
add_dependencies(Quillo PageProcess)
add_dependencies(Leafread PageProcess)

# Copies the files that match the patterns from resources/ into the Resources folder of `contents`.
function(quillo_resources contents)
    list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/resources/)
    file(GLOB files CONFIGURE_DEPENDS ${ARGN})
    foreach(file ${files})
        cmake_path(GET file FILENAME name)
        configure_file(${file} ${contents}/Resources/${name} COPYONLY)
    endforeach()
endfunction()

quillo_resources(${quillo_contents} Quillo.svg Purr.aiff Sites.json pictures/* scripts/* help/*)
quillo_resources(${leafread_contents} Quillo.svg pictures/?Arrow* pictures/Home* pictures/Google*)

install(DIRECTORY ${bundle} DESTINATION lib USE_SOURCE_PERMISSIONS)
install(FILES resources/Quillo.svg DESTINATION share/icons/hicolor/scalable/apps RENAME quillo.svg)
install(FILES resources/quillo.desktop DESTINATION share/applications)
install(DIRECTORY DESTINATION bin)
install(CODE [[
    file(CREATE_LINK ../lib/Quillo.app/Contents/MacOS/Quillo
         "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/quillo" SYMBOLIC)
]])
