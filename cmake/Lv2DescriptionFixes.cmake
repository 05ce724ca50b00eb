# Run as a script: cmake -DBUNDLES="dir1;dir2" -P Lv2DescriptionFixes.cmake
#
# Mends what the framework's LV2 client writes against the LV2 specifications (as
# lv2_validate checks them); a file already mended stays as it is:
# - the maker's e-mail is a mailto: address, not a path in the bundle;
# - the plug-in is also typed a doap:Project, the subject doap:maintainer and
#   doap:release describe;
# - the editor lists ui:noUserResize (a feature) as extension data and opts:interface
#   (extension data) as a feature: both entries go, the lists keep their other members.
# The texts matched hold no ';', which CMake would take as a list separator.

cmake_minimum_required(VERSION 3.22)

if(NOT BUNDLES)
    message(FATAL_ERROR "Lv2DescriptionFixes.cmake needs -DBUNDLES=<bundle folders>")
endif()

function(write_if_changed file original text)
    if(NOT text STREQUAL original)
        file(WRITE "${file}" "${text}")
    endif()
endfunction()

foreach(bundle IN LISTS BUNDLES)
    if(EXISTS "${bundle}/dsp.ttl")
        file(READ "${bundle}/dsp.ttl" original)
        set(text "${original}")
        string(REPLACE "foaf:mbox <mailto:" "foaf:mbox <" text "${text}")
        string(REPLACE "foaf:mbox <" "foaf:mbox <mailto:" text "${text}")
        string(REPLACE "\ta lv2:InstrumentPlugin , doap:Project " "\ta lv2:InstrumentPlugin " text "${text}")
        string(REPLACE "\ta lv2:InstrumentPlugin " "\ta lv2:InstrumentPlugin , doap:Project " text "${text}")
        write_if_changed("${bundle}/dsp.ttl" "${original}" "${text}")
    endif()

    if(EXISTS "${bundle}/ui.ttl")
        file(READ "${bundle}/ui.ttl" original)
        set(text "${original}")
        string(REPLACE "\t\tui:noUserResize ,\n" "" text "${text}")
        string(REPLACE "\t\topts:interface ,\n\t\topts:options" "\t\topts:options" text "${text}")
        write_if_changed("${bundle}/ui.ttl" "${original}" "${text}")
    endif()
endforeach()
