/*
 * Pins down how a preset record travels between an XML file, memory and the running processor. The
 * reading tests pass text through a temporary file and compare the record that results, while the
 * format test examines the written text itself. Reading replaces unusable numbers by defaults but
 * does not limit the range of usable ones. Limits take effect when the record is applied to the
 * processor, and captureSound turns the processor's settings back into a record.
 */
#include "StateTestHelpers.h"

#include "state/FactoryPresets.h"

using namespace tavlin;

namespace
{
bool readFromText (const test::TemporaryFolder& temp, const juce::String& xml, SoundPreset& result)
{
    const auto file = temp.file ("input.xml");
    file.replaceWithText (xml);
    return readPresetFile (file, result);
}

// Starts from a factory preset and overrides fields that are hard to carry: a name that needs XML
// escaping and non-ASCII encoding, an empty category, and numbers that survive in the record but
// change when applied. ValuesAreClampedWhenApplied depends on these exact values.
SoundPreset unusualPreset()
{
    auto p = makeFactoryPreset (9, 14);
    p.name = "Ünïcode & <markup> \"quoted\"";
    p.category = "";
    p.isFactory = false;
    p.cutoff = 12345.678f;
    p.delayTime = 1.9f;           // outside the setter clamp: kept in the record
    p.unisonVoices = 3;
    p.filterModel = 1;
    p.filterMode = 2;
    p.waveType = 7;
    return p;
}
} // namespace

TEST (PresetXml, PresetWithOnlyANameReadsAsDefaults)
{
    test::TemporaryFolder temp;
    SoundPreset p;
    ASSERT_TRUE (readFromText (temp, "<PRESET name=\"Lonely\"/>", p));

    SoundPreset expected;
    expected.name = "Lonely";
    EXPECT_TRUE (p == expected);
    // The comparison above would still pass if a default changed, since both records would move
    // together. These literals hold the defaults themselves in place.
    EXPECT_EQ (p.unisonVoices, 1);
    EXPECT_EQ (p.cutoff, 2000.0f);
    EXPECT_EQ (p.lfoRate, 5.0f);
    EXPECT_EQ (p.pulseWidth, 0.25f);
    EXPECT_EQ (p.noiseFilterCutoff, 8000.0f);
}

TEST (PresetXml, WhatIsNoPresetFileFailsAndKeepsTheRecord)
{
    test::TemporaryFolder temp;
    // The record starts with values far from the defaults, so a failed read that reset or partly
    // filled it would show up in the last comparison.
    auto p = unusualPreset();
    const auto before = p;

    EXPECT_FALSE (readFromText (temp, "<PRESETBANK><PRESET name=\"x\"/></PRESETBANK>", p));
    EXPECT_FALSE (readFromText (temp, "no markup at all", p));
    EXPECT_FALSE (readFromText (temp, "", p));
    EXPECT_FALSE (readPresetFile (juce::File(), p));
    EXPECT_FALSE (readPresetFile (temp.folder, p));
    EXPECT_FALSE (readPresetFile (temp.file ("missing.xml"), p));
    EXPECT_TRUE (p == before);
}

TEST (PresetXml, WriteThenReadGivesAnEqualRecord)
{
    test::TemporaryFolder temp;

    for (const auto& original : { unusualPreset(), makeInitPreset(), makeFactoryPreset (4, 3) })
    {
        // The rounds share one file name, so from the second round on the write has to replace an
        // existing document completely.
        const auto file = temp.file ("roundtrip.xml");
        ASSERT_TRUE (writePresetFile (original, file));
        // A fresh record per round keeps fields from the previous preset from hiding an attribute
        // that was not read.
        SoundPreset back;
        ASSERT_TRUE (readPresetFile (file, back));
        EXPECT_TRUE (back == original) << original.name;
    }
}

TEST (PresetXml, FileFormat)
{
    test::TemporaryFolder temp;
    const auto file = temp.file ("format.xml");
    auto p = makeInitPreset();
    p.gain = 0.7f;
    ASSERT_TRUE (writePresetFile (p, file));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PRESET name=\"Init\" category=\"Init\" isFactory=\"1\"")) << text;
    EXPECT_TRUE (text.contains ("\r\n"));
    // With every CRLF pair removed, a remaining LF would be a bare one, so this proves that the
    // line endings are not mixed.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));

    // Attributes in record order, one per field.
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    // The attributes name, category and isFactory take indices 0 to 2, so value field i sits at 3
    // + i. A total of 62 leaves 59 values, the last at index 61. A new field in the record changes
    // these numbers.
    ASSERT_EQ (xml->getNumAttributes(), 62);
    EXPECT_EQ (xml->getAttributeName (3), "waveType");
    EXPECT_EQ (xml->getAttributeName (61), "reverbMix");

    for (int i = 0; i < numPresetValueFields; ++i)
        EXPECT_EQ (xml->getAttributeName (3 + i), juce::String (infoFor (presetValueFields()[(size_t) i].setting).id));

    // Floats are widened to double on the way out and come back as the same float.
    EXPECT_EQ ((float) xml->getDoubleAttribute ("gain"), 0.7f);
}

