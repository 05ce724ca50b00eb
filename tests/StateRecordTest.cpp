/*
 * Checks how a processor's state is saved and restored. The state is a 224-byte record of settings
 * at fixed offsets, followed by a part that names the current preset. Most tests save from one
 * processor and restore into another that has its own presets folder, then compare settings, host
 * parameters and the preset. Others alter or shorten the saved bytes first: values out of range
 * are clamped field by field, while bytes that cannot be a state are refused and change nothing.
 */
#include "StateTestHelpers.h"

#include "state/ParameterLayout.h"
#include "state/PluginState.h"

#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace tavlin;

namespace
{
// Little-endian access at fixed offsets of the record, independent of the stream code.
int32_t intAt (const juce::MemoryBlock& b, size_t offset)
{
    // The bytes are put together one by one, so the result depends neither on the machine's byte
    // order nor on alignment; some fields start at odd offsets such as 29. The caller has to keep
    // all four bytes inside the block, as nothing here checks it.
    const auto* p = static_cast<const uint8_t*> (b.getData()) + offset;
    return (int32_t) ((uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24));
}

float floatAt (const juce::MemoryBlock& b, size_t offset)
{
    const auto bits = (uint32_t) intAt (b, offset);
    float f;
    // Copies the bit pattern, so NaN and infinities pass through unchanged and no value is
    // converted.
    std::memcpy (&f, &bits, 4);
    return f;
}

uint8_t byteAt (const juce::MemoryBlock& b, size_t offset)
{
    return static_cast<const uint8_t*> (b.getData())[offset];
}

void putInt (juce::MemoryBlock& b, size_t offset, int32_t value)
{
    auto* p = static_cast<uint8_t*> (b.getData()) + offset;

    // The lowest byte goes first: 5000 is 0x1388 and is stored as 88 13 00 00. The unsigned cast
    // makes the shifts well defined for negative values too.
    for (int i = 0; i < 4; ++i)
        p[i] = (uint8_t) ((uint32_t) value >> (8 * i));
}

void putFloat (juce::MemoryBlock& b, size_t offset, float value)
{
    int32_t bits;
    std::memcpy (&bits, &value, 4);
    putInt (b, offset, bits);
}

juce::MemoryBlock stateOf (TavlinAudioProcessor& p)
{
    // The block starts with 16 bytes of other content, so saving has to replace what it is given.
    // If it appended instead, each field would sit 16 bytes too far on.
    juce::MemoryBlock block ("previous content", 16);
    p.getStateInformation (block);
    return block;
}

// numBytes may be less than the block's size, which lets a test restore just the start of a state.
void restore (TavlinAudioProcessor& p, const juce::MemoryBlock& block, size_t numBytes)
{
    p.setStateInformation (block.getData(), (int) numBytes);
}

// Collects the working values in settingAt order, so two processors, or one before and after a
// call, can be compared with a single ==.
std::array<float, numSettings> settingsOf (const TavlinAudioProcessor& p)
{
    std::array<float, numSettings> values {};

    for (int i = 0; i < numSettings; ++i)
        values[(size_t) i] = p.getSetting (settingAt (i));

    return values;
}

class StateRecord : public ::testing::Test
{
protected:
    // The references below are bound to these two processors, so the holders have to be declared
    // first. Each has its own temporary folder, so a preset saved by one is not on disk for the
    // other.
    test::ProcessorWithFolder source, target;
    TavlinAudioProcessor& a = *source.processor;
    TavlinAudioProcessor& b = *target.processor;
};
} // namespace

