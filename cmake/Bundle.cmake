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
