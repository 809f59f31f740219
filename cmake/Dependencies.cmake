# Third-party libraries, all from Debian packages installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/toffilPkgModules.cmake)
toffil_find_pkg_modules(REQUIRED TOFFIL_PKG_MODULES TOFFIL_PKG_BUILD_MODULES)
find_package(nlohmann_json 3 REQUIRED)
