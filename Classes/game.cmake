# The game library: account, frame, platform and poker subsystems (the contents lookups are their
# own library, `contents`; the poker rules are `rules`). Included from Classes/CMakeLists.txt, so
# paths are relative to Classes/.

file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/account/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/poker/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/platform/ContentsManager\\.cpp$")

add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(game SYSTEM PUBLIC ${PICOJSON_INCLUDE_DIR})
target_compile_options(game PRIVATE ${VP_WARNINGS})
target_link_libraries(game PUBLIC rules contents engine OpenSSL::Crypto ZLIB::ZLIB ${CMAKE_DL_LIBS})
# Development builds find the default settings file in the source tree; a deployment points
# VP_SETTINGS_FILE at its own file or ships "settings.json" on the asset search paths.
target_compile_definitions(game PRIVATE
  VP_DEFAULT_SETTINGS_FILE="${CMAKE_SOURCE_DIR}/config/settings.json")

if(JNI_FOUND)
  target_include_directories(game SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
  # The engine's JNI utility must see the same <jni.h> as the game, or it builds its no-VM form.
  target_include_directories(engine SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(game PUBLIC ${JAVA_JVM_LIBRARY})
  # Programs linking the game find libjvm.so where the JDK keeps it, without LD_LIBRARY_PATH.
  get_filename_component(VP_JVM_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)
  target_link_options(game INTERFACE "LINKER:-rpath,${VP_JVM_DIR}")
  set(VP_JVM_DIR ${VP_JVM_DIR} CACHE INTERNAL "Folder of libjvm.so")
else()
  message(WARNING "No JNI found: the game builds without the Java bridge")
endif()

# The phone-like build: one shared library that the Java side loads with System.load, which finds
# the exported Java_velmora_... entry points by name. Whole-archive keeps every entry point in it.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/videopoker_library.cpp CONTENT
  "// Every object of this library comes from the game archive.\n")
# Its target is videopoker_library: `videopoker` is the desktop host program (proj.linux/).
add_library(videopoker_library SHARED ${CMAKE_CURRENT_BINARY_DIR}/videopoker_library.cpp)
set_target_properties(videopoker_library PROPERTIES OUTPUT_NAME videopoker)
target_link_libraries(videopoker_library PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>")