TEST_F (StateRecord, WritesEveryFieldAtItsOffsetLittleEndian)
{
    // The setters run in the order listed, so mono is on before harmony is enabled and switches it
    // off again.
    test::setSettings (a, { { Setting::waveType, 3 }, { Setting::osc2WaveType, 2 }, { Setting::gain, 1.25f },
                              { Setting::softClipEnabled, 1 }, { Setting::cutoff, 4321 }, { Setting::filterMode, 2 },
                              { Setting::oscMix, 0.75f }, { Setting::unisonVoices, 6 },
                              { Setting::unisonPhaseWidth, 0.5f }, { Setting::unisonRandomPhaseEnabled, 1 },
                              { Setting::monoMode, 1 }, { Setting::monoRetriggerMode, 1 },
                              { Setting::lfoTarget, 13 }, { Setting::pulseWidth, 0.3f }, { Setting::pwmEnabled, 1 },
                              { Setting::harmonyEnabled, 1 }, { Setting::harmonyNotes, 5 },
                              { Setting::driftEnabled, 1 }, { Setting::chorusEnabled, 1 },
                              { Setting::delayTime, 1.25f }, { Setting::reverbMix, 0.625f },
                              { Setting::spectrumEnabled, 0 } });
    a.getPresets().setCurrentPresetIndex (77);

    const auto block = stateOf (a);
    // Asserted first because the reads below use fixed offsets up to 223 without a bounds check.
    ASSERT_GT (block.getSize(), 224u);   // the preset part follows the record

    EXPECT_EQ (intAt (block, 0), 3);
    EXPECT_EQ (intAt (block, 4), 2);
    EXPECT_EQ (floatAt (block, 8), 1.25f);
    EXPECT_EQ (byteAt (block, 12), 1);
    // The floats can be compared exactly: the record holds the same 32 bits the setter was given.
    EXPECT_EQ (floatAt (block, 29), 4321.0f);
    EXPECT_EQ (intAt (block, 50), 2);
    EXPECT_EQ (floatAt (block, 62), 0.75f);
    EXPECT_EQ (intAt (block, 86), 6);
    EXPECT_EQ (floatAt (block, 94), 0.5f);
    EXPECT_EQ (byteAt (block, 98), 1);
    // Harmony switches mono off.
    EXPECT_EQ (byteAt (block, 123), 0);
    // Only the mono switch is cleared; the retrigger flag next to it keeps its 1.
    EXPECT_EQ (byteAt (block, 124), 1);
    EXPECT_EQ (intAt (block, 125), 77);
    EXPECT_EQ (intAt (block, 137), 13);
    EXPECT_EQ (floatAt (block, 161), 0.3f);
    EXPECT_EQ (byteAt (block, 165), 1);
    EXPECT_EQ (byteAt (block, 166), 1);
    EXPECT_EQ (intAt (block, 175), 5);
    EXPECT_EQ (byteAt (block, 179), 1);
    EXPECT_EQ (byteAt (block, 184), 1);
    EXPECT_EQ (floatAt (block, 198), 1.25f);
    EXPECT_EQ (floatAt (block, 219), 0.625f);
    // The last byte of the record.
    EXPECT_EQ (byteAt (block, 223), 0);
}

TEST_F (StateRecord, RoundTripBetweenTwoProcessors)
{
    // A fresh instance first, then one with every kind of value changed.
    for (bool changed : { false, true })
    {
        // On the second pass b still holds the first restored state, so each changed value has to
        // replace one that was set before.
        if (changed)
        {
            test::setSettings (a, { { Setting::waveType, 4 }, { Setting::cutoff, 777 }, { Setting::filterModel, 1 },
                                      { Setting::unisonVoices, 8 }, { Setting::lfo2Target, 9 },
                                      { Setting::harmonyKey, 7 }, { Setting::harmonyScale, 6 },
                                      { Setting::chorusRate, 4.5f }, { Setting::delayEnabled, 1 },
                                      { Setting::driftAmount, 0.25f }, { Setting::spectrumEnabled, 0 } });
            a.getPresets().setCurrentPresetIndex (42);
        }

        const auto block = stateOf (a);
        restore (b, block, block.getSize());

        EXPECT_EQ (settingsOf (a), settingsOf (b));
        EXPECT_EQ (b.getPresets().getCurrentPresetIndex(), a.getPresets().getCurrentPresetIndex());
        EXPECT_EQ (b.getPresets().getStatePreset(), a.getPresets().getStatePreset());

        // The host parameters are the first numHostParameters settings. They are compared
        // separately because a restore that changed only the working values would leave the host
        // showing the old ones.
        for (int i = 0; i < numHostParameters; ++i)
        {
            const auto* id = infoFor (settingAt (i)).id;
            EXPECT_EQ (a.getParameters().getParameter (id)->getValue(), b.getParameters().getParameter (id)->getValue()) << id;
        }
    }
}

