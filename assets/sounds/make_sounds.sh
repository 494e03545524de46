#!/bin/sh
# Synthesises the five card sounds with sox: 22050 Hz, mono, 16 bit, each well under a second.
# The WAV files are committed; run this again only to change a sound.
set -e
cd "$(dirname "$0")"
fmt="-r 22050 -c 1 -b 16"
# A riffle: pink noise fluttering as the two halves fall into each other.
sox -n $fmt shuffl.wav synth 0.75 pinknoise band 3200 2600 tremolo 34 95 fade q 0.03 0.75 0.3 gain -n -5
# One card sliding off the talon: a short rising hiss.
sox -n $fmt cardthrow.wav synth 0.16 whitenoise gain -6 highpass 1500 band 2600 1800 fade q 0.01 0.16 0.12 gain -n -6
# The trick gathered: three quick slides.
sox -n $fmt cardspick.wav synth 0.36 pinknoise band 2200 1600 tremolo 9 100 fade q 0.02 0.36 0.1 gain -n -6
# A card slapped onto the table: a low, very short thump.
sox -n $fmt carddrop.wav synth 0.07 brownnoise lowpass 2000 fade q 0.002 0.07 0.06 gain -n -4
# A greeting: a plucked two-note chime.
sox -n $fmt /tmp/hello_a.wav synth 0.3 pluck E5 fade q 0 0.3 0.1
sox -n $fmt /tmp/hello_b.wav synth 0.55 pluck C5 fade q 0 0.55 0.35
sox /tmp/hello_a.wav /tmp/hello_b.wav Hello.wav gain -n -5
rm -f /tmp/hello_a.wav /tmp/hello_b.wav
