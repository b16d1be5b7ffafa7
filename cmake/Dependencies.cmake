find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Svg Test)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# Each is linked as PkgConfig::<name>.
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(sqlite REQUIRED IMPORTED_TARGET sqlite3)
# SQLite is linked statically: a result's every cell passes through several of its functions, and calls into the shared
# library go through its table of symbols, also those between its own functions. That took about a sixth of a wide read.
find_library(SQLITE_STATIC_LIBRARY libsqlite3.a HINTS ${sqlite_LIBRARY_DIRS} REQUIRED)
set_target_properties(PkgConfig::sqlite PROPERTIES INTERFACE_LINK_LIBRARIES "${SQLITE_STATIC_LIBRARY};m;z;${CMAKE_DL_LIBS};Threads::Threads")
pkg_check_modules(xlsxwriter REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(zlib REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(zstd REQUIRED IMPORTED_TARGET libzstd)

find_library(ZINT_LIBRARY zint REQUIRED)
