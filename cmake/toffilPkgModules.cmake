# The pkg-config modules that the engine's libraries (runtime, game, server) link, each as the
# imported target PkgConfig::<PREFIX>. The build and the exported package (toffilConfig.cmake)
# both look them up from this one list, so a new dependency reaches the package too.
set(TOFFIL_PKG_MODULES
  SDL2=sdl2
  CAIRO=cairo
  PANGO=pangocairo,pangoft2,fontconfig
  SQLITE3=sqlite3
  ICU=icu-uc,icu-i18n
  VORBIS=vorbisfile
  TURBOJPEG=libturbojpeg
  HTTPLIB=cpp-httplib
  LIBCRYPTO=libcrypto)
# Modules the build needs and the package does not: only their headers are compiled in (libcurl
# is opened at run time), so nothing exported links them.
set(TOFFIL_PKG_BUILD_MODULES
  CURL=libcurl)

# Looks the modules of the given lists up (mode: REQUIRED or QUIET); names the modules not found
# in TOFFIL_PKG_MISSING.
function(toffil_find_pkg_modules mode)
  set(missing)
  foreach(list IN LISTS ARGN)
    foreach(entry IN LISTS ${list})
      string(REPLACE "=" ";" parts "${entry}")
      list(GET parts 0 prefix)
      list(GET parts 1 modules)
      string(REPLACE "," ";" modules "${modules}")
      pkg_check_modules(${prefix} ${mode} IMPORTED_TARGET GLOBAL ${modules})
      if(NOT ${prefix}_FOUND)
        list(APPEND missing ${modules})
      endif()
    endforeach()
  endforeach()
  set(TOFFIL_PKG_MISSING "${missing}" PARENT_SCOPE)
endfunction()
