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

add_executable(bubble_web ${CMAKE_SOURCE_DIR}/app/empty.cpp)
target_link_libraries(bubble_web PRIVATE bubble_game)
set_target_properties(bubble_web PROPERTIES OUTPUT_NAME bubble SUFFIX ".js")
set(bubble_web_pre_js ${CMAKE_SOURCE_DIR}/engine/platform/web/record-storage.js)
target_link_options(bubble_web PRIVATE
  ${bubble_web_keep}
  "-sEXPORTED_FUNCTIONS=[${bubble_web_export_list}]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,HEAPU8,HEAP16,UTF8ToString,stringToUTF8,lengthBytesUTF8]"
  -sMODULARIZE=1 -sEXPORT_NAME=createBubble -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  --pre-js ${bubble_web_pre_js})
set_property(TARGET bubble_web APPEND PROPERTY LINK_DEPENDS ${bubble_web_pre_js})
