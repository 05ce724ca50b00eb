/*
 * Feeds randomly damaged preset and bank files to the readers and checks what gets through. Each
 * round damages a valid document, writes it under a new name and tries to read it. A file may be
 * refused, but a record that is accepted must hold finite numbers and leave the processor's
 * settings in range once applied. One processor serves all rounds of a test, so presets are
 * applied on top of each other.
 */
#include "StateTestHelpers.h"

#include "state/FactoryPresets.h"
#include "state/PresetBankFile.h"

#include <cmath>
#include <random>

using namespace tavlin;

namespace
{
/** Produces damaged versions of a valid document: cut short, bytes overwritten, or
    attribute values replaced by extreme or malformed numbers. */
class Damage
{
public:
    // The generator advances with every call, so a fixed seed repeats the same damage only while
    // the order and number of draws stay the same.
    explicit Damage (uint32_t seed) : random (seed) {}

    juce::String apply (const juce::String& valid)
    {
        switch (random() % 4)
        {
            // The length plus one makes both ends possible: a document of 100 characters is cut to
            // between 0 and 100, so it may come out empty or whole.
            case 0:  return valid.substring (0, (int) (random() % (unsigned) (valid.length() + 1)));
            case 1:  return overwriteCharacters (valid);
            case 2:  return replaceValues (valid);
            // Combines all three kinds. A document of 1000 characters is overwritten, cut to
            // between 500 and 699, and then has values replaced.
            default: return replaceValues (overwriteCharacters (valid).substring (0, valid.length() / 2 + (int) (random() % 200u)));
        }
    }

private:
    juce::String overwriteCharacters (juce::String text)
    {
        static const char alphabet[] = "<>/=\"' .-+0123456789eEnaifPRESTBK\x01\xff";

        // Counting down to zero inclusive gives 1 to 12 overwrites, and the same place may be hit
        // twice. The check for empty text prevents a modulo by zero.
        for (int n = (int) (random() % 12u); n >= 0 && text.isNotEmpty(); --n)
        {
            const auto at = (int) (random() % (unsigned) text.length());
            // The subtracted one leaves out the terminating null. The cast to uint8_t turns the
            // last character into 255 where a signed char would give a negative number.
            text = text.replaceSection (at, 1, juce::String::charToString ((juce::juce_wchar) (uint8_t) alphabet[random() % (sizeof (alphabet) - 1)]));
        }

        return text;
    }

    juce::String replaceValues (juce::String text)
    {
        // Several entries sit just past a limit: 1e39 fits a double but not a float, 1e400 fits
        // neither, and 2147483648 and -2147483649 are one outside the 32-bit int range.
        static const char* const values[] = { "nan", "-nan", "inf", "-inf", "1e39", "-1e39", "1e400", "2147483648",
                                              "-2147483649", "99999999999", "-7", "abc", "", "0x10", "3.5", "  12  " };
        juce::String result;
        int from = 0;

        // Every attribute value is kept or, one time in three, replaced.
        for (int quote = text.indexOfChar ('"'); quote >= 0; quote = text.indexOfChar (from, '"'))
        {
            // Quotes are paired purely by position. In a="1" b="2" the first pair is at 2 and 4,
            // and the search resumes at 5. If a quote was overwritten earlier, the text between
            // two attributes can be taken for a value.
            const auto end = text.indexOfChar (quote + 1, '"');

            if (end < 0)
                break;

            result << text.substring (from, quote + 1)
                   << (random() % 3 == 0 ? juce::String (values[random() % std::size (values)]) : text.substring (quote + 1, end))
                   << "\"";
            from = end + 1;
        }

        return result + text.substring (from);
    }

    std::mt19937 random;
};

// A failed ASSERT leaves only this function. The caller finishes its round, and the HasFailure
// condition of its loop then stops the test.
void expectFiniteRecord (const SoundPreset& p)
{
    for (const auto& field : presetValueFields())
        ASSERT_TRUE (std::isfinite (presetValue (p, field))) << infoFor (field.setting).id;
}

// Writes a new file without forcing it to disk, to keep thousands of rounds quick.
void writeNew (const juce::File& file, const juce::String& text)
{
    // The stream appends to an existing file, so callers need a new name each time. The temporary
    // is destroyed at the end of the statement, which closes the file before it is read.
    juce::FileOutputStream (file).writeText (text, false, false, nullptr);
}

juce::String presetDocument (const SoundPreset& p)
{
    return presetToTree (p).toXmlString();
}
} // namespace

TEST (PresetRobustness, DamagedPresetFiles)
{
    test::ProcessorWithFolder setup;
    Damage damage (424242);
    int read = 0;

    for (int i = 0; i < 2500 && ! ::testing::Test::HasFailure(); ++i)
    {
        // The first argument runs through 2 to 9 and the second through 0 to 14. As 8 and 15 share
        // no factor, all 120 pairs occur before any repeats.
        const auto source = makeFactoryPreset (2 + i % 8, i % 15);
        const auto file = setup.temp.file ("damaged" + juce::String (i) + ".xml");
        writeNew (file, damage.apply (presetDocument (source)));

        SoundPreset preset;

        if (readPresetFile (file, preset))
        {
            ++read;
            expectFiniteRecord (preset);
            setup.presets().applyPreset (preset);
            test::expectSettingsInRange (*setup.processor);
        }
    }

    // The damage leaves many files readable, so applying is exercised too.
    EXPECT_GT (read, 500);
}

TEST (BankRobustness, DamagedBankFiles)
{
    test::ProcessorWithFolder setup;
    const auto validFile = setup.temp.file ("valid.bwpresetbank");
    Damage damage (1337);
    int read = 0;

    std::vector<SoundPreset> bank;

    for (int i = 0; i < 5; ++i)
        bank.push_back (makeFactoryPreset (9, i));

    // The real writer produces the starting text, so the damage is done to the format that
    // readBankFile expects.
    ASSERT_TRUE (writeBankFile (validFile, bank));
    const auto valid = validFile.loadFileAsString();

    for (int i = 0; i < 1500 && ! ::testing::Test::HasFailure(); ++i)
    {
        const auto file = setup.temp.file ("damaged" + juce::String (i) + ".bwpresetbank");
        writeNew (file, damage.apply (valid));
        std::vector<SoundPreset> presets;

        if (! readBankFile (file, presets))
        {
            // A refused bank must not hand over the presets that were read before the fault was
            // met.
            EXPECT_TRUE (presets.empty());
            continue;
        }

        ++read;
        EXPECT_LE (presets.size(), bank.size());

        for (const auto& preset : presets)
        {
            // Presets from a bank are never marked as factory, even though these were made by
            // makeFactoryPreset.
            EXPECT_FALSE (preset.isFactory);
            expectFiniteRecord (preset);
            setup.presets().applyPreset (preset);
            test::expectSettingsInRange (*setup.processor);
        }
    }

    // Guards against a test that passes because nearly every file was refused: over 300 of the
    // 1500 must be readable.
    EXPECT_GT (read, 300);
}
