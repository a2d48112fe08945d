# Every package here is a Debian -dev package installed by scripts/setup.sh.
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(Iconv REQUIRED)
find_package(PkgConfig REQUIRED)
# The compositor's SIMD image compositing; only the engine links it.
pkg_check_modules(PIXMAN REQUIRED pixman-1)

# The simulated web API server and the tests' local server.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(TM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

add_library(tm_deps INTERFACE)
target_link_libraries(tm_deps INTERFACE
  nlohmann_json::nlohmann_json pugixml::pugixml CURL::libcurl OpenSSL::Crypto
  utf8cpp PNG::PNG Freetype::Freetype SDL2::SDL2 SDL2_mixer::SDL2_mixer Iconv::Iconv Threads::Threads)