TEST (PresetXml, NonFiniteNumbersTakeTheFieldDefault)
{
    test::TemporaryFolder temp;
    SoundPreset p;
    // The value 1e400 is beyond the range of a double, so it counts as non-finite although it is
    // written as digits. The valid decay and unisonVoices show that a bad attribute spoils only
    // its own field. The 6 also stays as read, though applying a preset limits that setting.
    ASSERT_TRUE (readFromText (temp, "<PRESET name=\"n\" cutoff=\"nan\" gain=\"inf\" pulseWidth=\"-inf\" "
                                     "delayTime=\"1e400\" decay=\"0.5\" unisonVoices=\"6\" reverbMix=\"garbage\"/>", p));
    EXPECT_EQ (p.cutoff, 2000.0f);
    EXPECT_EQ (p.gain, 0.7f);
    EXPECT_EQ (p.pulseWidth, 0.25f);
    EXPECT_EQ (p.delayTime, 0.35f);
    EXPECT_EQ (p.decay, 0.5f);
    EXPECT_EQ (p.unisonVoices, 6);
    EXPECT_EQ (p.reverbMix, 0.0f);
}

TEST (PresetXml, OverlongNumbersAndIntegersOutOfRangeTakeTheFieldDefault)
{
    test::TemporaryFolder temp;
    SoundPreset p;
    const auto digits = juce::String::repeatedString ("9", 400);
    // 400 nines overflow a double as well as an int, and -3000000000 lies below the int minimum of
    // -2147483648. Surrounding spaces and a plus sign are still accepted in a number, and "yes"
    // counts as true.
    ASSERT_TRUE (readFromText (temp, "<PRESET name=\"n\" cutoff=\"" + digits + "\" waveType=\"" + digits
                                         + "\" lfoTarget=\"-3000000000\" osc1Fine=\" +12.5 \" pwmEnabled=\"yes\"/>", p));
    EXPECT_EQ (p.cutoff, 2000.0f);
    EXPECT_EQ (p.waveType, 0);
    EXPECT_EQ (p.lfoTarget, 0);
    EXPECT_EQ (p.osc1Fine, 12.5f);
    EXPECT_TRUE (p.pwmEnabled);
}

//==============================================================================
TEST (PresetApply, ValuesAreClampedWhenApplied)
{
    test::ProcessorWithFolder setup;
    auto& processor = *setup.processor;
    setup.presets().applyPreset (unusualPreset());

    // The record holds waveType 7, three unison voices and a delay time of 1.9, which arrive as 4,
    // 4 and 1.5. Filter model 1 is kept, but filter mode 2 falls back to 0 with it. The
    // parameter's normalised value is checked as well, so both views of the setting must agree.
    EXPECT_EQ (processor.getSetting (Setting::waveType), 4.0f);
    EXPECT_EQ (processor.getSetting (Setting::unisonVoices), 4.0f);
    EXPECT_EQ (processor.getSetting (Setting::delayTime), 1.5f);
    EXPECT_EQ (processor.getSetting (Setting::filterModel), 1.0f);
    EXPECT_EQ (processor.getSetting (Setting::filterMode), 0.0f);
    EXPECT_EQ (processor.getParameters().getParameter ("filterMode")->getValue(), 0.0f);
    EXPECT_EQ (setup.presets().getCurrentPresetName(), unusualPreset().name);
    EXPECT_FALSE (setup.presets().isCurrentPresetFactory());
    EXPECT_EQ (setup.presets().getCurrentPresetIndex(), 0);
    test::expectSettingsInRange (processor);
}

TEST (PresetApply, LeavesSpectrumAndHarmonyAlone)
{
    test::ProcessorWithFolder setup;
    auto& processor = *setup.processor;
    // These five settings are given values first, so that a preset which touched them would be
    // noticed after it is applied.
    test::setSettings (processor, { { Setting::spectrumEnabled, 0 }, { Setting::harmonyEnabled, 1 },
                                    { Setting::harmonyKey, 5 }, { Setting::harmonyScale, 3 }, { Setting::harmonyNotes, 4 } });
    setup.presets().applyPreset (makeFactoryPreset (6, 2));

    EXPECT_EQ (processor.getSetting (Setting::spectrumEnabled), 0.0f);
    EXPECT_EQ (processor.getSetting (Setting::harmonyEnabled), 1.0f);
    EXPECT_EQ (processor.getSetting (Setting::harmonyKey), 5.0f);
    EXPECT_EQ (processor.getSetting (Setting::harmonyScale), 3.0f);
    EXPECT_EQ (processor.getSetting (Setting::harmonyNotes), 4.0f);
}

TEST (PresetApply, CaptureReadsBackWhatWasApplied)
{
    test::ProcessorWithFolder setup;
    // A value outside its clamp would break the equality below: a delay time of 1.9 would be
    // captured as 1.5.
    const auto preset = makeFactoryPreset (8, 5);   // FX: values inside every clamp
    setup.presets().applyPreset (preset);

    // The processor's settings carry no identity, so the capture comes back unnamed and not marked
    // as factory. The three fields are filled in by hand before the whole records are compared.
    auto captured = captureSound (*setup.processor);
    EXPECT_TRUE (captured.name.isEmpty() && captured.category.isEmpty() && ! captured.isFactory);
    captured.name = preset.name;
    captured.category = preset.category;
    captured.isFactory = true;
    EXPECT_TRUE (captured == preset);
}
