"""The extension signs of the catalogue: twelve groups of private-use code points that the user
hangs on notes as free symbols.

The table extension-signs.tsv beside this file is the one list of them: code point, group, name,
source and recipe.  The font build draws every row from its recipe; the tests and the specimen
read the same file.  Rows whose recipe is "kept" are glyphs the font already draws for another
purpose (demonstration signs, slides, repeat words); the build only checks that they are there.

    extension.py --write-table      rebuilds the table from the pools below (needs the source
                                    fonts installed, to list only characters they have)

Recipes:
    kept                       drawn elsewhere in design.py
    glyph:FONT:HEX             one character of a source font, fitted to the sign frame
    word:FONT:TEXT             a word set in a source font
    enclosed:FRAME:TEXT        digits in a circle, parentheses, a box or a filled disc
    jianpu:DIGIT:MARKS         a numbered note with octave dots, underlines and other marks
    mark:BASE:VARIANT          a drawn general mark
    folk:BASE:VARIANT          a drawn technique mark of Chinese instruments
"""

import math
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from geom import (Path, difference, ellipse, mitred_polyline, polygon, rect,  # noqa: E402
                  ring, stroke, union)

TABLE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "extension-signs.tsv")

# (caption, runs of (first, count)) in the catalogue's order
GROUPS = [
    ("通用1", [(0xF000, 17), (0xF020, 13), (0xF030, 15), (0xF040, 12)]),
    ("通用2", [(0xF050, 15), (0xF060, 16), (0xF080, 23)]),
    ("通用3", [(0xF0B0, 14), (0xF0C0, 16), (0xF0D0, 23)]),
    ("音符1", [(0xF0F0, 15), (0xF100, 32), (0xF120, 14), (0xF130, 14), (0xF13F, 9), (0xF240, 2), (0xF148, 7)]),
    ("音符2", [(0xF580, 35)]),
    ("序号", [(0xF150, 50), (0xF182, 6)]),
    ("字母", [(0xF190, 92)]),
    ("图形", [(0xF200, 43)]),
    ("民乐1", [(0xF300, 28), (0xF341, 7), (0xF500, 63)]),
    ("民乐2", [(0xF480, 84)]),
    ("线谱", [(0xF600, 220)]),
    ("其他", [(0xF5C0, 51)]),
]

# Glyphs the font draws for other purposes that are also catalogue members: (name, source).
KEPT = {
    0xF008: ("inside-measure sign", "drawn"), 0xF00C: ("line", "drawn"),
    0xF00D: ("left bracket of a circled note", "drawn"), 0xF00E: ("right bracket of a circled note", "drawn"),
    0xF02C: ("repeat dots", "drawn"), 0xF05E: ("rit.", "DejaVu Serif Italic"),
    0xF062: ("slide up", "drawn"), 0xF063: ("slide down", "drawn"), 0xF0D4: ("square bracket", "drawn"),
    0xF20B: ("wavy slide up", "drawn"), 0xF20D: ("wavy slide down", "drawn"),
    0xF148: ("drum: filled circle", "drawn"), 0xF14B: ("drum: open circle", "drawn"),
    0xF14C: ("drum: triangle", "drawn"),
    0xF5CE: ("drum: square", "drawn"), 0xF5CF: ("drum: diamond", "drawn"),
    0xF5D0: ("drum: open diamond", "drawn"),
    0xF300: ("down bow", "drawn"), 0xF301: ("up bow", "drawn"), 0xF302: ("open string", "drawn"),
    0xF304: ("pluck (plus)", "drawn"), 0xF305: ("cross", "drawn"),
    0xF508: ("inverted V", "drawn"), 0xF509: ("corner", "drawn"),
    0xF50D: ("arch", "drawn"), 0xF50E: ("arch below", "drawn"),
    0xF52C: ("three bars", "drawn"), 0xF52F: ("up bow bracket", "drawn"),
    0xF522: ("drum: open star", "drawn"), 0xF523: ("drum: star", "drawn"),
}
for _i in range(5):
    KEPT[0xF30A + _i] = ("finger %d" % (_i + 1), "DejaVu Sans")
