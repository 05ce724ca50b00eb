/*
 * Turns the command line into one PNG of the plug-in's window. Options are first parsed into a
 * SnapshotOptions and the output paths checked, so most bad input ends the run before a processor
 * exists. The processor then gets its sound, the editor is created and sized, and playback, glow
 * phase, overlay and mouse follow in that order, each acting on the window the earlier steps left.
 * The picture and the bounds text are both taken before the editor is destroyed, and files are
 * written last. Failures travel as text in one error string, which runSnapshot prints.
 */
#include "SnapshotCommand.h"

#include "SnapshotPlayback.h"
#include "SoundOptions.h"
#include "OutputFile.h"
#include "components/PresetBrowserRows.h"
#include "editor/TavlinAudioProcessorEditor.h"
#include "plugin/TavlinAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <optional>

namespace tavlin::cli
{

const char* const snapshotUsage =
    "tavlin snapshot [--preset NAME|INDEX] [--state FILE] [--set ID=VALUE]... [--size WxH]\n"
    "                [--mouse X,Y] [--glow-phase RADIANS] -o OUT.png [--bounds OUT.json]\n"
    "  Opens the plug-in's window headless and writes a PNG picture of it.\n"
    "  --size WxH       window size in pixels (default 1328x792; any size, also off the window's ratio)\n"
    "  --mouse X,Y      the mouse position the paint sees, in window pixels: the section panel\n"
    "                   and the button under it are drawn hovered (default: no mouse over the window)\n"
    "  --glow-phase R   phase of the Inspire and Drift glow, 0 to 6.2831855 radians (default 0)\n"
    "  --bounds FILE    also writes each child's [x, y, w, h] by component ID, as JSON\n"
    "  --overlay browser|save|options|about  opens that panel over the window\n"
    "  --browser-tab NAME  the preset browser's tab (All, Favourites, Bass, ..., User; default All)\n"
    "  --play NOTE[:VELOCITY]  a note held while playing before the picture (repeat for chords)\n"
    "  --after SECONDS  how long to play first, through the processor and the window's timer (default 1)\n";

namespace
{
// Holds what the options asked for. An empty optional means the option was not given, which
// differs from a given 0: without a glow phase the editor's own is left alone.
struct SnapshotOptions
{
    SoundOptions sound;
    int width = designWidth, height = designHeight;
    std::optional<juce::Point<int>> mouse;
    std::optional<float> glowPhase;
    juce::File output, boundsFile;
    juce::String overlay, browserTab;
    std::vector<NoteSpec> playedNotes;
    // Kept apart from its default of 1 second, because giving it without any note still runs the
    // playback.
    std::optional<double> playSeconds;
};

// Small enough that the casts to int in parseMouse lose nothing.
constexpr int maxMouseCoordinate = 65536;
constexpr double fullTurn = 6.2831855; // the glow's phase wraps here

// Splits at the first comma, so "120,-5" gives x 120 and y -5. The result is written only when
// both halves pass.
bool parseMouse (const juce::String& text, std::optional<juce::Point<int>>& mouse)
{
    const auto x = parseInteger (text.upToFirstOccurrenceOf (",", false, false));
    const auto y = parseInteger (text.fromFirstOccurrenceOf (",", false, false));
    const auto inRange = [] (long long v) { return v >= -maxMouseCoordinate && v <= maxMouseCoordinate; };

    // The comma is tested on its own because text without one would still yield a first half. Both
    // numbers must be known to exist before inRange dereferences them.
    if (! text.containsChar (',') || ! x || ! y || ! inRange (*x) || ! inRange (*y))
        return false;

    mouse = juce::Point<int> ((int) *x, (int) *y);
    return true;
}

bool parseGlowPhase (const juce::String& text, std::optional<float>& glowPhase)
{
    const auto phase = parseNumber (text);

    // Compared as double, before narrowing to float, so the documented limit 6.2831855 itself is
    // accepted.
    if (! phase || *phase < 0.0 || *phase > fullTurn)
        return false;

    glowPhase = (float) *phase;
    return true;
}

// Reads "800x600" or "800X600" as 800 by 600; the last argument of the split calls ignores case.
// Width and height keep their defaults unless both numbers are within 1 to 8192.
bool parseSize (const juce::String& text, int& width, int& height)
{
    const auto w = parseInteger (text.upToFirstOccurrenceOf ("x", false, true));
    const auto h = parseInteger (text.fromFirstOccurrenceOf ("x", false, true));

    if (! text.containsIgnoreCase ("x") || ! w || ! h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192)
        return false;

    width = (int) *w;
    height = (int) *h;
    return true;
}

// Consumes the arguments one option at a time and stops at the first error. Repeating an option
// replaces its earlier value, except --play and --set, which add to a list.
bool parseSnapshotOptions (ArgumentReader& args, SnapshotOptions& o, juce::String& error)
{
    while (! args.atEnd())
    {
        const auto option = args.next();
        bool handled = false;

        // False means bad input only. An option that SoundOptions does not know returns true with
        // handled still false, and falls through to the list below.
        if (! o.sound.parse (option, args, handled, error))
            return false;

        if (handled)
            continue;

        const juce::StringArray snapshotOptions { "--size", "--mouse", "--glow-phase", "-o", "--bounds",
                                                  "--play", "--after", "--overlay", "--browser-tab" };

        // Tested before a value is fetched, so a mistyped option is reported as unknown and not as
        // lacking a value.
        if (! snapshotOptions.contains (option))
        {
            auto known = soundOptionNames();
            known.addArray (snapshotOptions);
            error = unknownOptionError ("snapshot", option, known);
            return false;
        }

        const auto value = args.valueFor (option, error);

        if (! value)
            return false;

        // The parse call also stores the result; the test on its left keeps it from running for
        // other options.
        if (option == "--size" && ! parseSize (*value, o.width, o.height))
        {
            error = "--size takes WIDTHxHEIGHT, each 1..8192, not '" + *value + "'";
            return false;
        }

        if (option == "--play")
        {
            const auto note = parseNoteSpec (*value, error);

            if (! note)
                return false;

            o.playedNotes.push_back (*note);
        }

        if (option == "--after")
        {
            o.playSeconds = parseNumber (*value);

            // Zero is accepted: the processor is then prepared but no block is played.
            if (! o.playSeconds || *o.playSeconds < 0.0 || *o.playSeconds > 600.0)
            {
                error = "--after needs a number of seconds from 0 to 600, not '" + *value + "'";
                return false;
            }
        }

        if (option == "--overlay")
        {
            // The match is case-sensitive. openOverlay relies on this closed list, since its last
            // branch takes whatever is not one of the first three names.
            if (! juce::StringArray { "browser", "save", "options", "about" }.contains (*value))
            {
                error = "--overlay takes browser, save, options or about, not '" + *value + "'";
                return false;
            }

            o.overlay = *value;
        }

        if (option == "--browser-tab")
        {
            if (! browserCategoryNames.contains (*value))
            {
                error = "--browser-tab takes one of " + browserCategoryNames.joinIntoString (", ") + ", not '" + *value + "'";
                return false;
            }

            o.browserTab = *value;
        }

        if (option == "--mouse" && ! parseMouse (*value, o.mouse))
        {
            error = "--mouse takes X,Y, two whole numbers from -65536 to 65536, not '" + *value + "'";
            return false;
        }

        if (option == "--glow-phase" && ! parseGlowPhase (*value, o.glowPhase))
        {
            error = "--glow-phase takes radians from 0 to 6.2831855, not '" + *value + "'";
            return false;
        }

        if (option == "-o")
            o.output = juce::File::getCurrentWorkingDirectory().getChildFile (*value);

        if (option == "--bounds")
            o.boundsFile = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
    }

    // A default File means -o never appeared, so this can only be known after the loop.
    if (o.output == juce::File())
        error = "snapshot needs an output file: -o OUT.png";

    // Relies on the caller passing in an empty error string.
    return error.isEmpty();
}

// One child per line: "knob.cutoff": [1117, 535, 56, 68]
juce::String boundsJson (const juce::Component& editor)
{
    juce::StringArray lines;

    for (const auto* child : controlsOf (editor))
    {
        const auto b = child->getBoundsInParent();   // in window pixels, the window's scale applied (a section lies over the whole window)
        // JSON::toString adds the quotes and escapes the identifier, so any characters in it still
        // give valid JSON.
        lines.add ("  " + juce::JSON::toString (child->getComponentID()) + ": ["
                   + juce::String (b.getX()) + ", " + juce::String (b.getY()) + ", "
                   + juce::String (b.getWidth()) + ", " + juce::String (b.getHeight()) + "]");
    }

    // The comma goes between lines only, as JSON allows none after the last entry. Without
    // children the result is still a valid empty object.
    return "{\n" + lines.joinIntoString (",\n") + "\n}\n";
}

// What the mouse at this point would show: the panel under it, and the button under it in
// its hovered state (a button takes that state from the mouse, which a headless window lacks).
void placeMouse (TavlinAudioProcessorEditor& editor, juce::Point<int> position)
{
    editor.setPaintedMousePosition (position);
    editor.setVisible (true); // as in a host's window: only visible components are found under a point

    // The component found is the deepest one at the point and may lie inside a button, so the walk
    // climbs until it meets a button or the editor. A point outside the window finds nothing and
    // skips the loop.
    for (auto* c = editor.getComponentAt (position); c != nullptr && c != &editor; c = c->getParentComponent())
    {
        if (auto* button = dynamic_cast<juce::Button*> (c))
        {
            button->setState (juce::Button::buttonOver);
            return;
        }
    }
}

// Expects one of the four names the parser admits. The tab is used only with the browser, which
// must be open before it can be looked up by its component ID.
void openOverlay (TavlinAudioProcessorEditor& editor, const juce::String& overlay, const juce::String& browserTab)
{
    if (overlay == "browser")
    {
        editor.openPresetBrowser();

        if (browserTab.isNotEmpty())
            if (auto* browser = dynamic_cast<PresetBrowserOverlay*> (editor.findChildWithID ("overlay.PresetBrowserOverlay")))
                browser->selectCategory (browserTab);
    }
    else if (overlay == "save")
    {
        editor.openPresetSave();
    }
    else if (overlay == "options")
    {
        editor.openPresetOptions();
    }
    else
    {
        editor.toggleAbout();
    }
}

} // namespace

// Returns 0 once everything is written, or badInputStatus after printing the error.
int runSnapshot (ArgumentReader& args)
{
    SnapshotOptions o;
    juce::String error;

    // Captures the error by reference, so it prints the text as it stands when called, not when
    // defined.
    const auto fail = [&error]
    {
        std::cerr << "tavlin snapshot: " << error << std::endl;
        return badInputStatus;
    };

    // The order matters: the paths are meaningful only after parsing succeeds. The bounds file is
    // checked here too, so a bad path is found before any rendering.
    if (! parseSnapshotOptions (args, o, error) || ! canWriteTo (o.output, error)
        || (o.boundsFile != juce::File() && ! canWriteTo (o.boundsFile, error)))
        return fail();

    TavlinAudioProcessor processor (args.presetsFolder());

    // Done before the editor exists, so the window opens on the final sound.
    if (! o.sound.applyTo (processor, error))
        return fail();

    std::unique_ptr<TavlinAudioProcessorEditor> editor (
        dynamic_cast<TavlinAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    // Exactly the size asked for: a host may set any size, whatever the window's limits.
    editor->setSize (o.width, o.height);

    // Either option is enough to start playback: --play alone runs for 1 second, --after alone
    // runs without notes.
    if (! o.playedNotes.empty() || o.playSeconds)
        playBeforeSnapshot (processor, *editor, o.playedNotes, o.playSeconds.value_or (1.0));

    // Set after playback, so that the timer ticks run there cannot move it.
    if (o.glowPhase)
        editor->setGlowPhase (*o.glowPhase);

    // A tab without an overlay implies the browser: --browser-tab Bass alone opens the browser on
    // Bass.
    if (o.overlay.isNotEmpty() || o.browserTab.isNotEmpty())
        openOverlay (*editor, o.overlay.isEmpty() ? juce::String ("browser") : o.overlay, o.browserTab);

    // Comes after the overlay, so that a button on the open panel is the one found under the
    // point.
    if (o.mouse)
        placeMouse (*editor, *o.mouse);

    // Scale 1.0 gives one image pixel per window pixel, so a window of 1328x792 yields a picture
    // of that size.
    const auto picture = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    const auto json = boundsJson (*editor);
    // The processor remembers the editor it created and must be told before that editor is
    // deleted.
    processor.editorBeingDeleted (editor.get());
    editor.reset();

    // Encoded fully in memory first, so writeOutput receives the finished PNG.
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (picture, png);

    if (! writeOutput (o.output, png.getMemoryBlock(), error))
        return fail();

    const auto wrotePicture = "wrote " + o.output.getFullPathName() + " (" + juce::String (o.width) + "x"
                              + juce::String (o.height) + ")";

    // The picture stays: it is complete, and the output may be a device or a user's file.
    if (o.boundsFile != juce::File()
        && ! writeOutput (o.boundsFile, juce::MemoryBlock (json.toRawUTF8(), json.getNumBytesAsUTF8()), error))
    {
        // Names the picture as well, so the user learns that it exists although the command fails.
        error = wrotePicture + ", but " + error;
        return fail();
    }

    messagesFor (o.output) << wrotePicture << std::endl;
    return 0;
}

} // namespace tavlin::cli
