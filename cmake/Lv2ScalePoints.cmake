# Run as a script: cmake -DBUNDLES="dir1;dir2" -P Lv2ScalePoints.cmake
#
# JUCE 7's LV2 client writes each list parameter's scale points with normalised values
# (0, 0.5, 1 for a three-entry list) while the parameter's lv2:minimum and lv2:maximum
# give the plain range (0 to 2), so a host menu entry selects the wrong value. The
# client writes the entries of a discrete parameter in order, one per step of 1 from
# the minimum, so entry k carries lv2:minimum + k. This rewrites dsp.ttl in each
# bundle that way; a file already corrected stays as it is.

cmake_minimum_required(VERSION 3.22)

if(NOT BUNDLES)
    message(FATAL_ERROR "Lv2ScalePoints.cmake needs -DBUNDLES=<bundle folders>")
endif()

foreach(bundle IN LISTS BUNDLES)
    set(ttl "${bundle}/dsp.ttl")

    if(NOT EXISTS "${ttl}")
        continue()
    endif()

    # The file is walked as one string: its lines end in ';', which CMake lists would split.
    file(READ "${ttl}" original)
    set(rest "${original}")
    set(result "")
    set(minimum "")
    set(entry 0)

    while(TRUE)
        string(REGEX MATCH "\n\tlv2:minimum ([-0-9.e]+)|\n\t\trdf:value ([-0-9.e]+)" found "${rest}")

        if(found STREQUAL "")
            break()
        endif()

        set(minimumFound "${CMAKE_MATCH_1}")
        string(FIND "${rest}" "${found}" position)
        string(LENGTH "${found}" length)
        math(EXPR after "${position} + ${length}")
        string(SUBSTRING "${rest}" 0 ${position} before)
        string(SUBSTRING "${rest}" ${after} -1 rest)
        string(APPEND result "${before}")

        if(NOT minimumFound STREQUAL "")
            # A new parameter: only whole-number minimums carry list entries.
            set(minimum "")
            set(entry 0)

            if(minimumFound MATCHES "^-?[0-9]+$")
                set(minimum "${minimumFound}")
            endif()

            string(APPEND result "${found}")
        else()
            if(minimum STREQUAL "")
                message(FATAL_ERROR "${ttl}: a scale point without a whole-number lv2:minimum before it")
            endif()

            math(EXPR value "${minimum} + ${entry}")
            math(EXPR entry "${entry} + 1")
            string(APPEND result "\n\t\trdf:value ${value}")
        endif()
    endwhile()

    string(APPEND result "${rest}")

    if(NOT result STREQUAL original)
        file(WRITE "${ttl}" "${result}")
    endif()
endforeach()