TEST_F (StateRecord, HoldsAKnobTurnedWhileNoAudioBlockRan)
{
    // A host that is not processing (no audio device, a suspended track) still saves what
    // the user just turned: the record takes the host parameters' current values.
    auto* cutoff = a.getParameters().getParameter ("cutoff");
    auto* chorus = a.getParameters().getParameter ("chorusEnabled");
    // Sets the parameter the way a host does, and no block is processed afterwards to carry it
    // into the working value. A record made from the working values alone would miss it.
    cutoff->setValueNotifyingHost (cutoff->convertTo0to1 (321.0f));
    chorus->setValueNotifyingHost (1.0f);

    const auto block = stateOf (a);
    restore (b, block, block.getSize());
    // The cutoff went through the 0 to 1 scale and back, so it is compared with a tolerance; a
    // switch comes back as exactly 1.
    EXPECT_NEAR (b.getSetting (Setting::cutoff), 321.0f, 0.5f);
    EXPECT_EQ (b.getSetting (Setting::chorusEnabled), 1.0f);
}

TEST_F (StateRecord, StoredValuesOutsideTheirRangesAreClamped)
{
    // stored is a float for both kinds of field; isFloat tells whether its bits are written as
    // they are or as a 32-bit integer.
    struct Case { size_t offset; bool isFloat; float stored; Setting setting; float expected; };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // Finite values go to the nearer limit, so a cutoff of 1e9 becomes 20000. Infinities take the
    // default like NaN does: a resonance of minus infinity gives 0.7, not the minimum. Five unison
    // voices lie inside the range but are not an allowed count (1, 2, 4, 6 or 8) and become 6.
    const Case cases[] = {
        { 0,   false, 9,     Setting::waveType,      4 },
        { 4,   false, -3,    Setting::osc2WaveType,  0 },
        { 8,   true,  nan,   Setting::gain,          0.7f },    // non-finite: the default
        { 29,  true,  1.0e9f, Setting::cutoff,       20000 },
        { 33,  true,  -inf,  Setting::resonance,     0.7f },
        { 62,  true,  inf,   Setting::oscMix,        0.5f },
        { 66,  true,  -99,   Setting::osc1Coarse,    -24 },
        { 86,  false, 5,     Setting::unisonVoices,  6 },
        { 137, false, 99,    Setting::lfoTarget,     15 },
        { 141, false, -4,    Setting::lfoWaveform,   0 },
        { 167, false, 40,    Setting::harmonyKey,    11 },
        { 175, false, 9,     Setting::harmonyNotes,  5 },
        { 185, true,  0,     Setting::chorusRate,    0.01f },
        { 198, true,  2.0f,  Setting::delayTime,     1.5f },
        { 202, true,  nan,   Setting::delayFeedback, 0.4f },
    };

    // Starts from a valid state and overwrites single fields, so the state as a whole is accepted
    // and the clamping of each field is what gets tested.
    auto block = stateOf (a);

    for (const auto& c : cases)
        c.isFloat ? putFloat (block, c.offset, c.stored) : putInt (block, c.offset, (int32_t) c.stored);

    // The preset index is the exception: it comes back as stored, with no limit applied.
    putInt (block, 125, 5000);
    restore (b, block, block.getSize());

    for (const auto& c : cases)
        EXPECT_EQ (b.getSetting (c.setting), c.expected) << infoFor (c.setting).id;

    EXPECT_EQ (b.getPresets().getCurrentPresetIndex(), 5000);
    test::expectSettingsInRange (b);
}

TEST_F (StateRecord, HostSeesOneProgramNamedAfterTheCurrentPreset)
{
    EXPECT_EQ (a.getNumPrograms(), 1);
    EXPECT_EQ (a.getCurrentProgram(), 0);
    EXPECT_EQ (a.getProgramName (0), "Init");
    // Neither selecting another program nor renaming one has an effect; the name follows the
    // preset library alone.
    a.setCurrentProgram (3);
    a.changeProgramName (0, "renamed");
    EXPECT_EQ (a.getCurrentProgram(), 0);
    EXPECT_EQ (a.getProgramName (0), "Init");

    ASSERT_TRUE (a.getPresets().selectFactoryPreset (1));
    EXPECT_EQ (a.getProgramName (0), a.getPresets().getCurrentPresetName());
    EXPECT_NE (a.getProgramName (0), "Init");
}

