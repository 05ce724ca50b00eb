# The plug-in: one shared-code library (state, engine, components, editor, processor) plus the
# VST3, LV2 and Standalone wrappers built around it. Tests, tools and benchmarks
# link the shared-code target `TavlinV2`, so JUCE is compiled once for all of them.

set(TAVLIN_LV2_URI "https://kestrinaudio.example/plugins/TavlinV2")

if(TAVLIN_BUILD_PLUGIN_FORMATS)
    set(TAVLIN_FORMATS VST3 LV2 Standalone)
    set_property(GLOBAL PROPERTY JUCE_LV2_COPY_DIR "$ENV{HOME}/.lv2")
else()
    set(TAVLIN_FORMATS VST3)
endif()

juce_add_plugin(TavlinV2
    PRODUCT_NAME "TavlinV2"
    COMPANY_NAME "KestrinAudio"
    COMPANY_WEBSITE "https://kestrinaudio.example"
    COMPANY_EMAIL "support@kestrinaudio.example"
    VERSION "${PROJECT_VERSION}"
    PLUGIN_MANUFACTURER_CODE KSTN
    PLUGIN_CODE Tvl2
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument
    LV2URI "${TAVLIN_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD ${TAVLIN_BUILD_PLUGIN_FORMATS}
    FORMATS ${TAVLIN_FORMATS})