for _code, _name in zip(range(0xF040, 0xF04C), ["D.S. 1", "D.S. 2", "segno 1", "segno 2", "D.S. 3", "D.S. 1,2",
                                                  "D.S. 1,3", "D.S. 2,3", "segno 3", "segno 1,2", "segno 1,3",
                                                  "segno 2,3"]):
    KEPT[_code] = (_name, "DejaVu Serif Bold Italic + drawn")

FONT_NAMES = {"sans": "DejaVu Sans", "sans-bold": "DejaVu Sans Bold", "serif": "DejaVu Serif",
              "serif-italic": "DejaVu Serif Italic", "serif-bolditalic": "DejaVu Serif Bold Italic",
              "free-serif": "FreeSerif"}


def group_codes(runs):
    return [first + i for first, count in runs for i in range(count)]


# ------------------------------------------------------------------ pools (for --write-table)

WORDS = ["cresc.", "dim.", "decresc.", "rall.", "accel.", "a tempo", "ritard.", "rit. e dim.", "Tempo I",
         "D.C. al Fine", "D.S. al Fine", "D.C. al Coda", "D.S. al Coda", "To Coda", "Fine", "Coda",
         "poco a poco", "piu mosso", "meno mosso", "molto", "subito", "simile", "legato", "stacc.",
         "tutti", "solo", "div.", "unis.", "arco", "pizz.", "con sord.", "senza sord.", "8va", "8vb",
         "15ma", "loco", "rubato", "ad lib.", "sostenuto", "espress.", "dolce", "cantabile", "morendo",
         "tenuto", "marcato", "smorz."]
DYNAMIC_WORDS = ["sf", "sfz", "sffz", "fp", "fz", "rf", "rfz", "sfp", "pppp", "ffff", "mfp", "sfpp"]

GENERAL_MARKS = [
    ("breath", "tick"), ("breath", "comma"), ("caesura", "plain"), ("caesura", "short"),
    ("fermata", "square"), ("fermata", "triangle"), ("fermata", "below"), ("fermata", "long"),
    ("accent", "plain"), ("accent", "staccato"), ("marcato", "plain"), ("marcato", "below"),
    ("tenuto", "plain"), ("tenuto", "dot"), ("staccato", "plain"), ("staccatissimo", "plain"),
    ("hairpin", "cresc"), ("hairpin", "dim"), ("hairpin", "cresc-long"), ("hairpin", "dim-long"),
    ("line", "thin"), ("line", "thick"), ("line", "dashed"), ("line", "dotted"), ("line", "double"),
    ("vline", "thin"), ("vline", "thick"), ("vline", "dashed"), ("vline", "double"),
    ("slash", "plain"), ("slash", "back"), ("slash", "double"),
    ("bracket", "left"), ("bracket", "right"), ("bracket", "top"), ("bracket", "bottom"),
    ("corner", "top-left"), ("corner", "top-right"), ("corner", "bottom-left"), ("corner", "bottom-right"),
    ("angle", "left"), ("angle", "right"), ("curly", "left"), ("curly", "right"),
    ("arrow", "up"), ("arrow", "down"), ("arrow", "left"), ("arrow", "right"),
    ("hook", "up"), ("hook", "down"), ("tie", "over"), ("tie", "under"),
]

STAFF_DRAWN = ["null notehead", "begin beam", "end beam", "begin tie", "end tie", "begin slur", "end slur",
               "begin phrase", "end phrase"]

# Characters of DejaVu Sans for lines and brackets of the general pages
GENERAL_CHARS = "⌈⌉⌊⌋⟨⟩⟦⟧⁅⁆〈〉⦃⦄⦅⦆─━│┃┄┅┆┇┈┉┊┋╱╲╳═║≈≡∞∴∵⊥∥∠⌒⌓⏜⏝⏞⏟"

FIGURE_CHARS = ("■□▢▣▤▥▦▧▨▩▪▫▬▭▮▯▰▱▲△▴▵▶▷▸▹►▻▼▽▾▿◀◁◂◃◄◅◆◇◈◉◊○◌◍◎●◐◑◒◓◔◕◖◗◘◙◢◣◤◥◧◨◩◪◫◬◭◮"
                "★☆←↑→↓↔↕↖↗↘↙⇐⇑⇒⇓⇔⇕")

