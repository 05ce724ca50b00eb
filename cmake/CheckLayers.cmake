# Fails the build when code of a lower layer includes a header of a higher one.
# The layers from the bottom: state (settings, presets, files), engine (the DSP; it reads
# the settings' definitions), components (the window's parts), editor (the window),
# plugin (the processor and the plug-in formats' entry points).
# usage: cmake -DROOT=<source folder> -P CheckLayers.cmake

set(layers state engine components editor plugin)
set(violations "")
list(LENGTH layers layer_count)
math(EXPR last "${layer_count} - 1")

foreach(rank RANGE ${last})
    list(GET layers ${rank} layer)
    file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")

    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")

        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z0-9_]+)/.*" "\\1" included "${line}")
            list(FIND layers "${included}" included_rank)

            if(included_rank GREATER rank)
                file(RELATIVE_PATH name "${ROOT}" "${source}")
                string(STRIP "${line}" line)
                list(APPEND violations "${name} (${layer}) includes a header of ${included}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " report)
    message(FATAL_ERROR "A lower layer includes a higher one:\n  ${report}")
endif()
