#!/usr/bin/env bash
# Renders the demo phrase: a few notes, two chords and a release tail.
# Usage: render-demo.sh TAVLIN OUT.wav
set -euo pipefail
tavlin="$1"
out="$2"

"$tavlin" render \
    --set waveType=3 --set osc2WaveType=4 --set osc2Coarse=12 --set oscMix=0.35 \
    --set unisonVoices=4 --set unisonSpread=12 \
    --set attack=0.01 --set decay=0.4 --set sustain=0.6 --set release=0.8 \
    --set lfoTarget=2 --set pwmEnabled=1 --set lfoRate=0.8 --set lfoDepth=0.4 \
    --note 48:100:0.0:0.4 --note 55:90:0.5:0.4 --note 60:100:1.0:0.4 --note 63:95:1.5:0.4 \
    --note 48:90:2.0:1.5 --note 60:90:2.0:1.5 --note 63:90:2.0:1.5 --note 67:90:2.0:1.5 \
    --note 44:90:3.5:2.0 --note 60:90:3.5:2.0 --note 63:90:3.5:2.0 --note 68:90:3.5:2.0 \
    -o "$out"