OTHER_CHARS = ("♩♪♫♬♭♮♯☐☑☒✓✔✗✘※§¶†‡•◦‰°′″‴№℃™©®≠≤≥±×÷√♠♣♥♦♤♧♡♢☺☼☀☁☂☎✈✉✂✎✏⌘⌛⌚☛☞✋✌")

# Technique marks of Chinese instruments: base shape and its Chinese name
FOLK_BASES = [
    ("vibrato", "颤音"), ("slide-up", "上滑音"), ("slide-down", "下滑音"), ("strike", "打音"),
    ("harmonic", "泛音"), ("pluck", "拨弦"), ("roll", "轮指"), ("strum", "扫弦"), ("shake", "摇指"),
    ("tongue", "吐音"), ("flutter", "花舌"), ("staccato", "顿音"), ("push", "推"), ("pull", "拉"),
    ("flick", "弹"), ("pick", "挑"), ("hook", "勾"), ("wipe", "抹"), ("lift", "托"), ("thumb", "擘"),
    ("double", "叠音"), ("glide", "历音"), ("stop", "气顿"), ("press", "按音"), ("open", "散音"),
    ("knead", "揉弦"), ("brush", "轮音"), ("damp", "止音"),
]
FOLK_VARIANTS = [("plain", ""), ("dot", "(点)"), ("bar", "(横)"), ("n1", "一"), ("n2", "二"), ("n3", "三"),
                 ("n4", "四"), ("n5", "五")]

JIANPU_MARKS = ["hi", "lo", "ul", "ul2", "hi+ul", "lo+ul", "hi2", "lo2", "ul3", "small", "hi+small"]
JIANPU_MARKS2 = ["dot", "dash", "paren", "sharp"]
MARK_NAMES = {"hi": "high dot", "lo": "low dot", "ul": "one underline", "ul2": "two underlines",
              "ul3": "three underlines", "hi2": "two high dots", "lo2": "two low dots", "small": "small",
              "dot": "augmentation dot", "dash": "dash", "paren": "in parentheses", "sharp": "sharp",
              "flat": "flat"}


def _has(font_file, ch):
    from fontTools.ttLib import TTFont
    cache = _has.__dict__.setdefault("cache", {})
    if font_file not in cache:
        cache[font_file] = set(TTFont(font_file).getBestCmap())
    return ord(ch) in cache[font_file]


def _char_name(ch):
    return unicodedata.name(ch, "U+%04X" % ord(ch)).lower()


