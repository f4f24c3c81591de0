# Everything that comes from outside. scripts/packages.txt names the Debian packages.

find_package(Threads REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(XercesC REQUIRED)
find_package(EXPAT REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc odbcinst)
pkg_check_modules(omniORB REQUIRED IMPORTED_TARGET omniDynamic4)
pkg_check_modules(Nettle REQUIRED IMPORTED_TARGET nettle)
