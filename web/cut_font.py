#!/usr/bin/python3
"""Cuts a font down to the characters the game draws (web/font-characters.txt), keeping outlines, advances and
kerning as they are, so the page draws text as the desktop does, and fails when the cut font lacks one of them.
    cut_font.py FONT CHARACTERS OUTPUT
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def codepoints(text):
    """The codepoints of a list such as "U+0020-007E,U+FFFD"."""
    out = []
    for part in text.strip().split(","):
        first, _, last = part.strip().removeprefix("U+").partition("-")
        out += range(int(first, 16), int(last or first, 16) + 1)
    return out


def main():
    font, characters, output = sys.argv[1:4]
    with open(characters) as f:
        wanted = codepoints(f.read())
    options = subset.Options()
    # The game's renderer reads outlines, advances and the kerning table; hinting it never uses.
    options.hinting = False
    options.layout_features = ["*"]
    options.legacy_kern = True
    cut = TTFont(font)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(cut)
    cut.save(output)
    cmap = TTFont(output).getBestCmap()
    missing = [f"U+{c:04X}" for c in wanted if c not in cmap]
    if missing:
        sys.exit(f"cut_font: {font} has no glyph for {', '.join(missing)}")


if __name__ == "__main__":
    main()
