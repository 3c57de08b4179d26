#!/usr/bin/python3
"""Makes the look-alike of the windows' comic face, with room around its full stop.

Comic Neue's full stop is under a pixel wide at the windows' 8.25 points (11 pixels) and stands
less than a pixel from the letters beside it, so "1.0.0" reads "10.0" and "I.E." "IE." however
the glyphs are hinted or smoothed, whatever the weight. This moves the full stop's outline right
and widens it by the same on its other side; no other glyph moves. Only the Latin letters,
punctuation and signs are kept: the windows' texts are English and French names, and the other
scripts would only make the Windows program larger.

The family is renamed so that the program never mistakes it for the installed Comic Neue.

Usage: widen_full_stop.py <source.otf> <family> <output.otf>
"""

import sys

from fontTools import subset
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

# Font units (of 1000 to the em) added on each side of the full stop: a pixel at 11 pixels to
# the em.
ROOM = 90
KEPT = [*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x2000, 0x2070), 0x20AC, 0x2122]


def keep_latin(font):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    keeper = subset.Subsetter(options)
    keeper.populate(unicodes=KEPT)
    keeper.subset(font)


def widen_full_stop(font):
    name = font.getBestCmap()[ord(".")]
    cff = font["CFF "].cff
    top = cff[cff.fontNames[0]]
    glyphs = font.getGlyphSet()
    advance, left = font["hmtx"][name]
    pen = T2CharStringPen(advance + 2 * ROOM, glyphs)
    glyphs[name].draw(TransformPen(pen, (1, 0, 0, 1, ROOM, 0)))
    private = top.CharStrings[name].private
    top.CharStrings[name] = pen.getCharString(private=private, globalSubrs=cff.GlobalSubrs)
    font["hmtx"][name] = (advance + 2 * ROOM, left + ROOM)


def rename(font, family):
    style = font["name"].getDebugName(2) or "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    postscript = full.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 4:
            record.string = full
        elif record.nameID == 3:
            record.string = f"{full}; derived from {record.toUnicode()}"
        elif record.nameID == 6:
            record.string = postscript
    cff = font["CFF "].cff
    cff.fontNames = [postscript]
    top = cff[postscript]
    top.FamilyName = family
    top.FullName = full


def main(source, family, output):
    font = TTFont(source)
    keep_latin(font)
    widen_full_stop(font)
    rename(font, family)
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