def make_rows():
    """Every catalogue code point with (group, name, source, recipe), from the pools above."""
    import sources
    sans = sources.font_path("sans")
    free = sources.font_path("free-serif")
    rows = []

    def fill(caption, runs, pool):
        it = iter(pool)
        for code in group_codes(runs):
            if code in KEPT:
                name, source = KEPT[code]
                rows.append((code, caption, name, source, "kept"))
                continue
            name, source, recipe = next(it)
            rows.append((code, caption, name, source, recipe))

    general = [(w, "DejaVu Serif Bold Italic", "word:serif-bolditalic:" + w) for w in DYNAMIC_WORDS]
    general += [(w, "DejaVu Serif Italic", "word:serif-italic:" + w) for w in WORDS]
    general += [("%s (%s)" % (b, v), "drawn", "mark:%s:%s" % (b, v)) for b, v in GENERAL_MARKS]
    general += [(_char_name(c), "DejaVu Sans", "glyph:sans:%04X" % ord(c)) for c in GENERAL_CHARS if _has(sans, c)]
    # 通用1 to 通用3 share one pool, page after page
    it_general = iter(general)
    for caption, runs in GROUPS[:3]:
        need = sum(1 for c in group_codes(runs) if c not in KEPT)
        fill(caption, runs, [next(it_general) for _ in range(need)])

    note1 = [("%s, %s" % (d, " + ".join(MARK_NAMES[m] for m in marks.split("+"))), "DejaVu Sans + drawn",
              "jianpu:%s:%s" % (d, marks)) for marks in JIANPU_MARKS for d in "01234567"]
    note1 += [("X, small", "DejaVu Sans + drawn", "jianpu:X:small"), ("X, one underline", "DejaVu Sans + drawn",
                                                                       "jianpu:X:ul")]
    fill(*GROUPS[3], note1)
    note2 = [("%s, %s" % (d, MARK_NAMES[m]), "DejaVu Sans + drawn", "jianpu:%s:%s" % (d, m))
             for m in JIANPU_MARKS2 for d in "01234567"]
    note2 += [("%s, flat" % d, "DejaVu Sans + drawn", "jianpu:%s:flat" % d) for d in "123"]
    fill(*GROUPS[4], note2)

    numbers = [("circled %d" % n, "DejaVu Sans + drawn", "enclosed:circle:%d" % n) for n in range(1, 21)]
    numbers += [("parenthesised %d" % n, "DejaVu Sans + drawn", "enclosed:paren:%d" % n) for n in range(1, 21)]
    numbers += [("boxed %d" % n, "DejaVu Sans + drawn", "enclosed:box:%d" % n) for n in range(1, 11)]
    numbers += [("negative circled %d" % n, "DejaVu Sans + drawn", "enclosed:disc:%d" % n) for n in range(1, 7)]
    fill(*GROUPS[5], numbers)

    letters = [(_char_name(chr(c)), "DejaVu Serif", "glyph:serif:%04X" % c) for c in range(0x21, 0x21 + 92)]
    fill(*GROUPS[6], letters)

    figures = [(_char_name(c), "FreeSerif", "glyph:free-serif:%04X" % ord(c)) for c in FIGURE_CHARS if _has(free, c)]
    fill(*GROUPS[7], figures)

    folk = [("%s%s" % (zh, vz), "drawn" if not v.startswith("n") else "drawn + DejaVu Sans",
             "folk:%s:%s" % (b, v)) for v, vz in FOLK_VARIANTS for b, zh in FOLK_BASES]
    need1 = sum(1 for c in group_codes(GROUPS[8][1]) if c not in KEPT)
    fill(*GROUPS[8], folk[:need1])
    fill(*GROUPS[9], folk[need1:])

    staff = [(_char_name(chr(c))[len("musical symbol "):], "FreeSerif", "glyph:free-serif:%05X" % c)
             for c in range(0x1D100, 0x1D200) if _has(free, chr(c))]
    # the source has these as format characters without ink: ours are drawn
    staff = [(n, "drawn", "mark:staff:" + n.replace(" ", "-")) if n in STAFF_DRAWN else (n, s, r)
             for n, s, r in staff]
    fill(*GROUPS[10], staff)

    other = [(_char_name(c), "DejaVu Sans", "glyph:sans:%04X" % ord(c)) for c in OTHER_CHARS if _has(sans, c)]
    fill(*GROUPS[11], other)
    return rows


def write_table(path=TABLE_FILE):
    rows = make_rows()
    with open(path, "w", encoding="utf-8") as f:
        f.write("# code\tgroup\tname\tsource\trecipe\n")
        for code, group, name, source, recipe in rows:
            f.write("%04X\t%s\t%s\t%s\t%s\n" % (code, group, name, source, recipe))


def read_table(path=TABLE_FILE):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, group, name, source, recipe = line.rstrip("\n").split("\t")
            rows.append((int(code, 16), group, name, source, recipe))
    return rows


def needed_characters(rows=None):
    """Source font key -> characters the table takes from it."""
    out = {}
    for _, _, _, _, recipe in rows or read_table():
        kind, _, rest = recipe.partition(":")
        if kind == "glyph":
            font, hexcode = rest.split(":")
            out[font] = out.get(font, "") + chr(int(hexcode, 16))
        elif kind == "word":
            font, text = rest.split(":", 1)
            out[font] = out.get(font, "") + text.replace(" ", "")
    return {k: "".join(sorted(set(v))) for k, v in out.items()}


# ------------------------------------------------------------------ drawing

T = 40          # stroke weight of drawn marks, as the demonstration signs
SIDE = 40       # side bearing
MAX_W = 900


