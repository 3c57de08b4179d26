#!/usr/bin/python3
"""Makes the look-alike of the windows' comic face, with room around its full stop.

Comic Neue's full stop is under a pixel wide at the windows' 8.25 points (11 pixels) and stands
less than a pixel from the letters beside it, so "1.0.0" reads "10.0" and "I.E." "IE." however
the glyphs are hinted or smoothed, whatever the weight. This moves the full stop's outline right
and widens it by the same on its other side; no other glyph moves. The bars of the capital I,
two thirds of a pixel thick at that size, lose half their width to the hinter when drawn without
smoothing, and "I.E." reads "1.E.": they are made a pixel thick, growing into the stem. Only the Latin letters,
punctuation and signs are kept: the windows' texts are English and French names, and the other
scripts would only make the Windows program larger.

The family is renamed so that the program never mistakes it for the installed Comic Neue.

Usage: make_look_alike.py <source.otf> <family> <output.otf>
"""

import sys

from fontTools import subset
from fontTools.pens.recordingPen import RecordingPen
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


# Font units of the capital I's bars: a pixel at 11 pixels to the em.
BAR = 91


def thicken_capital_i_bars(font):
    name = font.getBestCmap()[ord("I")]
    cff = font["CFF "].cff
    top = cff[cff.fontNames[0]]
    glyphs = font.getGlyphSet()
    bounds = glyphs[name]
    recording = RecordingPen()
    bounds.draw(recording)
    ys = [y for _, points in recording.value for _, y in points]
    bottom, height = min(ys), max(ys)
    # The bars' inner edges, where the straight lines of the stem meet them: found in the
    # outline rather than assumed.
    corners = [points[-1][1] for operator, points in recording.value if operator == "lineTo"]
    inner_low = min(y for y in corners if y > bottom)
    inner_high = max(y for y in corners if y < height)
    if inner_low - bottom >= BAR and height - inner_high >= BAR:
        return  # the bold's bars are thick enough already

    def moved(y):
        if y <= inner_low:
            return bottom + (y - bottom) * BAR / (inner_low - bottom)
        if y >= inner_high:
            return height - (height - y) * BAR / (height - inner_high)
        return y

    advance, _ = font["hmtx"][name]
    pen = T2CharStringPen(advance, glyphs)
    for operator, points in recording.value:
        getattr(pen, operator)(*[(x, moved(y)) for x, y in points])
    private = top.CharStrings[name].private
    top.CharStrings[name] = pen.getCharString(private=private, globalSubrs=cff.GlobalSubrs)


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
    thicken_capital_i_bars(font)
    rename(font, family)
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
