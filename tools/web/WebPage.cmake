# Links the browser page's program and puts the page beside it: cidadela.js, its .wasm,
# cidadela.data (the content folder and the four fonts, where the desktop finds them) and
# index.html, in CID_WEB_SITE.
set(CID_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page is built into")
set(font /usr/share/fonts/truetype/andika/Andika-Regular.ttf)
set(title_font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
set(symbol_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(emoji_font /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
set(storage_js ${PROJECT_SOURCE_DIR}/src/platform/backends/web/storage.js)
set(sdl_support_js ${PROJECT_SOURCE_DIR}/src/platform/backends/web/sdl_support.js)
set(speech_js ${PROJECT_SOURCE_DIR}/src/platform/backends/web/speech.js)
set(video_js ${PROJECT_SOURCE_DIR}/src/platform/backends/web/video.js)
set(keypress_js ${PROJECT_SOURCE_DIR}/src/platform/backends/web/keypress.js)
set_target_properties(cidadela PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CID_WEB_SITE}" SUFFIX ".js")
target_link_options(cidadela PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_cid_frames,_cid_scene,_cid_center_of,_cid_slider,_cid_text,_cid_position_of_tagged,_cid_camera_size"
  "-sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS"
  "SHELL:--js-library ${sdl_support_js}" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=cid_sdl_support
  "SHELL:--js-library ${speech_js}" "SHELL:--js-library ${video_js}"
  "SHELL:--pre-js ${storage_js}" "SHELL:--pre-js ${keypress_js}"
  "SHELL:--preload-file ${title_font}@${title_font}"
  "SHELL:--preload-file ${symbol_font}@${symbol_font}"
  "SHELL:--preload-file ${emoji_font}@${emoji_font}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
set_property(TARGET cidadela APPEND PROPERTY LINK_DEPENDS ${storage_js} ${keypress_js} ${sdl_support_js} ${speech_js}
             ${video_js})
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET cidadela APPEND PROPERTY LINK_DEPENDS ${content_files})
add_custom_command(OUTPUT "${CID_WEB_SITE}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tools/web/index.html "${CID_WEB_SITE}/index.html"
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/index.html)
add_custom_target(cidadela_page DEPENDS "${CID_WEB_SITE}/index.html")
add_dependencies(cidadela cidadela_page)