def _place(p, y0=0, y1=400, max_w=MAX_W):
    """Scaled uniformly to the height y0..y1 (less if that makes it wider than max_w), centred in
    that band, left side bearing SIDE."""
    b = p.bounds()
    w, h = b[2] - b[0], b[3] - b[1]
    s = (y1 - y0) / h if h > 0 else 1.0
    if w * s > max_w:
        s = max_w / w
    p = p.transform(a=s, d=s)
    b = p.bounds()
    return p.translate(SIDE - b[0], (y0 + y1) / 2 - (b[1] + b[3]) / 2)


def _glyph(p, y0=0, y1=400, max_w=MAX_W):
    from design import Glyph
    p = _place(union(p), y0, y1, max_w)
    return Glyph(p, round(p.bounds()[2] + SIDE))


def _natural_glyph(src, font, ch):
    """A source character at one common scale for its font, standing on its own baseline, so that a
    small square stays smaller than a square; only what would leave the band -120..560 is
    shrunk or moved into it."""
    from design import Glyph
    p = union(src.path(font, ch))
    p = p.scale(600 / src.units(font))
    b = p.bounds()
    w, h = b[2] - b[0], b[3] - b[1]
    k = min(1.0, 680 / h if h else 1.0, MAX_W / w if w else 1.0)
    if k < 1.0:
        p = p.scale(k, origin=(0, (b[1] + b[3]) / 2))
        b = p.bounds()
    dy = -120 - b[1] if b[1] < -120 else (560 - b[3] if b[3] > 560 else 0)
    p = p.translate(SIDE - b[0], dy)
    return Glyph(p, round(p.bounds()[2] + SIDE))


def _hline(x0, x1, y, t=T):
    return rect(x0, y - t / 2, x1, y + t / 2)


def _vline(x, y0, y1, t=T):
    return rect(x - t / 2, y0, x + t / 2, y1)


def _dot(x, y, r=34):
    return ellipse(x, y, r, r)


def _poly(points, t=T):
    return mitred_polyline(points, [t] * (len(points) - 1))


def _curve(pieces, t=T):
    return stroke(pieces, t)


def _wave(n=3, amp=60, period=120, t=T):
    pts = [(i * 4.0, amp * math.sin(2 * math.pi * i * 4.0 / period)) for i in range(int(n * period / 4) + 1)]
    return _poly(pts, t)


def _arrow(length=320, t=T, head=90):
    shaft = rect(0, -t / 2, length - head * 0.6, t / 2)
    tip = polygon([(length - head, -head * 0.6), (length, 0), (length - head, head * 0.6)])
    return shaft + tip


def _digits(src, text, h=300, font="sans"):
    p, _ = src.text(font, text)
    return p.fit_height(0, h, x0=0)


def _number_mark(src, n):
    return _digits(src, str(n), 220)


