# The libraries of the browser build, as tools/web/build-deps built them (BUBBLE_WEB_DEPS names
# the file it wrote). Sets BUBBLE_ENGINE_LIBRARIES and the engine files the browser does not use.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "BUBBLE_WEB needs the emscripten toolchain: configure with emcmake (make web does)")
endif()
set(BUBBLE_WEB_DEPS "" CACHE FILEPATH "The CMake file tools/web/build-deps wrote")
if(NOT EXISTS "${BUBBLE_WEB_DEPS}")
  message(FATAL_ERROR "BUBBLE_WEB_DEPS (${BUBBLE_WEB_DEPS}) is missing: run tools/web/build-deps first (make web does)")
endif()
include(${BUBBLE_WEB_DEPS})

# Neither the tests, the benchmarks, the phone bridge nor the build-time tools run in a page.
set(BUBBLE_TESTS OFF CACHE BOOL "" FORCE)
set(BUBBLE_BENCH OFF CACHE BOOL "" FORCE)
set(BUBBLE_JNI OFF CACHE BOOL "" FORCE)
set(BUBBLE_FUZZ OFF CACHE BOOL "" FORCE)

function(bubble_web_library name prefix archive)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/${archive})
  target_include_directories(${name} INTERFACE ${prefix}/include ${ARGN})
endfunction()

bubble_web_library(web::sdl2 ${BUBBLE_WEB_LIBSDL2} libSDL2.a ${BUBBLE_WEB_LIBSDL2}/include/SDL2)
bubble_web_library(web::sdl2_image ${BUBBLE_WEB_LIBSDL2_IMAGE} libSDL2_image.a ${BUBBLE_WEB_LIBSDL2_IMAGE}/include/SDL2)
bubble_web_library(web::sdl2_ttf ${BUBBLE_WEB_LIBSDL2_TTF} libSDL2_ttf.a ${BUBBLE_WEB_LIBSDL2_TTF}/include/SDL2)
bubble_web_library(web::freetype ${BUBBLE_WEB_FREETYPE} libfreetype.a)
bubble_web_library(web::chipmunk ${BUBBLE_WEB_CHIPMUNK} libchipmunk.a)
bubble_web_library(web::pugixml ${BUBBLE_WEB_PUGIXML} libpugixml.a)
bubble_web_library(web::sqlite3 ${BUBBLE_WEB_SQLITE3} libsqlite3.a)
bubble_web_library(web::mpg123 ${BUBBLE_WEB_MPG123} libmpg123.a)
bubble_web_library(web::zlib ${BUBBLE_WEB_ZLIB} libz.a)
set(BUBBLE_ENGINE_LIBRARIES web::sdl2_image web::sdl2_ttf web::freetype web::sdl2 web::chipmunk
    web::pugixml web::sqlite3 web::mpg123 web::zlib m)
set(CHIPMUNK_INCLUDE_DIR ${BUBBLE_WEB_CHIPMUNK}/include)

# RapidJSON is headers only: the system's copy, seen alone (the rest of /usr/include is not
# for this target).
set(bubble_web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${bubble_web_headers})
if(NOT EXISTS ${bubble_web_headers}/rapidjson)
  file(CREATE_LINK /usr/include/rapidjson ${bubble_web_headers}/rapidjson SYMBOLIC)
endif()
set(RAPIDJSON_INCLUDE_DIR ${bubble_web_headers} CACHE PATH "" FORCE)

# Engine files for a desktop only: the window and its loop, the device mixer, the curl transfer.
set(BUBBLE_WEB_NATIVE_ONLY
    ".*/engine/platform/(Window|WindowInput|RenderPath|RealtimeLoop|AudioSdlEngine|HttpCurlTransfer|native/.*)\\.cpp$")

# The game catches exceptions in a few places: the browser build must too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
