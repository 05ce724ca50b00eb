/*
 * Checks the harmony feature, which turns one played key into a chord built from a key and scale.
 * The first test calls the chord builder directly; the others send notes and pedal moves through a
 * processor and look at which voices are held, which chord notes are still counted and which chord
 * name is shown. The recurring concern is ownership: chords can share notes, so a note has to
 * sound until the last chord that needs it ends, and no longer.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace tavlin;

namespace
{
std::vector<int> chordFor (int note, int key, int scale, int notes)
{
    const auto chord = HarmonyGenerator::harmonyChord (note, { key, scale, notes });
    // Just the first chord.size entries belong to the chord; near the top of the MIDI range there
    // can be fewer than were asked for.
    return { chord.notes.begin(), chord.notes.begin() + chord.size };
}

std::vector<int> heldNotes (const TavlinAudioProcessor& p)
{
    std::vector<int> notes;

    // A voice ringing out after its release is active but no longer held, so it is left out here.
    // One kept by the sustain pedal still counts as held. Sorting is needed because voice slots do
    // not follow pitch order.
    for (const auto& v : p.getEngine().getVoices().voices)
        if (v.active && v.held)
            notes.push_back (v.note);

    std::sort (notes.begin(), notes.end());
    return notes;
}

std::unique_ptr<TavlinAudioProcessor> makeHarmony (int key, int scale, int notes)
{
    auto p = test::makePlainProcessor();
    test::applySettings (*p, { { Setting::harmonyEnabled, 1.0f }, { Setting::harmonyKey, (float) key },
                               { Setting::harmonyScale, (float) scale }, { Setting::harmonyNotes, (float) notes } });
    return p;
}
} // namespace

TEST (EngineHarmony, ChordsStackEveryOtherScaleNote)
{
    struct Case { int note, key, scale, notes; std::vector<int> expected; };

    // Each chord starts at the played note, or the next scale note above it, and then skips one
    // scale note each time. In B major note 0 is not in the scale, so it moves up to 1; skipping 3
    // gives 4, and skipping 6 gives 8. Notes above 127 are dropped and not folded down, so 120
    // with five notes asked for yields three.
    const Case cases[] = {
        { 60, 0, 0, 3, { 60, 64, 67 } },
        { 61, 0, 0, 3, { 62, 65, 69 } },           // moved up to the next scale note
        { 62, 2, 0, 4, { 62, 66, 69, 73 } },       // D major
        { 60, 0, 6, 5, { 60, 64, 69, 74, 79 } },   // pentatonic
        { 60, 0, 1, 3, { 60, 63, 67 } },           // minor
        { 60, 0, 3, 3, { 60, 63, 67 } },           // Phrygian
        { 60, 0, 4, 4, { 60, 64, 67, 71 } },       // Lydian
        { 0, 11, 0, 3, { 1, 4, 8 } },              // B major from the bottom of the range
        { 120, 0, 0, 5, { 120, 124, 127 } },       // cut short at the top
        { 126, 0, 0, 3, { 127 } },
        { 127, 0, 0, 3, { 127 } },
        { 60, 0, 9, 3, { 60, 64, 67 } },           // unknown scale counts as major
        { 60, 0, 0, 9, { 60, 64, 67, 71, 74 } },   // at most five notes
    };

    for (const auto& c : cases)
        EXPECT_EQ (chordFor (c.note, c.key, c.scale, c.notes), c.expected)
            << "note " << c.note << " key " << c.key << " scale " << c.scale << " notes " << c.notes;
}

TEST (EngineHarmony, PlayedKeySoundsItsChordAndNamesIt)
{
    // The expected names put note 60 in octave 4, which makes note 127 G9.
    struct Case { int key, scale, notes, played; std::vector<int> expected; const char* name; };

    const Case cases[] = {
        { 0, 0, 3, 60, { 60, 64, 67 }, "C4 E4 G4" },
        { 2, 0, 4, 62, { 62, 66, 69, 73 }, "D4 F#4 A4 C#5" },
        { 0, 6, 5, 60, { 60, 64, 69, 74, 79 }, "C4 E4 A4 D5 G5" },
        { 0, 0, 3, 127, { 127 }, "G9" },
    };

    for (const auto& c : cases)
    {
        auto p = makeHarmony (c.key, c.scale, c.notes);
        test::processBlock (*p, 512, test::noteOn (c.played));
        EXPECT_EQ (heldNotes (*p), c.expected) << c.name;
        EXPECT_EQ (p->getChordName(), c.name);

        test::processBlock (*p, 512, test::noteOff (c.played));
        // Held flags drop in the block that carries the note-off, so no release time has to be
        // rendered before this check.
        EXPECT_TRUE (heldNotes (*p).empty()) << c.name;
        EXPECT_EQ (p->getChordName(), "--");
    }
}

TEST (EngineHarmony, SharedChordNoteSoundsOnceAndStopsWithItsLastKey)
{
    auto p = makeHarmony (0, 0, 3);
    // The chord of 60 is 60, 64, 67 and that of 64 is 64, 67, 71. Together they need four voices,
    // not six.
    test::processBlock (*p, 512, test::combine ({ test::noteOn (60, 100, 0), test::noteOn (64, 100, 10) }));
    EXPECT_EQ (heldNotes (*p), (std::vector<int> { 60, 64, 67, 71 })) << "64 and 67 belong to both chords";

    test::processBlock (*p, 512, test::noteOff (60));
    EXPECT_EQ (heldNotes (*p), (std::vector<int> { 64, 67, 71 }));
    EXPECT_EQ (p->getChordName(), "E4 G4 B4") << "the last chord played keeps its name while a key is down";

    test::processBlock (*p, 512, test::noteOff (64));
    EXPECT_TRUE (heldNotes (*p).empty());
    EXPECT_EQ (p->getChordName(), "--");
}

// A key struck again while its chord sounds (a repeated note-on, or the same key on two
// channels) must not count its chord twice: one note-off ends it.
TEST (EngineHarmony, AKeyStruckAgainEndsWithOneNoteOff)
{
    auto p = makeHarmony (0, 0, 3);
    test::processBlock (*p, 512, test::combine ({ test::noteOn (60, 100, 0), test::noteOn (64, 100, 10),
                                                  test::noteOn (60, 90, 20) }));
    EXPECT_EQ (heldNotes (*p), (std::vector<int> { 60, 64, 67, 71 }));

    // If the second strike had counted the chord twice, this single note-off would leave 60 held.
    test::processBlock (*p, 512, test::noteOff (60));
    EXPECT_EQ (heldNotes (*p), (std::vector<int> { 64, 67, 71 })) << "64 and 67 still belong to the chord of 64";

    // Note 67 is struck twice at the same sample and released once, all in the block that also
    // ends the chord of 64. Its chord shares 67 and 71 with that one, so a count left over from
    // either would show as a held note.
    test::processBlock (*p, 512, test::combine ({ test::noteOff (64), test::noteOn (67, 100, 10), test::noteOn (67, 100, 10),
                                                  test::noteOff (67, 20) }));
    EXPECT_TRUE (heldNotes (*p).empty());
}

TEST (EngineHarmony, TurningHarmonyOffSilencesEverything)
{
    auto p = makeHarmony (0, 0, 3);
    test::processBlock (*p, 512, test::noteOn (60));
    // Without three sounding voices the zero expected below would prove nothing, so the test stops
    // here if the chord did not start.
    ASSERT_EQ (p->getFeeds().activeVoiceCount.load(), 3);

    p->setSetting (Setting::harmonyEnabled, 0.0f);
    test::processBlock (*p, 512);
    // This counts active voices and not just held ones, so the voices must have stopped completely
    // within the one block, with no release still ringing.
    EXPECT_EQ (p->getFeeds().activeVoiceCount.load(), 0);
    EXPECT_EQ (p->getChordName(), "--");
}

TEST (EngineHarmony, HeldChordsSurviveAPedalAndReleaseTogether)
{
    auto p = makeHarmony (0, 0, 3);
    // Controller 64 is the MIDI sustain pedal: 127 presses it and 0 lifts it. It goes down before
    // the key, so the note-off at sample 20 already falls under it.
    test::processBlock (*p, 512, test::combine ({ test::controller (64, 127, 0), test::noteOn (60, 100, 10),
                                                  test::noteOff (60, 20) }));
    EXPECT_EQ (heldNotes (*p), (std::vector<int> { 60, 64, 67 })) << "the pedal keeps the whole chord";

    test::processBlock (*p, 512, test::controller (64, 0));
    EXPECT_TRUE (heldNotes (*p).empty());
}

// Changing the key, scale or chord size with a key held releases the chords first, so
// the key's later note-off, which builds its chord from the new settings, leaves nothing
// sounding. Setting the value a setting already has changes nothing.
TEST (EngineHarmony, NewKeyScaleOrSizeReleasesTheHeldChords)
{
    struct Case { Setting setting; float value; bool releasesAtOnce; };

    // In the first row a note-off after the change to D major builds 61, 64, 67. That chord does
    // not contain 60, so 60 would stay on for good if the old chord had not been released at the
    // change. The last row sets the key to the 0 it already has, and the chord must go on
    // sounding.
    const Case cases[] = {
        { Setting::harmonyKey, 2.0f, true },     // D major: 60 now gives 61, 64, 67
        { Setting::harmonyScale, 1.0f, true },   // C minor: 60, 63, 67
        { Setting::harmonyNotes, 4.0f, true },
        { Setting::harmonyKey, 0.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (infoFor (c.setting).id) + " " + std::to_string (c.value));
        auto p = makeHarmony (0, 0, 3);
        test::processBlock (*p, 512, test::noteOn (60));
        ASSERT_EQ (heldNotes (*p), (std::vector<int> { 60, 64, 67 }));

        p->setSetting (c.setting, c.value);
        test::processBlock (*p, 512);
        EXPECT_EQ (heldNotes (*p).empty(), c.releasesAtOnce);

        test::processBlock (*p, 512, test::noteOff (60));
        // The voices get time to ring out, because the check below counts active voices, including
        // those in their release.
        test::render (*p, 24000);
        EXPECT_EQ (p->getFeeds().activeVoiceCount.load(), 0) << "nothing sounds after the release";
    }
}

namespace
{
std::vector<int> countedChordNotes (const TavlinAudioProcessor& p)
{
    std::vector<int> notes;
    // These are the notes the harmony generator still counts, which may differ from the voices
    // that sound. They are not sorted here, so comparing them with an ascending list relies on the
    // generator visiting them in rising pitch.
    p.getEngine().getHarmony().forEachSoundingNote ([&notes] (int note) { notes.push_back (note); });
    return notes;
}
} // namespace

// Phrases that used to leave notes sounding for good. Each ends with every key up and the
// pedal lifted: every voice must then end within the release time (plus the amplitude
// smoother's short tail) and no chord note may still be counted, whichever blocks the
// events fall in. Harmony is on from harmonyFrom (the samples before it play without).
TEST (EngineHarmony, EveryChordEndsOnceTheKeysAndThePedalAreUp)
{
    using test::pressAt, test::liftAt, test::pedalAt;
    // Message positions are absolute sample numbers from the start of the phrase, not offsets
    // within a block.
    struct Case
    {
        const char* name;
        int chordNotes;
        std::vector<test::TimedMessage> phrase;
        int harmonyFrom = 0;
    };

    // Pedal and keys overlap so that the chord ending at one event shares its time, and sometimes
    // its notes, with another. In the rows with harmonyFrom 200, key 61 starts as a plain note.
    // Once harmony is on, the same key stands for 62, 65, 69, so a release that looked at that
    // chord alone would leave 61 sounding.
    const Case cases[] = {
        { "pedal lifted while another key is held", 3,
          { pedalAt (0, true), pressAt (100, 60), pressAt (200, 62), liftAt (300, 62), pedalAt (400, false),
            liftAt (500, 60) } },
        { "pedal lifted while a key whose chord shares notes is held", 3,
          { pedalAt (0, true), pressAt (100, 60), pressAt (200, 64), liftAt (300, 64), pedalAt (400, false),
            liftAt (500, 60) } },
        { "five-note chords, pedal lifted while the sustained key's neighbour is held", 5,
          { pedalAt (0, true), pressAt (100, 60), pressAt (100, 62), liftAt (300, 60), pedalAt (400, false),
            liftAt (500, 62) } },
        { "the pedal pumped while a key is held", 3,
          { pressAt (0, 60), pedalAt (100, true), pressAt (200, 62), liftAt (300, 62), pedalAt (400, false),
            pedalAt (450, true), pressAt (500, 65), liftAt (550, 65), pedalAt (600, false), liftAt (700, 60) } },
        { "a key released under the pedal and struck again before the pedal lifts", 3,
          { pedalAt (0, true), pressAt (100, 60), liftAt (200, 60), pressAt (300, 60), pedalAt (400, false),
            liftAt (500, 60) } },
        { "struck again, released under the pedal again, pedal lifted while another key is held", 3,
          { pedalAt (0, true), pressAt (100, 60), liftAt (200, 60), pressAt (300, 60), pressAt (350, 64),
            liftAt (400, 60), pedalAt (450, false), liftAt (500, 64) } },
        { "the same key on two channels", 3,
          { pressAt (100, 60, 1), pressAt (200, 60, 2), liftAt (300, 60, 1), liftAt (400, 60, 2) } },
        { "the same key on two channels under the pedal, lifted while another key is held", 3,
          { pedalAt (0, true), pressAt (100, 60, 1), pressAt (150, 67), pressAt (200, 60, 2), liftAt (300, 60, 1),
            liftAt (350, 60, 2), pedalAt (400, false), liftAt (500, 67) } },
        { "harmony switched on while a key outside the scale is held", 3,
          { pressAt (100, 61), liftAt (300, 61) }, 200 },
        { "harmony switched on while a key outside the scale is held, the key struck again", 3,
          { pressAt (100, 61, 1), pressAt (300, 61, 2), liftAt (400, 61, 1), liftAt (500, 61, 2) }, 200 },
        { "harmony switched on while a key outside the scale is sustained", 3,
          { pedalAt (0, true), pressAt (100, 61), liftAt (150, 61), pedalAt (300, false) }, 200 },
    };

    constexpr double fs = 48000.0;
    constexpr float release = 0.2f;

    for (const auto& c : cases)
    {
        // Blocks of one sample put events at different positions into separate blocks, while
        // blocks of 512 let most of a phrase fall into one. The outcome must not depend on this.
        for (const auto blockSize : { 1, 64, 512 })
        {
            SCOPED_TRACE (std::string (c.name) + ", blocks of " + std::to_string (blockSize));
            auto p = test::makePlainProcessor (fs, blockSize);
            test::applySettings (*p, { { Setting::release, release },
                                       { Setting::harmonyNotes, (float) c.chordNotes } });

            // The ranges passed to perform leave out their end, so one is added to include the
            // last event: a phrase whose last event is at 500 ends at 501.
            const auto end = c.phrase.back().position + 1;
            // With harmonyFrom at 0 this range is empty and harmony is on from the first event.
            // Otherwise the phrase is split exactly there, so the switch falls between two blocks.
            test::perform (*p, c.phrase, 0, c.harmonyFrom, blockSize);
            p->setSetting (Setting::harmonyEnabled, 1.0f);
            test::perform (*p, c.phrase, c.harmonyFrom, end, blockSize);
            test::perform (*p, {}, end, end + test::releaseAndTailSamples (release, fs), blockSize);

            // Voices, chord counts and name are checked separately, because a note could still be
            // counted after its voice has ended, or the other way round.
            EXPECT_EQ (p->getEngine().getVoices().countActive(), 0);
            EXPECT_EQ (countedChordNotes (*p), std::vector<int>());
            EXPECT_EQ (p->getChordName().toStdString(), "--");
        }
    }
}

// Lifting the pedal ends the chords of the keys released under it; a key still held keeps
// its chord, including the notes it shares with a chord that ends.
TEST (EngineHarmony, PedalUpEndsTheSustainedChordsAndKeepsTheHeldOnes)
{
    auto p = makeHarmony (0, 0, 3);
    test::processBlock (*p, 512, test::combine ({ test::controller (64, 127, 0), test::noteOn (60, 100, 10),
                                                  test::noteOn (64, 100, 20), test::noteOff (64, 30) }));
    EXPECT_EQ (heldNotes (*p), (std::vector<int> { 60, 64, 67, 71 }));

    // Lifting the pedal ends the chord of 64, whose key is already up. Notes 64 and 67 are also in
    // the chord of 60, whose key is still down, so they must survive while 71 goes.
    test::processBlock (*p, 512, test::controller (64, 0));
    EXPECT_EQ (heldNotes (*p), (std::vector<int> { 60, 64, 67 })) << "71 belonged only to the sustained chord of 64";
    // The counts must match the held voices here. A count left too high would keep a note on after
    // the last key is up, and one too low would cut it off early.
    EXPECT_EQ (countedChordNotes (*p), (std::vector<int> { 60, 64, 67 }));

    test::processBlock (*p, 512, test::noteOff (60));
    EXPECT_TRUE (heldNotes (*p).empty());
    EXPECT_EQ (countedChordNotes (*p), std::vector<int>());
}