# general marks: base -> variant -> path (any size; placed by _glyph)
def _general_mark(base, v):
    if base == "breath":
        return _poly([(0, 200), (90, 0), (300, 400)]) if v == "tick" else \
            union(_dot(60, 330, 60) + _curve([((100, 330), (110, 230), (60, 150), (20, 110))], 36))
    if base == "caesura":
        h = 400 if v == "plain" else 240
        return _poly([(0, 0), (h * 0.4, h)]) + _poly([(110, 0), (110 + h * 0.4, h)])
    if base == "fermata":
        if v == "square":
            arc = _poly([(0, 0), (0, 200), (400, 200), (400, 0)])
        elif v == "triangle":
            arc = _poly([(0, 0), (200, 220), (400, 0)])
        else:
            w = 600 if v == "long" else 400
            arc = _curve([((0, 0), (0, 260), (w, 260), (w, 0))])
            arc = Path(arc.contours)
        w = arc.bounds()[2]
        p = arc + _dot(w / 2, 50, 40)
        return p.mirror_y(100) if v == "below" else p
    if base in ("accent", "marcato"):
        p = _poly([(0, 300), (360, 150), (0, 0)]) if base == "accent" else _poly([(0, 0), (150, 360), (300, 0)])
        if v == "staccato":
            return p + _dot(180, -120, 40)
        return p.mirror_y(180) if v == "below" else p
    if base == "tenuto":
        return _hline(0, 360, 0, 44) + (_dot(180, -120, 40) if v == "dot" else Path())
    if base == "staccato":
        return _dot(60, 60, 60)
    if base == "staccatissimo":
        return polygon([(0, 300), (120, 300), (60, 0)])
    if base == "hairpin":
        w = 900 if v.endswith("long") else 500
        p = _poly([(w, 140), (0, 0), (w, -140)], 30)
        return p.mirror_x(w / 2) if v.startswith("dim") else p
    if base == "line":
        if v == "thin":
            return _hline(0, 600, 0, 24)
        if v == "thick":
            return _hline(0, 600, 0, 70)
        if v == "dashed":
            return Path([c for i in range(5) for c in _hline(i * 130, i * 130 + 80, 0, 30).contours])
        if v == "dotted":
            return Path([c for i in range(6) for c in _dot(i * 110, 0, 22).contours])
        return _hline(0, 600, 0, 24) + _hline(0, 600, 80, 24)
    if base == "vline":
        if v == "thin":
            return _vline(0, 0, 400, 24)
        if v == "thick":
            return _vline(0, 0, 400, 70)
        if v == "dashed":
            return Path([c for i in range(4) for c in _vline(0, i * 110, i * 110 + 70, 30).contours])
        return _vline(0, 0, 400, 24) + _vline(80, 0, 400, 24)
    if base == "slash":
        p = _poly([(0, 0), (260, 400)])
        if v == "back":
            return p.mirror_x(130)
        return p + _poly([(120, 0), (380, 400)]) if v == "double" else p
    if base == "bracket":
        p = _poly([(120, 0), (0, 0), (0, 400), (120, 400)])
        if v == "right":
            return p.mirror_x(60)
        if v == "top":
            return _poly([(0, 0), (0, 120), (500, 120), (500, 0)])
        if v == "bottom":
            return _poly([(0, 120), (0, 0), (500, 0), (500, 120)])
        return p
    if base == "corner":
        p = _poly([(0, 0), (0, 300), (300, 300)])
        if "right" in v:
            p = p.mirror_x(150)
        if "bottom" in v:
            p = p.mirror_y(150)
        return p
    if base == "angle":
        p = _poly([(160, 0), (0, 200), (160, 400)])
        return p.mirror_x(80) if v == "right" else p
    if base == "curly":
        p = _curve([((160, 0), (40, 0), (100, 190), (0, 200)), ((0, 200), (100, 210), (40, 400), (160, 400))], 34)
        return p.mirror_x(80) if v == "right" else p
    if base == "arrow":
        a = _arrow(400).rotate({"right": 0, "up": 90, "left": 180, "down": 270}[v])
        return a
    if base == "hook":
        p = _poly([(0, 0), (0, 300), (150, 220)])
        return p.mirror_y(150) if v == "down" else p
    if base == "tie":
        p = Path(_curve([((0, 0), (60, 140), (440, 140), (500, 0))], 30).contours)
        return p.mirror_y(50) if v == "under" else p
    if base == "staff":
        return _staff_mark(v)
    raise KeyError(base)


def _staff_mark(v):
    if v == "null-notehead":
        return Path([c for a in range(0, 360, 45) for c in
                     _dot(120 * math.cos(math.radians(a)), 80 * math.sin(math.radians(a)), 18).contours])
    kind, _, which = v.partition("-")
    if which == "beam":
        bar = polygon([(0, 200), (400, 300), (400, 370), (0, 270)])
        p = bar + _vline(20, 0, 250, 30)
        return p.mirror_x(200) if kind == "end" else p
    if which in ("tie", "slur"):
        t = 30 if which == "tie" else 22
        h = 120 if which == "tie" else 200
        p = Path(_curve([((0, 0), (40, h * 0.8), (200, h), (400, h))], t).contours)
        return p.mirror_x(200) if kind == "end" else p
    # phrase: a bracket end with a hook
    p = _poly([(0, 0), (0, 200), (400, 200)], 30)
    return p.mirror_x(200) if kind == "end" else p


