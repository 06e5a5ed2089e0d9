# bubble.js + bubble.wasm: the game behind the embedding interface, as a module the page
# creates with createBubble(). The page calls the bubble_* functions of embed/bubble_embed.h.

# Every function the header declares, plus what the page needs to hand over buffers and
# strings, and the record storage's answer.
file(STRINGS ${CMAKE_SOURCE_DIR}/embed/bubble_embed.h bubble_web_decls REGEX "^[a-z].* \\**bubble_[a-z_]+\\(")
set(bubble_web_exports _malloc _free _bubble_web_storage_state)
foreach(decl ${bubble_web_decls})
  string(REGEX MATCH "bubble_[a-z_]+\\(" name "${decl}")
  string(REPLACE "(" "" name "${name}")
  list(APPEND bubble_web_exports _${name})
endforeach()
list(REMOVE_DUPLICATES bubble_web_exports)
# The exported functions live in static libraries: each is named to the linker so that its
# object is pulled in.
set(bubble_web_keep)
foreach(name ${bubble_web_exports})
  string(REGEX REPLACE "^_" "" symbol ${name})
  list(APPEND bubble_web_keep "-Wl,-u,${symbol}")
endforeach()
string(REPLACE ";" "," bubble_web_export_list "${bubble_web_exports}")

add_executable(bubble_web ${CMAKE_SOURCE_DIR}/tools/web/WebLayout.cpp)
target_link_libraries(bubble_web PRIVATE bubble_game)
set_target_properties(bubble_web PROPERTIES OUTPUT_NAME bubble SUFFIX ".js")
set(bubble_web_pre_js ${CMAKE_SOURCE_DIR}/engine/platform/web/bubble-module.js)
target_link_options(bubble_web PRIVATE
  ${bubble_web_keep}
  "-sEXPORTED_FUNCTIONS=[${bubble_web_export_list}]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,HEAPU8,HEAP16,HEAP32,HEAPF32,UTF8ToString,stringToUTF8,lengthBytesUTF8,addFunction,removeFunction]"
  -sALLOW_TABLE_GROWTH=1
  -sMODULARIZE=1 -sEXPORT_NAME=createBubble -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--pre-js ${bubble_web_pre_js}")
set_property(TARGET bubble_web APPEND PROPERTY LINK_DEPENDS ${bubble_web_pre_js})

# The assets, staged by tools/web/stage-assets, as one preloaded package (bubble.data) whose
# loader runs inside the module before the game can be created.
set(BUBBLE_WEB_ASSETS ${CMAKE_BINARY_DIR}/assets CACHE PATH "The staged assets folder (tools/web/stage-assets)")
find_program(BUBBLE_PYTHON python3 REQUIRED)
if(NOT EMSCRIPTEN_ROOT_PATH)
  set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
endif()
set(bubble_web_data_js ${CMAKE_BINARY_DIR}/bubble-data.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bubble.data ${bubble_web_data_js}
  COMMAND ${BUBBLE_PYTHON} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py bubble.data
          --preload ${BUBBLE_WEB_ASSETS}@/assets --js-output=${bubble_web_data_js}
  DEPENDS ${BUBBLE_WEB_ASSETS}.stamp
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packaging the assets (bubble.data)")
add_custom_target(bubble_web_data DEPENDS ${CMAKE_BINARY_DIR}/bubble.data)
add_dependencies(bubble_web bubble_web_data)
target_link_options(bubble_web PRIVATE "SHELL:--pre-js ${bubble_web_data_js}")
set_property(TARGET bubble_web APPEND PROPERTY LINK_DEPENDS ${bubble_web_data_js})

# The software renderer's blends run four pixels at a time on the browser's SIMD, through the
# same SSE2 kernels the native build uses (emscripten maps them onto wasm's 128-bit lanes).
target_compile_options(bubble_engine PRIVATE -msimd128 -msse2)
target_link_options(bubble_web PRIVATE -msimd128)