if(TARGET TavlinV2_LV2)
    # The library's LV2 entry points are our own (plugin/lv2): they wrap the framework's
    # client, built with its entry functions renamed, and give the host parameters as
    # control ports. The framework's sources are compiled for every format, so the names
    # change there too; only this target has the wrapping entry points.
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
        PROPERTIES COMPILE_DEFINITIONS "lv2_descriptor=tavlinFrameworkLv2Descriptor;lv2ui_descriptor=tavlinFrameworkLv2UiDescriptor")
    file(GLOB TAVLIN_LV2_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/plugin/lv2/*.cpp")
    target_sources(TavlinV2_LV2 PRIVATE ${TAVLIN_LV2_SOURCES})

    # Mend the description the framework writes, in the built bundle and in the copy the
    # build installs (which the framework's copy step made first).
    get_target_property(lv2_bundle TavlinV2_LV2 LIBRARY_OUTPUT_DIRECTORY)
    get_target_property(lv2_copy_dir TavlinV2_LV2 JUCE_PLUGIN_COPY_DIR)
    get_target_property(lv2_copied TavlinV2 JUCE_COPY_PLUGIN_AFTER_BUILD)
    set(lv2_bundles "${lv2_bundle}")

    if(lv2_copied AND lv2_copy_dir)
        get_filename_component(lv2_bundle_name "${lv2_bundle}" NAME)
        list(APPEND lv2_bundles "${lv2_copy_dir}/${lv2_bundle_name}")
    endif()

    string(REPLACE ";" "$<SEMICOLON>" lv2_bundles "${lv2_bundles}")
    add_custom_command(TARGET TavlinV2_LV2 POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DBUNDLES=${lv2_bundles}" -P "${CMAKE_SOURCE_DIR}/cmake/Lv2DescriptionFixes.cmake"
        VERBATIM)
endif()

if(TARGET TavlinV2_Standalone)
    # Our own Standalone application around the framework's window: it keeps the window's size.
    target_compile_definitions(TavlinV2_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
    target_sources(TavlinV2_Standalone PRIVATE "${CMAKE_SOURCE_DIR}/plugin/standalone/StandaloneApp.cpp")
endif()

file(GLOB TAVLIN_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/engine/*.cpp"
    "${CMAKE_SOURCE_DIR}/state/*.cpp"
    "${CMAKE_SOURCE_DIR}/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/components/*.cpp"
    "${CMAKE_SOURCE_DIR}/plugin/*.cpp")
target_sources(TavlinV2 PRIVATE ${TAVLIN_SOURCES})

# The voices' AVX2 path: this one file is compiled for AVX2, and the engine calls it only on
# processors that have it. No contraction into fused multiply-adds, so that every lane
# rounds as the scalar code does.
set(TAVLIN_AVX2_OPTIONS -mavx2 -ffp-contract=off)
if(WIN32)
    # GCC keeps the Windows stack 16-byte aligned only, yet may move 32-byte vectors to and
    # from it with aligned moves: the assembler makes every such move an unaligned one.
    list(APPEND TAVLIN_AVX2_OPTIONS -Wa,-muse-unaligned-vector-move)
endif()
set_source_files_properties("${CMAKE_SOURCE_DIR}/engine/FilterLanesAvx2.cpp"
    PROPERTIES COMPILE_OPTIONS "${TAVLIN_AVX2_OPTIONS}")

# Every build checks that no layer includes a higher one (state, engine, components,
# editor, plugin from the bottom), and that the window's colours all come from the palette.
add_custom_target(TavlinLayers
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
    COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_SOURCE_DIR}" -P "${CMAKE_SOURCE_DIR}/cmake/CheckPalette.cmake"
    VERBATIM)
add_dependencies(TavlinV2 TavlinLayers)
target_include_directories(TavlinV2 PUBLIC "${CMAKE_SOURCE_DIR}")

# The faces drawn wherever the system has no "Trebuchet MS" (always on Linux), embedded so the
# window draws the same on every machine: Cantarell (fonts-cantarell) stands in for
# "Trebuchet MS", DejaVu Sans (fonts-dejavu-core) for the default sans-serif face. The Windows
# build embeds them too, for systems without "Trebuchet MS".
set(TAVLIN_FONT_FILES
    /usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf
    /usr/share/fonts/opentype/cantarell/Cantarell-Bold.otf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font_file IN LISTS TAVLIN_FONT_FILES)
    if(NOT EXISTS "${font_file}")
        message(FATAL_ERROR "${font_file} is missing: install the Debian packages fonts-cantarell and fonts-dejavu-core (scripts/install-deps.sh)")
    endif()
endforeach()
juce_add_binary_data(TavlinFontData
    HEADER_NAME TavlinFontData.h
    NAMESPACE TavlinFontData
    SOURCES ${TAVLIN_FONT_FILES})
# Linked into the plug-in modules, which are shared objects.
set_target_properties(TavlinFontData PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(TavlinV2 PRIVATE TavlinFontData)

target_compile_definitions(TavlinV2
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JucePlugin_LV2URI="${TAVLIN_LV2_URI}")

# Debian's JUCE compiles against the system libpng and libjpeg; on Windows these are
# the static MinGW builds from scripts/windows/build-deps.sh (zlib: libz-mingw-w64-dev).
function(tavlin_link_windows_image_libraries target)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_link_libraries(${target} PRIVATE PNG::PNG JPEG::JPEG)
endfunction()

if(WIN32)
    target_compile_definitions(TavlinV2 PUBLIC JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    tavlin_link_windows_image_libraries(TavlinV2)
else()
    # Debian's JUCE uses the system codecs without declaring the link.
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TAVLIN_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
    target_link_libraries(TavlinV2 PUBLIC PkgConfig::TAVLIN_CODECS)
endif()

target_link_libraries(TavlinV2
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# Consumers of the shared code (tests, tools) see the same JUCE headers and settings
# the library was compiled with, without compiling the modules a second time.
target_include_directories(TavlinV2 INTERFACE $<TARGET_PROPERTY:TavlinV2,INCLUDE_DIRECTORIES>)
# JUCE_STANDALONE_APPLICATION is left out: each console app defines its own (no header
# reads it), and passing both would redefine it on the command line.
target_compile_definitions(TavlinV2 INTERFACE
    $<FILTER:$<TARGET_PROPERTY:TavlinV2,COMPILE_DEFINITIONS>,EXCLUDE,^JUCE_STANDALONE_APPLICATION=>)

# Helper for the command-line tool, the tests and the benchmarks: a console app that
# links the shared code and nothing else of JUCE.
function(tavlin_add_console_app target)
    juce_add_console_app(${target} PRODUCT_NAME "${target}")
    # The shared code already says whether this is a standalone application.
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    list(FILTER definitions EXCLUDE REGEX "^JUCE_STANDALONE_APPLICATION=")
    set_target_properties(${target} PROPERTIES COMPILE_DEFINITIONS "${definitions}")
    target_sources(${target} PRIVATE ${ARGN})
    target_link_libraries(${target} PRIVATE TavlinV2)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()
