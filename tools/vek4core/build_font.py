#!/usr/bin/python3
"""Builds the core music font Vek4Core.ttf.

    build_font.py --sources resources/fonts/vek4core-sources.json --out Vek4Core.ttf
    build_font.py --extract resources/fonts/vek4core-sources.json

The first form is what the build runs; it reads only the outline sources of the tree.
The second refreshes those sources from the installed DejaVu fonts.

Run with Debian's /usr/bin/python3 (python3-fonttools, python3-pyclipper).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPointPen  # noqa: E402
from fontTools.ttLib import newTable  # noqa: E402
from fontTools.ttLib.tables.ttProgram import Program  # noqa: E402
from fontTools.ttLib.tables._g_l_y_f import Glyph as TTGlyph  # noqa: E402

import design  # noqa: E402
import sources  # noqa: E402
from geom import Path, rect, to_quadratic_contours  # noqa: E402

FAMILY = "Vek4Core"
STYLE = "Regular"
VERSION = "Version 1.000"
# Fixed, so that every build gives the same bytes: 2024-01-01 00:00:00 UTC in seconds since 1904.
TIMESTAMP = 3786825600

COPYRIGHT = ("Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark "
             "of Bitstream, Inc. DejaVu changes are in public domain. Staff signs and figures from "
             "GNU FreeFont (FreeSerif), Copyright 2002-2012 GNU Freefont contributors. Music signs and "
             "composed glyphs by the Vekarn developers.")
LICENSE = ("Derived from the DejaVu fonts under the Bitstream Vera license (see LICENSE-DejaVu.txt) and "
           "from GNU FreeFont under the GNU GPL version 3 or later with the font exception (see "
           "LICENSE-FreeFont.txt), beside the font sources. As a font, this font may be embedded in "
           "documents without the documents becoming covered by the GPL. This font is not Bitstream "
           "Vera, DejaVu or GNU FreeFont.")


def tt_glyph(path):
    if path is None or not path.contours:
        g = TTGlyph()
        g.numberOfContours = 0
        return g
    pen = TTGlyphPointPen(None)
    for pts in to_quadratic_contours(path):
        if len(pts) < 3:
            continue
        pen.beginPath()
        for (x, y), on in pts:
            pen.addPoint((round(x), round(y)), segmentType="line" if on else None)
        pen.endPath()
    # on-curve points are all "line" here; TrueType only knows on and off
    return pen.glyph()


def missing_glyph_box():
    """The glyph of every code point the font lacks: an open box, so that a sign of an old document
    or a hand-written text without a glyph still shows where it stands."""
    outer, inner = rect(50, 0, 450, 500), rect(100, 50, 400, 450)
    return Path(outer.contours + [c.reversed() for c in inner.contours])


def build(sources_file, out_file):
    src = sources.Sources(sources_file)
    glyphs = design.build_all(src)

    codes = sorted(glyphs)
    names = [".notdef"] + ["uni%04X" % c for c in codes]
    cmap = {c: "uni%04X" % c for c in codes}

    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    tt = {".notdef": tt_glyph(missing_glyph_box())}
    for c in codes:
        tt["uni%04X" % c] = tt_glyph(glyphs[c].path)
    fb.setupGlyf(tt)
    glyf = fb.font["glyf"]

    metrics = {".notdef": (500, 0)}
    for c in codes:
        name = "uni%04X" % c
        g = glyf[name]
        g.recalcBounds(glyf)
        adv = glyphs[c].advance
        if adv is None:
            adv = max(0, g.xMax)
        metrics[name] = (int(round(adv)), g.xMin if g.numberOfContours else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=500, descent=0, lineGap=0)
    fb.setupNameTable({
        "copyright": COPYRIGHT,
        "familyName": FAMILY,
        "styleName": STYLE,
        "uniqueFontIdentifier": f"{FAMILY}-{STYLE};1.000",
        "fullName": FAMILY,
        "version": VERSION,
        "psName": FAMILY,
        "licenseDescription": LICENSE,
    })
    fb.setupOS2(
        usWeightClass=400,
        fsType=0,
        fsSelection=(1 << 6) | (1 << 7),  # REGULAR, USE_TYPO_METRICS
        sTypoAscender=500, sTypoDescender=0, sTypoLineGap=0,
        usWinAscent=500, usWinDescent=0,
        sxHeight=250, sCapHeight=500,
        achVendID="VEKA",
        version=4,
    )
    fb.setupPost(keepGlyphNames=False)
    fb.setupHead(unitsPerEm=1000, created=TIMESTAMP, modified=TIMESTAMP, fontRevision=1.0)
    fb.setupMaxp()

    font = fb.font
    # FreeType auto-hints TrueType fonts that carry no instructions at all, which moves outline
    # points by a unit even at large sizes; a control-value program that only sets dropout
    # control keeps it on the plain TrueType path, where outlines stay as designed.
    prep = newTable("prep")
    prep.program = Program()
    prep.program.fromAssembly(["PUSHW[ ]", "511", "SCANCTRL[ ]", "PUSHB[ ]", "4", "SCANTYPE[ ]"])
    font["prep"] = prep
    font["maxp"].maxStackElements = 16
    font["maxp"].maxZones = 2
    # plain Unicode subtables only: a symbol subtable would make renderers move the ASCII glyphs
    font["cmap"].tables = [t for t in font["cmap"].tables if (t.platformID, t.platEncID) in ((0, 3), (3, 1))]
    font.recalcTimestamp = False
    _check(font, glyphs)
    os.makedirs(os.path.dirname(os.path.abspath(out_file)), exist_ok=True)
    font.save(out_file, reorderTables=True)


def _check(font, glyphs):
    """Fails the build when a glyph drawn by ink box misses its box."""
    glyf = font["glyf"]
    errors = []
    for code, box in design.BOXES.items():
        g = glyf["uni%04X" % code]
        g.recalcBounds(glyf)
        got = (g.xMin, g.yMin, g.xMax, g.yMax)
        if code == 0x002B:
            ok = all(abs(a - b) <= 1 for a, b in zip(got, box))
        else:
            ok = got == box
        if not ok:
            errors.append("U+%04X ink box %s, wanted %s" % (code, got, box))
    for first, count, (x0, y0, x1, y1) in design.RUNS:
        for code in range(first, first + count):
            g = glyf["uni%04X" % code]
            g.recalcBounds(glyf)
            if g.xMin < x0 or g.yMin < y0 or g.xMax > x1 or g.yMax > y1:
                errors.append("U+%04X (%d %d %d %d) outside its frame" % (code, g.xMin, g.yMin, g.xMax, g.yMax))
    if errors:
        raise SystemExit("core font check failed:\n  " + "\n  ".join(errors))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sources", help="outline sources (JSON) to build from")
    ap.add_argument("--out", help="the TrueType file to write")
    ap.add_argument("--extract", metavar="JSON", help="refresh the outline sources from the installed fonts")
    args = ap.parse_args()
    if args.extract:
        sources.extract(args.extract)
        return
    if not (args.sources and args.out):
        ap.error("--sources and --out are needed")
    build(args.sources, args.out)


if __name__ == "__main__":
    main()
