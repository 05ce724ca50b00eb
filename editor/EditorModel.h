#pragma once

#include "components/DisplayInputs.h"
#include "state/PresetLibrary.h"
#include "state/SoundSettingsAccess.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavlin
{

/** What the window works on: the sound settings, the host parameters its controls are
    attached to, the presets, and what the audio thread publishes for the displays. The
    processor provides it; the window knows nothing else of the processor. */
class EditorModel : public SoundSettingsAccess
{
public:
    virtual juce::AudioProcessor& getAudioProcessor() noexcept = 0;
    virtual juce::AudioProcessorValueTreeState& getParameters() noexcept = 0;
    virtual PresetLibrary& getPresets() noexcept = 0;

    virtual const DisplayFeeds& getFeeds() const noexcept = 0;
    virtual const ChordNameFeed& getChordNameFeed() const noexcept = 0;

    /** Takes up to SpectrumFifo::maxRead of the output samples waiting for the spectrum
        display, oldest first, while the analyser is switched on; returns how many. */
    virtual int readSpectrumSamples (float* destination) noexcept = 0;
};

} // namespace tavlin
