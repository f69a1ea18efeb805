# The viewer for web browsers, built with emscripten (emcmake): the core as every
# build compiles it (cmake/sources.cmake), with the web backend of src/platform/web/
# in place of SDL, FLTK, libopenmpt, libjpeg, libpng and zlib. Only emscripten's own
# libc is linked. The page files and the output (quorle.js, quorle.wasm) go to the
# build folder; scripts/web.sh adds the sample magazine and chiptune3.
set(QUORLE_WEB_DIR ${QUORLE_ROOT}/src/platform/web)
quorle_backend_sources(web WEB_PLATFORM_SOURCES)

# Bulk memory: memset and memcpy of a block become one memory.fill or memory.copy,
# which the browser runs at native speed even before it optimises the program.
add_compile_options(-Wall -Wextra -mbulk-memory)
add_library(quorle_web STATIC ${QUORLE_CORE_SOURCES} ${WEB_PLATFORM_SOURCES})
target_include_directories(quorle_web PUBLIC ${QUORLE_ROOT}/src)

# Asyncify instruments every function that may be on the stack while the program
# waits (for the browser's next frame, a dialog, the picture decoder), and takes any
# call through a pointer as one that may wait. These never wait, so they stay plain:
# C's streams (their calls through pointers reach the file system's synchronous reads
# and writes), the name index (its key comparisons), and the fatal path with
# operator new's out-of-memory handler (it closes the display and the archive and
# ends the process). The program is a fifth smaller and starts sooner. A step added
# to the fatal path must not wait either. ('.' stands for a space in a name.)
set(WEB_NEVER_WAITS
    name_index_find* fatal_error* sprite_fatal* out_of_memory* operator.new* display_shutdown* shut_display*
    close_archive* printf_core pop_arg fmt_fp out pad __vfprintf_internal vfprintf vsnprintf snprintf fiprintf
    fputc fputs fwrite __fwritex __overflow fread __toread __uflow fseek __fseeko_unlocked ftell __ftello_unlocked
    fflush fclose close_file)
list(JOIN WEB_NEVER_WAITS "," WEB_NEVER_WAITS)

add_executable(quorle ${QUORLE_ROOT}/src/app/quorle_main.cpp)
target_link_libraries(quorle PRIVATE quorle_web)
set(WEB_PRE_JS ${QUORLE_WEB_DIR}/quorle_pre.js)
target_link_options(quorle PRIVATE
    -mbulk-memory
    # The message loop stays as it is: waiting for the browser's frames, the
    # dialogs and the picture decoder unwinds and rewinds it.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 "-sASYNCIFY_REMOVE=[${WEB_NEVER_WAITS}]"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web -sINVOKE_RUN=0
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_web_page_leaving,_web_open_article,_web_covers_showing]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,FS]"
    --pre-js ${WEB_PRE_JS})
set_target_properties(quorle PROPERTIES LINK_DEPENDS ${WEB_PRE_JS})

# The page: index.html and its scripts beside the program.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${QUORLE_WEB_DIR}/page/*)
foreach(page_file ${WEB_PAGE_FILES})
    get_filename_component(page_name ${page_file} NAME)
    configure_file(${page_file} ${CMAKE_BINARY_DIR}/${page_name} COPYONLY)
endforeach()
