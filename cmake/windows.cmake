# Builds for 64-bit Windows with MinGW-w64 against the libraries of scripts/windows-libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT EZU_WINDOWS_PREFIX)
    # The folder that the script names after the versions it builds.
    file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/windows-libraries.txt key)
    string(SUBSTRING ${key} 0 12 key)
    if(DEFINED ENV{XDG_CACHE_HOME})
        set(cache $ENV{XDG_CACHE_HOME})
    else()
        set(cache $ENV{HOME}/.cache)
    endif()
    set(EZU_WINDOWS_PREFIX ${cache}/ezu-windows/${key}/prefix)
endif()
set(EZU_WINDOWS_PREFIX ${EZU_WINDOWS_PREFIX} CACHE PATH "The Windows libraries")

set(CMAKE_FIND_ROOT_PATH ${EZU_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${EZU_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's code generators are those of this machine, of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(ENV{PKG_CONFIG_LIBDIR} ${EZU_WINDOWS_PREFIX}/lib/pkgconfig:${EZU_WINDOWS_PREFIX}/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Tests and test discovery run the programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/under-wine)