//==============================================================================
// Random and truncated records: the reader reads nothing past the given length (the
// outcome does not depend on what follows it in memory) and every value lands clamped.
TEST (StateRobustness, RandomAndTruncatedRecords)
{
    test::ProcessorWithFolder writer, reader;
    test::setSettings (*writer.processor, { { Setting::harmonyEnabled, 1 }, { Setting::chorusEnabled, 1 },
                                              { Setting::unisonVoices, 4 }, { Setting::spectrumEnabled, 0 } });
    const auto valid = stateOf (*writer.processor);

    // The fixed seed gives the same bytes on every run, so a failing iteration can be repeated.
    std::mt19937 random (20240611);
    auto& p = *reader.processor;

    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        // The first 261 iterations go through every length from 0 to 260 once, including the empty
        // state and both sides of the 224-byte record. From iteration 300 on, lengths are random
        // in the same range.
        const auto length = (size_t) (iteration < 300 ? (unsigned) iteration % 261u : random() % 261u);
        // The 16 extra bytes lie beyond the length passed on. They belong to the block, so a read
        // that went too far would find known values there.
        juce::MemoryBlock data (length + 16);

        // A third are truncated valid records, a third valid records with some bytes
        // changed, a third random bytes.
        const auto kind = iteration % 3;
        data.fillWith (0x7f);

        // Where length goes beyond the valid state, the remaining bytes are random for all three
        // kinds.
        for (size_t i = 0; i < length; ++i)
            data[i] = i < valid.getSize() && kind != 2 ? valid[i] : (char) random();

        // Changes up to eight bytes, as the same place can be picked twice. The check on length
        // keeps the remainder from dividing by 0.
        if (kind == 1)
            for (int n = 0; n < 8 && length > 0; ++n)
                data[(size_t) random() % length] = (char) random();

        p.setStateInformation (data.getData(), (int) length);
        const auto first = settingsOf (p);
        const auto firstIndex = p.getPresets().getCurrentPresetIndex();

        // Only the bytes after the given length change, from 0x7f to 0x80, and the same state is
        // restored again. If any of them took part in the result, the two outcomes could differ.
        for (size_t i = length; i < data.getSize(); ++i)
            data[i] = (char) 0x80;

        p.setStateInformation (data.getData(), (int) length);
        ASSERT_EQ (first, settingsOf (p)) << "length " << length;
        ASSERT_EQ (firstIndex, p.getPresets().getCurrentPresetIndex());
        test::expectSettingsInRange (p);

        // A failed check inside expectSettingsInRange leaves only that function, so the loop has
        // to look for failures itself; otherwise one bad record could be reported over and over.
        if (::testing::Test::HasFailure())
            break;
    }
}

