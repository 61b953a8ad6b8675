# Qt looks for xkbcommon for the sake of its private GUI module. The app uses Qt's public modules alone, so the
# search would only print that the headers are missing.
set(CMAKE_DISABLE_FIND_PACKAGE_XKB ON)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core DBus Gui Network Widgets)
find_package(Qt6Keychain REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(TurboJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(SwScale REQUIRED IMPORTED_TARGET libswscale libavutil)
pkg_check_modules(MicroHttpd REQUIRED IMPORTED_TARGET libmicrohttpd)