def _folk_base(base):
    if base == "vibrato":
        return _wave(3, 50, 110)
    if base == "slide-up":
        return _curve([((0, 0), (120, 0), (200, 140), (220, 300))]) + \
            polygon([(150, 270), (220, 400), (290, 270)])
    if base == "slide-down":
        return (_curve([((0, 0), (120, 0), (200, 140), (220, 300))]) +
                polygon([(150, 270), (220, 400), (290, 270)])).mirror_y(200)
    if base == "strike":
        return _poly([(0, 300), (240, 300), (240, 0)])
    if base == "harmonic":
        return ring(100, 100, 100, 100, 30)
    if base == "pluck":
        return _hline(0, 300, 150, 36) + _vline(150, 0, 300, 36) + _dot(260, 260, 26)
    if base == "roll":
        return ring(150, 150, 150, 150, 34) + _vline(150, -60, 360, 30)
    if base == "strum":
        return _arrow(380).rotate(90) + _vline(-90, 40, 340, 24) + _vline(90, 40, 340, 24)
    if base == "shake":
        return Path([c for i in range(3) for c in _poly([(0, i * 110), (260, i * 110 + 80)], 34).contours])
    if base == "tongue":
        return _hline(0, 300, 380, 40) + _vline(150, 0, 380, 40)
    if base == "flutter":
        return Path([c for a in (0, 60, 120) for c in _vline(0, -180, 180, 36).rotate(a).contours])
    if base == "staccato":
        return polygon([(0, 320), (200, 320), (100, 0)])
    if base == "push":
        return _arrow(340) + _vline(0, -120, 120, 36)
    if base == "pull":
        return (_arrow(340) + _vline(0, -120, 120, 36)).mirror_x(170)
    if base == "flick":
        return _poly([(0, 400), (220, 0)]) + _dot(260, 360, 30)
    if base == "pick":
        return _poly([(0, 0), (220, 400)]) + _dot(-40, 360, 30)
    if base == "hook":
        return _poly([(0, 400), (0, 0), (260, 0)]) + _dot(200, 300, 30)
    if base == "wipe":
        return _hline(0, 320, 0, 50) + _dot(160, 140, 30)
    if base == "lift":
        return _poly([(0, 0), (0, 240), (300, 240), (300, 0)])
    if base == "thumb":
        return _vline(0, 0, 400, 50) + _hline(-80, 80, 400, 36)
    if base == "double":
        return _poly([(0, 0), (300, 300)]) + _poly([(0, 300), (300, 0)]) + _hline(0, 300, -60, 30)
    if base == "glide":
        return _poly([(0, 0), (80, 200), (160, 0), (240, 200), (320, 0), (400, 200)], 34)
    if base == "stop":
        return union(_dot(60, 300, 60) + _curve([((100, 300), (110, 200), (60, 120), (20, 80))], 36)).mirror_x(60)
    if base == "press":
        return _poly([(0, 0), (160, 300), (320, 0), (0, 0)], 34)
    if base == "open":
        return _poly([(160, 0), (320, 200), (160, 400), (0, 200), (160, 0)], 34)
    if base == "knead":
        return _curve([((0, 0), (80, 200), (160, 200), (200, 100)), ((200, 100), (240, 0), (320, 0), (400, 200))], 36)
    if base == "brush":
        return _wave(2, 60, 150, 34) + _hline(0, 300, -140, 30)
    if base == "damp":
        return _hline(0, 300, 300, 36) + _vline(0, 0, 300, 36) + _vline(300, 0, 300, 36) + _hline(0, 300, 0, 36)
    raise KeyError(base)


def _folk_mark(src, base, variant):
    p = union(_folk_base(base))
    b = p.bounds()
    p = p.translate(-b[0], -b[1])
    p = p.scale(320 / max(b[2] - b[0], b[3] - b[1]))
    b = p.bounds()
    if variant == "dot":
        p = p + _dot((b[0] + b[2]) / 2, -90, 34)
    elif variant == "bar":
        p = p + _hline(b[0], b[2], b[3] + 80, 30)
    elif variant.startswith("n"):
        p = p + _number_mark(src, variant[1:]).translate(b[2] + 50, 0)
    return p