//==============================================================================
// The state names the preset the sound came from. The restoring instance starts with a
// user preset of its own current ("Mine"); the restore replaces it in every case, so
// neither Save nor Delete act on "Mine" afterwards.
TEST (StatePreset, RoundTripNamesThePresetTheSoundCameFrom)
{
    struct Case
    {
        const char* what;
        std::function<void (TavlinAudioProcessor&)> prepare;   // on the saving instance
        // 224 cuts the state right after the record, which leaves the sound but no preset name.
        size_t bytes;                                           // of the saved state; 0 for all
        StatePreset expected;
        bool deletable, favourite;
    };

    // The ASSERT leaves only this lambda, not the test, so a failure here is recorded and the case
    // still runs on.
    const auto loadSolarLead = [] (TavlinAudioProcessor& p)
    { ASSERT_TRUE (p.getPresets().selectFactoryPreset (test::factoryIndexOf (p.getPresets(), "Solar Lead"))); };

    // The last value of expected is false only where the restored sound counts as an unchanged
    // preset that this machine has. It turns true when a knob was moved, by setter or by host,
    // when the preset is missing here, and when no name was stored.
    const Case cases[] = {
        { "a factory preset", loadSolarLead, 0, { "Solar Lead", "Lead", true, false }, false, true },
        { "a factory preset, a knob turned after it",
          [&] (TavlinAudioProcessor& p) { loadSolarLead (p); p.setSetting (Setting::cutoff, 700.0f); },
          0, { "Solar Lead", "Lead", true, true }, false, true },
        { "a factory preset, moved by the host while no block ran",
          [&] (TavlinAudioProcessor& p)
          { loadSolarLead (p); p.getParameters().getParameter ("resonance")->setValueNotifyingHost (0.9f); },
          0, { "Solar Lead", "Lead", true, true }, false, true },
        { "a user preset both machines have",
          [] (TavlinAudioProcessor& p)
          {
              p.setSetting (Setting::cutoff, 900.0f);
              ASSERT_EQ (p.getPresets().saveCurrentSound ("Warm Keys", "Keys", false), PresetLibrary::SaveResult::saved);
          },
          0, { "Warm Keys", "Keys", false, false }, true, true },
        { "a user preset this machine lacks",
          [] (TavlinAudioProcessor& p)
          { ASSERT_EQ (p.getPresets().saveCurrentSound ("Far Away", "Bass", false), PresetLibrary::SaveResult::saved); },
          0, { "Far Away", "Bass", false, true }, false, false },
        { "the 224-byte record alone", loadSolarLead, 224, { "", "", true, true }, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // New processors and folders for each case, as the cases save and delete presets and would
        // otherwise affect each other.
        test::ProcessorWithFolder source, target;
        auto& a = *source.processor;
        auto& b = *target.processor;
        auto& library = target.presets();

        // The restoring machine: its own "Mine" is current; it has a "Warm Keys" too.
        b.setSetting (Setting::cutoff, 333.0f);
        // This "Warm Keys" has a cutoff of 333 while the saving machine stores 900 under the same
        // name. The restore has to bring 900: the name picks the current preset, but the sound
        // comes from the state.
        ASSERT_EQ (library.saveCurrentSound ("Warm Keys", "Keys", false), PresetLibrary::SaveResult::saved);
        b.setSetting (Setting::cutoff, 444.0f);
        ASSERT_EQ (library.saveCurrentSound ("Mine", "User", false), PresetLibrary::SaveResult::saved);
        // Only the restoring machine marks favourites, so the favourite column shows that the
        // restored preset is looked up in this library's own list.
        library.getFavourites().setFavourite ("Solar Lead", true, true);
        library.getFavourites().setFavourite ("Warm Keys", false, true);

        c.prepare (a);
        const auto block = stateOf (a);
        restore (b, block, c.bytes > 0 ? c.bytes : block.getSize());

        // Holds for the bare record too, since the settings are complete without the preset part.
        EXPECT_EQ (settingsOf (b), settingsOf (a));
        EXPECT_EQ (library.getCurrentPresetIndex(), a.getPresets().getCurrentPresetIndex());
        EXPECT_EQ (library.getStatePreset(), c.expected) << library.getCurrentPresetName();
        EXPECT_EQ (library.canDeleteCurrentPreset(), c.deletable);
        EXPECT_EQ (library.isCurrentPresetFavourite(), c.favourite);

        // Delete acts on the restored preset only: "Mine" is never removed.
        EXPECT_EQ (library.deleteCurrentUserPreset(), c.deletable);
        EXPECT_TRUE (library.userPresetExists ("Mine"));
        // "Warm Keys" goes only in the case that restored it as the current preset; in the others
        // the delete returns false and the preset stays.
        EXPECT_EQ (library.userPresetExists ("Warm Keys"), ! c.deletable);
    }
}

//==============================================================================
// Bytes that cannot be a state are refused whole: the sound, the host parameters and the
// current preset stay as they were, and the reason is told.
TEST (StatePreset, DamagedOrForeignStatesAreRefused)
{
    test::ProcessorWithFolder source;
    ASSERT_TRUE (source.presets().selectFactoryPreset (test::factoryIndexOf (source.presets(), "Solar Lead")));
    const auto valid = stateOf (*source.processor);
    // Fixes the layout the cases below rely on. The tag starts at 224, the version is at 228, the
    // flags at 229, the name's length at 230, the name at 232, the category's length at 242 and
    // the category at 244, 248 bytes in all.
    ASSERT_EQ (valid.getSize(), 224u + 4 + 1 + 1 + 2 + 10 + 2 + 4);   // tag, version, flags, "Solar Lead", "Lead"

    // Works on a copy, so each case differs from the valid state only in the bytes named and has
    // one reason to be refused.
    const auto changed = [&valid] (size_t offset, std::initializer_list<uint8_t> bytes)
    {
        auto block = valid;

        for (auto b : bytes)
            block[offset++] = (char) b;

        return block;
    };

    const auto prefix = [&valid] (size_t length) { return juce::MemoryBlock (valid.getData(), length); };

    juce::MemoryBlock random (1000);
    std::mt19937 generator (7);

    for (size_t i = 0; i < random.getSize(); ++i)
        random[i] = (char) generator();

    auto trailing = valid;
    // The size is given explicitly because the added byte is a zero, which would otherwise just
    // end the string.
    trailing.append ("\0", 1);

    // At 231 bytes this text is longer than the bare record, so its length alone is no reason to
    // refuse it.
    const juce::String bankText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PRESETBANK>\r\n  <PRESET name=\"Solar Lead\" "
                                 "category=\"Lead\" isFactory=\"0\" waveType=\"3\" cutoff=\"2000.0\" resonance=\"0.7\"/>\r\n"
                                 "  <PRESET name=\"Deep\" category=\"Bass\" cutoff=\"300.0\"/>\r\n</PRESETBANK>\r\n");
    const juce::MemoryBlock bank (bankText.toRawUTF8(), bankText.getNumBytesAsUTF8());

    // Each changed byte aims at one check. The length ff 00 reads as 255 with only 16 bytes left
    // after it. In c3 28 the first byte announces a two-byte character that the second cannot
    // complete. Offset 235 is the fourth letter of the name. The bare 224 bytes are missing here
    // because they are a valid state.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "no bytes", {} },
        { "one byte", prefix (1) },
        { "the record less its last byte", prefix (223) },
        { "the preset part cut short", prefix (valid.getSize() - 1) },
        { "a byte after the preset part", trailing },
        { "another tag", changed (224, { 'X' }) },
        { "another version", changed (228, { 2 }) },
        { "an unknown flag", changed (229, { 0x05 }) },
        { "a name longer than what follows", changed (230, { 0xff, 0x00 }) },
        { "a name that is not UTF-8", changed (232, { 0xc3, 0x28 }) },
        { "a name holding a zero byte", changed (235, { 0 }) },
        { "random bytes", random },
        { "a preset bank file", bank },
    };

    test::ProcessorWithFolder target;
    auto& b = *target.processor;
    b.setSetting (Setting::cutoff, 321.0f);
    ASSERT_EQ (target.presets().saveCurrentSound ("Mine", "User", false), PresetLibrary::SaveResult::saved);
    // Moves the sound away from the saved "Mine", so the comparison below also notices a refused
    // state that resets the current preset to unchanged.
    b.setSetting (Setting::resonance, 0.5f);
    const auto settings = settingsOf (b);
    const auto parameter = b.getParameters().getParameter ("cutoff")->getValue();
    const auto current = target.presets().getStatePreset();

    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        // restoreState returns the reason as text, and an empty string when the state was taken.
        EXPECT_TRUE (b.restoreState (bytes.getData(), bytes.getSize()).isNotEmpty());
        // The same bytes again through the call a host makes, which returns nothing; the result
        // can be seen only in what stayed the same.
        b.setStateInformation (bytes.getData(), (int) bytes.getSize());

        EXPECT_EQ (settingsOf (b), settings);
        EXPECT_EQ (b.getParameters().getParameter ("cutoff")->getValue(), parameter);
        EXPECT_EQ (target.presets().getStatePreset(), current);
        // A current user preset has the index -1, so any other value would mean that the refused
        // state had moved the selection.
        EXPECT_EQ (target.presets().getCurrentPresetIndex(), -1);
    }

    // A host may have no data at all to hand over; a null pointer with size 0 has to leave the
    // sound alone too.
    b.setStateInformation (nullptr, 0);
    EXPECT_EQ (settingsOf (b), settings);

    // The same state whole is taken.
    EXPECT_EQ (b.restoreState (valid.getData(), valid.getSize()), "");
    // Shows that the refusals came from the altered bytes and not from this processor, which still
    // takes the valid state after all of them.
    EXPECT_EQ (target.presets().getCurrentPresetName(), "Solar Lead");
}
