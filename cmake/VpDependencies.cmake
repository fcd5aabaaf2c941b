# Every outside library comes from Debian's packages (scripts/setup installs them). What only the
# game needs (the engine layer, the Java bridge, the desktop host) is looked for only when the
# game is built: the tools, the rules and the server build without SDL2 or a JDK
# (-DVP_BUILD_GAME=OFF).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest)
find_package(benchmark)

pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO IMPORTED_TARGET pangocairo)

if(NOT VP_BUILD_GAME)
  return()
endif()

find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(CJSON REQUIRED IMPORTED_TARGET libcjson)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)

# stb and picojson are header-only.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_path(PICOJSON_INCLUDE_DIR picojson.h PATH_SUFFIXES picojson REQUIRED)

# JNI: the JDK is headless, so find it from javac rather than from a JAVA_HOME guess.
find_package(Java REQUIRED COMPONENTS Development)
get_filename_component(_vp_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
get_filename_component(JAVA_HOME "${_vp_javac}/../.." ABSOLUTE)
find_package(JNI REQUIRED COMPONENTS JVM)
