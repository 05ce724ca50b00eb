#!/usr/bin/env bash
# Renders the demo phrase: a few notes, two chords and a release tail, with a filter
# sweep from the filter envelope and a slow LFO, chorus, delay and reverb.
# Usage: render-demo.sh TAVLIN OUT.wav
set -euo pipefail
tavlin="$1"
out="$2"

"$tavlin" render \
    --set waveType=3 --set osc2WaveType=4 --set osc2Coarse=12 --set oscMix=0.35 \
    --set unisonVoices=4 --set unisonSpread=12 --set gain=0.8 \
    --set attack=0.01 --set decay=0.6 --set sustain=0.6 --set release=0.8 \
    --set cutoff=450 --set resonance=0.9 --set filterEnvAmount=0.7 --set filterKeyTrack=0.5 --set filterSlope=1 \
    --set lfo2Target=4 --set lfo2Rate=0.3 --set lfo2Depth=0.5 \
    --set lfoTarget=2 --set pwmEnabled=1 --set lfoRate=0.8 --set lfoDepth=0.4 \
    --set chorusEnabled=1 --set chorusMix=0.35 \
    --set delayEnabled=1 --set delayTime=0.375 --set delayFeedback=0.35 --set delayMix=0.25 \
    --set reverbEnabled=1 --set reverbSize=0.6 --set reverbMix=0.25 \
    --note 48:100:0.0:0.4 --note 55:90:0.5:0.4 --note 60:100:1.0:0.4 --note 63:95:1.5:0.4 \
    --note 48:90:2.0:1.5 --note 60:90:2.0:1.5 --note 63:90:2.0:1.5 --note 67:90:2.0:1.5 \
    --note 44:90:3.5:2.0 --note 60:90:3.5:2.0 --note 63:90:3.5:2.0 --note 68:90:3.5:2.0 \
    -o "$out"
