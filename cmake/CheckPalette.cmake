# Fails the build when the window's code writes a colour value outside the palette
# (components/Palette.h): every colour is named there once.
# usage: cmake -DROOT=<source folder> -P CheckPalette.cmake

cmake_policy(SET CMP0007 NEW)

file(GLOB_RECURSE sources "${ROOT}/components/*.h" "${ROOT}/components/*.cpp"
                          "${ROOT}/editor/*.h" "${ROOT}/editor/*.cpp")
list(REMOVE_ITEM sources "${ROOT}/components/Palette.h")
set(violations "")

foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]")

    foreach(line IN LISTS lines)
        file(RELATIVE_PATH name "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        list(APPEND violations "${name}: ${line}")
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "Colour values outside components/Palette.h:\n  ${report}")
endif()
