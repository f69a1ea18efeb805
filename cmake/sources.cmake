# The program's sources, for the desktop build (CMakeLists.txt) and the web build
# (cmake/web.cmake) alike. The core is every C++ file under src/ but the programs'
# entry points (src/app/) and the backend folders of src/platform/; it is compiled the
# same way whichever backend it is linked with. A backend is one or more of those
# folders: each implements the neutral headers of src/platform/.
set(QUORLE_BACKEND_FOLDERS desktop native headless web)
# The folders of each backend. The desktop and the headless backend share the native
# libraries' half (libjpeg-turbo, libpng, libdeflate and zlib, the settings file on
# disk, the check that a module opens, which loads libopenmpt when first asked); the
# desktop adds SDL2, FLTK and the module player, the headless backend no window, no
# sound and no dialogs.
set(QUORLE_BACKEND_desktop desktop native)
set(QUORLE_BACKEND_headless headless native)
set(QUORLE_BACKEND_web web)

# A folder of src/platform/ that is not a backend's would be left out of every build.
file(GLOB platform_children LIST_DIRECTORIES true ${QUORLE_ROOT}/src/platform/*)
foreach(child ${platform_children})
    get_filename_component(child_name ${child} NAME)
    if(IS_DIRECTORY ${child} AND NOT child_name IN_LIST QUORLE_BACKEND_FOLDERS)
        message(FATAL_ERROR "src/platform/${child_name}/ is not a backend folder: add it to cmake/sources.cmake")
    endif()
endforeach()

file(GLOB_RECURSE core_relative RELATIVE ${QUORLE_ROOT}/src CONFIGURE_DEPENDS ${QUORLE_ROOT}/src/*.cpp)
list(FILTER core_relative EXCLUDE REGEX "^app/")
foreach(folder ${QUORLE_BACKEND_FOLDERS})
    list(FILTER core_relative EXCLUDE REGEX "^platform/${folder}/")
endforeach()
list(TRANSFORM core_relative PREPEND ${QUORLE_ROOT}/src/ OUTPUT_VARIABLE QUORLE_CORE_SOURCES)

# The sources of backend `name` (desktop, headless or web) into `out`.
function(quorle_backend_sources name out)
    if(NOT DEFINED QUORLE_BACKEND_${name})
        message(FATAL_ERROR "no backend '${name}': the backends are desktop, headless and web")
    endif()
    set(sources "")
    foreach(folder ${QUORLE_BACKEND_${name}})
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${QUORLE_ROOT}/src/platform/${folder}/*.cpp)
        list(APPEND sources ${folder_sources})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
