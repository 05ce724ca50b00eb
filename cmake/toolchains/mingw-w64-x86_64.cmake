# Cross-compiles for Windows x64 with Debian's mingw-w64 (posix threads, which
# std::thread needs). Every binary links the GCC and C++ runtimes statically, so
# it imports nothing but Windows system DLLs. Programs run under wine at build
# and test time.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVLIN_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER   ${TAVLIN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVLIN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${TAVLIN_MINGW_PREFIX}-windres)

# Libraries built for Windows (zlib from Debian, libpng and libjpeg from the cache
# scripts/windows/build-deps.sh fills) are found here, never on the Linux side.
if(NOT TAVLIN_WINDOWS_DEPS_DIR)
    get_filename_component(TAVLIN_WINDOWS_DEPS_DIR "${CMAKE_CURRENT_LIST_DIR}/../../build-windows-deps/install" ABSOLUTE)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${TAVLIN_MINGW_PREFIX} ${TAVLIN_WINDOWS_DEPS_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# zlib as libz.a, not the import library of zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

set(TAVLIN_STATIC_RUNTIME "-static-libgcc -static-libstdc++ -static")
set(CMAKE_EXE_LINKER_FLAGS_INIT    "${TAVLIN_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${TAVLIN_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${TAVLIN_STATIC_RUNTIME}")

find_program(TAVLIN_WINE wine)
if(TAVLIN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${TAVLIN_WINE}")
endif()
