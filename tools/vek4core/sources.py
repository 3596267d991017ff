"""Outline sources of the core font that come from freely licensed Debian fonts.

`extract` copies the glyphs the core font uses from the installed DejaVu fonts and
FreeSerif (the latter for staff signs and figures of the extension signs) into one JSON file kept in resources/fonts/, so that the font build reads only
files of the tree.  `load` reads that file back as Paths in the source's own units.
"""

import json
import os

from geom import Contour, Path

# Debian packages fonts-dejavu-core and fonts-dejavu-extra; fonts-freefont-ttf.
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FREEFONT_DIR = "/usr/share/fonts/truetype/freefont"

SOURCE_FONTS = {
    "sans": "DejaVuSans.ttf",
    "sans-bold": "DejaVuSans-Bold.ttf",
    "serif": "DejaVuSerif.ttf",
    "serif-bold": "DejaVuSerif-Bold.ttf",
    "serif-italic": "DejaVuSerif-Italic.ttf",
    "serif-bolditalic": "DejaVuSerif-BoldItalic.ttf",
    "free-serif": "FreeSerif.ttf",
}


def font_path(key, font_dir=FONT_DIR):
    return os.path.join(FREEFONT_DIR if key.startswith("free-") else font_dir, SOURCE_FONTS[key])


_ASCII = "".join(chr(c) for c in range(0x21, 0x7F))

NEEDED = {
    "sans": _ASCII,
    "sans-bold": "0123456789X=ABCDEFG",
    "serif": "0123456789XIViv",
    "serif-bold": "0123456789X",
    "serif-italic": "rit.",
    "serif-bolditalic": "pmfDSCFine.tr123,",
}


def _contours(glyf, name):
    g = glyf[name]
    coords, ends, flags = g.getCoordinates(glyf)
    out = []
    start = 0
    for end in ends:
        out.append([[int(coords[i][0]), int(coords[i][1]), int(flags[i] & 1)] for i in range(start, end + 1)])
        start = end + 1
    return out


def needed():
    """Characters per source font: the core glyphs' own and those the extension-sign table takes."""
    import extension
    out = dict(NEEDED)
    for key, chars in extension.needed_characters().items():
        out[key] = "".join(dict.fromkeys(out.get(key, "") + chars))
    return out


def extract(out_file, font_dir=FONT_DIR):
    from fontTools.ttLib import TTFont
    data = {"fonts": {}, "glyphs": {}}
    chars = needed()
    for key, file in SOURCE_FONTS.items():
        font = TTFont(font_path(key, font_dir))
        cmap = font.getBestCmap()
        glyf = font["glyf"]
        hmtx = font["hmtx"]
        data["fonts"][key] = {
            "file": file,
            "family": font["name"].getDebugName(1),
            "style": font["name"].getDebugName(2),
            "version": font["name"].getDebugName(5),
            "unitsPerEm": font["head"].unitsPerEm,
        }
        for ch in chars.get(key, ""):
            name = cmap[ord(ch)]
            data["glyphs"][f"{key}/{ord(ch):04X}"] = {
                "advance": hmtx[name][0],
                "contours": _contours(glyf, name),
            }
    with open(out_file, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=None, separators=(",", ":"), sort_keys=True)
        f.write("\n")


def _tt_contour(points):
    """A TrueType point list (with implied on-curve points) as a Contour."""
    # start at an on-curve point (or at an implied one)
    k = next((i for i, p in enumerate(points) if p[2]), None)
    if k is None:
        a, b = points[0], points[1]
        pts = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 1)] + points[1:] + points[:1]
    else:
        pts = points[k:] + points[:k]
    start = (float(pts[0][0]), float(pts[0][1]))
    segs = []
    off = None
    for p in pts[1:] + [pts[0]]:
        q = (float(p[0]), float(p[1]))
        if p[2]:
            segs.append(('Q', off, q) if off else ('L', q))
            off = None
        else:
            if off:
                mid = ((off[0] + q[0]) / 2, (off[1] + q[1]) / 2)
                segs.append(('Q', off, mid))
            off = q
    return Contour(start, segs)


class Sources:
    def __init__(self, file):
        with open(file, encoding="utf-8") as f:
            self.data = json.load(f)

    def glyph(self, font, ch):
        """(Path, advance) of a source character in the source's units."""
        g = self.data["glyphs"][f"{font}/{ord(ch):04X}"]
        return Path([_tt_contour(c) for c in g["contours"]]), g["advance"]

    def path(self, font, ch):
        return self.glyph(font, ch)[0]

    def units(self, font):
        return self.data["fonts"][font]["unitsPerEm"]

    def text(self, font, s, tracking=0.0, kern=None):
        """The characters of s set one after another by their advances (plus tracking, in the
        source's units, and an optional extra per pair), as one Path."""
        out = Path()
        x = 0.0
        for i, ch in enumerate(s):
            p, adv = self.glyph(font, ch)
            out.add(p.translate(x, 0))
            x += adv + tracking
            if kern and i + 1 < len(s):
                x += kern.get(s[i:i + 2], 0)
        return out, x
