#!/usr/bin/env bash
# Writes a few seed banks for the bank-reader fuzzer into the folder given.
set -euo pipefail
out=$1
mkdir -p "$out"
le() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
# 4 x 2 pixels at 16 bits, 5-6-5 masks, no palette.
{ le 0; le 0; le 4; le 2; le 16; le 63488; le 2016; le 31; le 0; le 0; le 16; printf '0123456789abcdef'; } > "$out/true_colour.abk"
# 3 x 2 pixels at 8 bits with a two-colour palette.
{ le 0; le 0; le 3; le 2; le 8; le 0; le 0; le 0; le 0; le 1; le 8; printf '\xff\x00\xff\x00\x10\x20\x30\x00'; le 6; printf '\x00\x01\x00\x01\x00\x01'; } > "$out/palette.abk"
# A header cut short.
{ le 0; le 0; le 4; } > "$out/short.abk"