def _enclosed(src, frame, text):
    d = _digits(src, text, 240)
    if d.width() > 300:
        d = d.scale(300 / d.width(), 1)
    dw = d.width()
    if frame in ("circle", "disc"):
        r = 230
        d = d.translate(r - dw / 2, r - 120)
        if frame == "disc":
            return difference(ellipse(r, r, r, r), d)
        return ring(r, r, r, r, 30) + d
    if frame == "box":
        w = max(460, dw + 140)
        d = d.translate(w / 2 - dw / 2, 110)
        return Path(rect(0, 0, w, 460).contours + [c.reversed() for c in rect(30, 30, w - 30, 430).contours]) + d
    # paren
    from design import paren
    # paren() draws the left one
    lp = paren(0, 0, 90, 460, 30, 5)
    rp = lp.mirror_x(45).translate(dw + 170, 0)
    return lp + d.translate(130, 110) + rp


def _jianpu(src, digit, marks):
    marks = marks.split("+")
    small = "small" in marks
    h = 280 if small else 400
    d = src.path("sans", digit).fit_height(0, h, x0=0)
    w = d.width()
    cx = w / 2
    p = Path(d.contours)
    top, bottom = h, 0
    ul = {"ul": 1, "ul2": 2, "ul3": 3}.get(next((m for m in marks if m.startswith("ul")), ""), 0)
    for i in range(ul):
        bottom -= 60
        p = p + _hline(-20, w + 20, bottom, 28)
    if "lo" in marks or "lo2" in marks:
        for i in range(2 if "lo2" in marks else 1):
            bottom -= 70
            p = p + _dot(cx, bottom, 30)
    if "hi" in marks or "hi2" in marks:
        for i in range(2 if "hi2" in marks else 1):
            top += 70
            p = p + _dot(cx, top, 30)
    if "dot" in marks:
        p = p + _dot(w + 80, h / 2, 30)
    if "dash" in marks:
        p = p + _hline(w + 80, w + 330, h / 2, 36)
    if "paren" in marks:
        from design import paren
        lp = paren(0, -40, 80, h + 40, 30, 5)
        p = lp + p.translate(110, 0) + lp.mirror_x(40).translate(w + 140, 0)
    if "sharp" in marks or "flat" in marks:
        from design import flat, sharp
        acc = (sharp() if "sharp" in marks else flat()).fit_height(h * 0.45, h * 1.15, x0=0)
        p = acc + p.translate(acc.width() + 30, 0)
    return p


def draw(src, recipe):
    """The Glyph of a table recipe (not "kept")."""
    kind, _, rest = recipe.partition(":")
    if kind == "glyph":
        font, hexcode = rest.split(":")
        return _natural_glyph(src, font, chr(int(hexcode, 16)))
    if kind == "word":
        font, text = rest.split(":", 1)
        p, x = Path(), 0.0
        for part in text.split(" "):
            q, adv = src.text(font, part)
            p.add(q.translate(x, 0))
            x += adv + 0.3 * src.units(font)  # a word space
        return _glyph(p, 0, 360)
    if kind == "enclosed":
        frame, text = rest.split(":")
        return _glyph(_enclosed(src, frame, text), 0, 460)
    if kind == "jianpu":
        digit, marks = rest.split(":")
        p = _jianpu(src, digit, marks)
        b = p.bounds()
        return _glyph(p, 0, min(500, b[3] - b[1]))
    if kind in ("mark", "folk"):
        base, variant = rest.split(":")
        p = _folk_mark(src, base, variant) if kind == "folk" else _general_mark(base, variant)
        b = p.bounds()
        return _glyph(p, 0, min(420, max(b[3] - b[1], 40)))
    raise SystemExit("unknown recipe " + recipe)


def build(src, have):
    """Code point -> Glyph for every table row not already in have; fails on a kept row the
    font does not draw."""
    out = {}
    for code, _, name, _, recipe in read_table():
        if recipe == "kept":
            if code not in have:
                raise SystemExit("U+%04X (%s) is marked kept but not drawn" % (code, name))
            continue
        out[code] = draw(src, recipe)
    return out


if __name__ == "__main__":
    if "--write-table" in sys.argv:
        write_table()
