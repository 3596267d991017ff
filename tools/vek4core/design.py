"""The glyphs of the core font, in font units (1000 per em, y up, baseline at 0, line top at 500).

Glyphs that the program scales by ink box are fitted exactly to their box; glyphs of a run share
one frame and one transform; glyphs that the program sets as text have advances that matter.
"""

import math

from geom import (Contour, Path, difference, ellipse, intersection,
                  mitred_polyline, polygon, rect, ring, stroke, union)

# Ink boxes (x_min, y_min, x_max, y_max) of the glyphs the program draws by box.
BOXES = {
    0xF011: (-1, -8, 72, 708),      # script vertical stroke
    0xF012: (0, 14, 713, 87),       # script horizontal stroke
    0xF013: (80, 381, 113, 423),    # script dot
    0x0030: (0, 0, 400, 500),       # note digit 0, face 0
    0x0021: (0, -93, 200, 500),     # natural
    0x0024: (0, 182, 226, 500),     # staccato wedge
    0x0025: (0, 236, 345, 500),     # accent
    0x0026: (0, 450, 400, 500),     # tenuto
    0x0027: (0, 229, 450, 500),     # fermata
    0x0028: (0, 314, 450, 500),     # mordent
    0x002A: (0, 182, 226, 500),     # hollow staccato wedge
    0x002B: (0, 314, 451, 500),     # lower mordent
    0x0029: (-12, 234, 488, 500),   # trill
    0x002D: (0, 0, 111, 500),       # accompaniment bracket
    0x0054: (0, 100, 400, 500),     # general digit 0 (meters, tuplets)
    0x005E: (0, 0, 400, 500),       # general digit 0 (ordinals, tempo)
    0x0068: (0, 0, 500, 500),       # key letter C
    0xF0A0: (0, 0, 1100, 500),      # key prefix "1="
    0x007E: (0, 0, 1100, 500),      # tempo: quarter =
    0x0020: (0, 0, 1200, 500),      # tempo: eighth =
    0x00B6: (0, 0, 1300, 500),      # tempo: dotted quarter =
    0x00B7: (0, 0, 1100, 500),      # tempo: half =
    0x00B9: (0, 0, 1300, 500),      # tempo: dotted half =
    0x006F: (0, 0, 400, 500),       # free meter
    0x002C: (0, 0, 264, 345),       # breath mark
    0x0075: (0, -2, 1197, 436),     # ppp
    0x0076: (0, -2, 821, 436),      # pp
    0x0077: (20, -2, 465, 436),     # p
    0x0078: (0, -2, 800, 436),      # mp
    0x0079: (0, -2, 800, 583),      # mf
    0x007A: (22, 5, 495, 603),      # f
    0x007B: (30, 8, 831, 593),      # ff
    0x007C: (0, -2, 1087, 583),     # fff
    0x0070: (8, -3, 915, 363),      # D.S.
    0x0071: (1, -3, 927, 366),      # D.C.
    0x0072: (23, -1, 1016, 355),    # Fine
    0x0073: (0, 0, 551, 630),       # coda
    0x0074: (0, 0, 356, 537),       # segno
    0x00A8: (0, 0, 155, 700),       # round bracket, left
    0x00A9: (0, 0, 155, 700),       # round bracket, right
    0x00A2: (0, 0, 233, 500),       # slide up, arrow
    0x00A3: (0, 0, 233, 500),       # slide down, arrow
    0x00A4: (0, 0, 252, 500),       # slide up, wave
    0x00A5: (0, 0, 252, 500),       # slide down, wave
    0x00A6: (0, 0, 150, 500),       # quarter tone up
    0x00A7: (0, 0, 150, 500),       # quarter tone down
    0x002F: (0, 0, 266, 286),       # return
    0x00B8: (0, 0, 441, 441),       # return with new section
    0x00A0: (0, -141, 141, 859),    # system brace
    0x00AF: (0, 176, 280, 500),     # tremolo
    0x00B0: (0, 24, 125, 500),      # vertical wave
    0x00B1: (0, 0, 35, 500),        # vertical line
    0x00B2: (0, 375, 476, 500),     # horizontal wave
    0xF070: (0, 385, 320, 500),     # horizontal zigzag
    0xF071: (0, 204, 360, 500),     # horizontal sawtooth
    0xF072: (0, 174, 406, 500),     # horizontal sine
    0xF073: (0, 352, 316, 500),     # horizontal arches
    0x00B3: (0, 465, 400, 500),     # horizontal line
    0x00B4: (0, 320, 180, 500),     # ring
    0x00B5: (0, 375, 125, 500),     # dot
    0xF05E: (-29, 138, 735, 646),   # rit.
    0xF040: (8, -3, 1161, 363),     # D.S.1
    0xF041: (8, -3, 1161, 363),     # D.S.2
    0xF042: (0, 0, 714, 537),       # segno 1
    0xF043: (0, 0, 714, 537),       # segno 2
    0xF044: (8, -10, 1240, 363),    # D.S.3
    0xF045: (8, -3, 1623, 363),     # D.S.1,2
    0xF046: (8, -3, 1623, 363),     # D.S.1,3
    0xF047: (8, -3, 1623, 363),     # D.S.2,3
    0xF048: (0, 0, 714, 537),       # segno 3
    0xF049: (0, 0, 1123, 537),      # segno 1,2
    0xF04A: (0, 0, 1123, 537),      # segno 1,3
    0xF04B: (0, 0, 1123, 537),      # segno 2,3
}

# Runs whose members share the frame of their first member: (first code point, count, frame).
RUNS = [
    (0x0030, 36, (0, 0, 400, 500)),      # note digits 0-7 and the drum X, four faces
    (0x0021, 3, (0, -93, 200, 500)),     # natural, sharp, flat
    (0x0054, 10, (0, 100, 400, 500)),    # general digits 0-9
    (0x005E, 10, (0, 0, 400, 500)),      # general digits 0-9, second set
    (0x0068, 7, (0, 0, 500, 500)),       # key letters C D E F G A B
    (0xF0A0, 7, (0, 0, 1100, 500)),      # key prefixes 1= .. 7=
]

class Glyph:
    def __init__(self, path, advance=None):
        self.path = path
        self.advance = advance


# ------------------------------------------------------------------ helpers

def _fit_box(path, code):
    return path.fit(*BOXES[code])


def _squeeze_into(path, x0, x1, align="centre"):
    """Narrowed about its centre if wider than x0..x1, then moved inside."""
    b = path.bounds()
    w = b[2] - b[0]
    if w > x1 - x0:
        c = (b[0] + b[2]) / 2
        path = path.scale((x1 - x0) / w, 1, origin=(c, 0))
        b = path.bounds()
    if align == "left":
        return path.translate(x0 - b[0], 0)
    if b[0] < x0:
        path = path.translate(x0 - b[0], 0)
    elif b[2] > x1:
        path = path.translate(x1 - b[2], 0)
    return path


def _fit_vert(path, y0, y1):
    """Squashed vertically (about its centre) only if taller than y0..y1, then moved inside."""
    b = path.bounds()
    h = b[3] - b[1]
    if h > y1 - y0:
        path = path.scale(1, (y1 - y0) / h, origin=(0, (b[1] + b[3]) / 2))
        b = path.bounds()
    if b[1] < y0:
        path = path.translate(0, y0 - b[1])
    elif b[3] > y1:
        path = path.translate(0, y1 - b[3])
    return path


def _set_row(parts, box, flex, max_track=None):
    """Places parts (Paths already at one common scale, each with its own advance) left to right,
    scales the row uniformly to the box height and then meets the box width by widening or
    narrowing the flexible gaps (flex: a weight per gap), any rest by a horizontal scale."""
    x0, y0, x1, y1 = box
    row = Path()
    x = 0.0
    offsets = []
    for p, adv in parts:
        offsets.append(x)
        x += adv
    # first pass: natural row
    for (p, adv), off in zip(parts, offsets):
        row.add(p.translate(off, 0))
    b = row.bounds()
    s = (y1 - y0) / (b[3] - b[1])
    want = (x1 - x0) / s
    have = b[2] - b[0]
    total_flex = sum(flex) or 1.0
    delta = want - have
    if max_track is not None:
        limit = max_track * total_flex
        delta = max(-limit, min(limit, delta))
    row = Path()
    shift = 0.0
    for i, ((p, adv), off) in enumerate(zip(parts, offsets)):
        row.add(p.translate(off + shift, 0))
        if i < len(flex):
            shift += delta * flex[i] / total_flex
    return row.fit(*box)


# ------------------------------------------------------------------ pen styles

def _script_pen(pieces, width, profile=None, nib=(1.0, 0.62, 35.0)):
    """A pen with a slanted oval nib, for the handwritten face."""
    return stroke(pieces, width, profile, nib)


def _taper(a=0.55, b=1.0, c=0.6, peak=0.35):
    """Pressure along a stroke: a at the start, b at `peak`, c at the end."""
    def f(s):
        if s < peak:
            t = s / peak
            return a + (b - a) * math.sin(t * math.pi / 2)
        t = (s - peak) / (1 - peak)
        return b + (c - b) * (1 - math.cos(t * math.pi / 2))
    return f


# ------------------------------------------------------------------ note digits

def digits_from_source(src, font, frame, align="centre"):
    """Digits 0-9 and X of a source font under one transform that fits its '0' to the frame."""
    x0, y0, x1, y1 = frame
    zero = src.path(font, "0")
    b = zero.bounds()
    sx = (x1 - x0) / (b[2] - b[0])
    sy = (y1 - y0) / (b[3] - b[1])
    tf = dict(a=sx, d=sy, e=x0 - sx * b[0], f=y0 - sy * b[1])
    out = {}
    for ch in "0123456789":
        p = src.path(font, ch).transform(**tf)
        if ch == "0":
            out[ch] = p
            continue
        p = _fit_vert(p, y0, y1)
        out[ch] = _squeeze_into(p, x0, x1, align)
    # the drum X stands as high as a flat digit and a little narrower than the frame
    one = out["1"].bounds()
    x = src.path(font, "X")
    xb = x.bounds()
    s = (one[3] - one[1]) / (xb[3] - xb[1])
    x = x.transform(a=s, d=s).translate(0, one[1] - s * xb[1])
    xb = x.bounds()
    cx = (x0 + x1) / 2
    w = min(xb[2] - xb[0], 0.86 * (x1 - x0))
    out["X"] = x.fit(cx - w / 2, xb[1], cx + w / 2, xb[3])
    return out


SCRIPT_DIGITS = {
    # centre lines of the handwritten digits in a 400 x 500 frame; each inner list is one stroke
    "0": [[((232, 488), (120, 500), (46, 400), (44, 250)), ((44, 250), (42, 100), (112, 10), (200, 10)),
           ((200, 10), (292, 10), (356, 100), (356, 252)), ((356, 252), (356, 400), (300, 488), (210, 490)),
           ((210, 490), (185, 490), (168, 484), (150, 472))]],
    "1": [[((95, 380), (150, 420), (200, 460), (240, 492))],
          [((240, 492), (228, 330), (214, 170), (200, 8))]],
    "2": [[((62, 370), (80, 455), (150, 494), (212, 494)), ((212, 494), (298, 494), (348, 440), (348, 370)),
           ((348, 370), (348, 285), (262, 210), (52, 14))],
          [((52, 14), (150, 30), (265, 0), (372, 20))]],
    "3": [[((70, 430), (108, 478), (165, 494), (218, 494)), ((218, 494), (298, 494), (340, 452), (338, 392)),
           ((338, 392), (335, 322), (262, 286), (172, 282))],
          [((172, 282), (292, 286), (364, 228), (362, 150)), ((362, 150), (360, 60), (282, 6), (190, 6)),
           ((190, 6), (122, 6), (72, 32), (44, 74))]],
    "4": [[((262, 494), (180, 380), (100, 265), (28, 150))],
          [((28, 150), (140, 152), (260, 150), (380, 156))],
          [((292, 340), (290, 230), (288, 120), (284, 6))]],
    "5": [[((112, 488), (190, 494), (270, 490), (354, 496))],
          [((112, 488), (106, 420), (98, 350), (90, 290))],
          [((90, 290), (160, 330), (250, 334), (304, 300)), ((304, 300), (362, 262), (372, 180), (352, 118)),
           ((352, 118), (322, 30), (244, 6), (172, 6)), ((172, 6), (112, 6), (70, 26), (44, 56))]],
    "6": [[((322, 468), (262, 498), (170, 498), (120, 440)), ((120, 440), (62, 372), (46, 282), (50, 182)),
           ((50, 182), (54, 62), (128, 6), (208, 6)), ((208, 6), (298, 6), (356, 70), (356, 150)),
           ((356, 150), (356, 240), (292, 296), (212, 296)), ((212, 296), (142, 296), (82, 252), (56, 190))]],
    "7": [[((44, 484), (150, 500), (260, 480), (362, 494))],
          [((362, 494), (290, 364), (222, 200), (178, 6))]],
    "X": [[((66, 476), (160, 320), (260, 170), (352, 14))],
          [((342, 484), (250, 330), (150, 170), (58, 10))]],
}


def script_digit(ch, width=76):
    strokes = SCRIPT_DIGITS[ch]
    p = Path()
    for st in strokes:
        prof = _taper(0.5, 1.0, 0.55) if len(st) > 1 else _taper(0.6, 1.0, 0.5, 0.45)
        p.add(_script_pen(st, width, prof))
    return union(p.slant(8, y0=0))


def script_digits(frame):
    x0, y0, x1, y1 = frame
    raw = {ch: script_digit(ch) for ch in SCRIPT_DIGITS}
    b = raw["0"].bounds()
    sx = (x1 - x0) / (b[2] - b[0])
    sy = (y1 - y0) / (b[3] - b[1])
    tf = dict(a=sx, d=sy, e=x0 - sx * b[0], f=y0 - sy * b[1])
    out = {}
    for ch, p in raw.items():
        p = p.transform(**tf)
        if ch != "0":
            p = _squeeze_into(_fit_vert(p, y0, y1), x0, x1)
        out[ch] = p
    return out


# ------------------------------------------------------------------ accidentals

def natural():
    stem, bar, rise = 26, 62, 36
    p = Path()
    # left stem from the top to the lower bar, right stem from the upper bar to the bottom
    p.add(rect(0, 60, stem, 593))
    p.add(rect(200 - stem, 0, 200, 533))
    p.add(polygon([(0, 380), (0, 380 + bar), (200, 380 + bar + rise), (200, 380 + rise)]))
    p.add(polygon([(0, 150), (0, 150 + bar), (200, 150 + bar + rise), (200, 150 + rise)]))
    return union(p).translate(0, -93)


def sharp():
    stem, bar, rise = 22, 64, 44
    p = Path()
    p.add(rect(50, 20, 50 + stem, 563))
    p.add(rect(128, 40, 128 + stem, 593))
    p.add(rect(128, 0, 128 + stem, 40))  # keeps the stems apart at the bottom
    p.add(polygon([(0, 350), (0, 350 + bar), (200, 350 + bar + rise), (200, 350 + rise)]))
    p.add(polygon([(0, 150), (0, 150 + bar), (200, 150 + bar + rise), (200, 150 + rise)]))
    p = union(p)
    return p.fit(0, -93, 200, 500)


def flat():
    stem = rect(0, 0, 28, 593)
    bowl = Contour((14, 200), [('C', (60, 252), (112, 278), (152, 264)), ('C', (196, 249), (206, 196), (182, 150)),
                               ('C', (152, 94), (80, 38), (14, 0)), ('L', (14, 200))])
    counter = Contour((28, 44), [('C', (74, 74), (118, 116), (132, 158)), ('C', (144, 196), (122, 222), (94, 214)),
                                 ('C', (64, 205), (42, 186), (28, 166)), ('L', (28, 44))])
    body = union(stem + Path([bowl.reversed() if bowl.area() > 0 else bowl]))
    return difference(body, Path([counter])).fit(0, -93, 200, 500)


# ------------------------------------------------------------------ articulations and marks

def wedge(hollow=False):
    """A wedge pointing down at the note, its sides slightly hollowed."""
    outer = Path([Contour((0, 500), [('C', (75, 507), (151, 507), (226, 500)), ('C', (198, 420), (150, 300), (117, 182)),
                                      ('L', (109, 182)), ('C', (76, 300), (28, 420), (0, 500))])])
    outer = outer.fit(0, 182, 226, 500)
    if not hollow:
        return outer
    inner = outer.scale(0.56, 0.6, origin=(113, 405))
    return difference(outer, inner).fit(0, 182, 226, 500)


def accent():
    t = 42
    slope = (500 - 368) / 345
    inner_x = 345 - t / slope
    return polygon([(0, 500), (345, 368), (0, 236), (0, 236 + t), (inner_x, 368), (0, 500 - t)])


def fermata():
    cx, cy = 225, 236
    rx, ry = 225, 264
    tx, ty = 18, 58
    k = 0.5522847498
    outer_l = (cx - rx, cy)
    top = (cx, cy + ry)
    outer_r = (cx + rx, cy)
    irx, iry = rx - tx, ry - ty
    segs = [
        ('C', (cx - rx, cy + ry * k), (cx - rx * k, cy + ry), top),
        ('C', (cx + rx * k, cy + ry), (cx + rx, cy + ry * k), outer_r),
        ('L', (cx + irx, cy)),
        ('C', (cx + irx, cy + iry * k), (cx + irx * k, cy + iry), (cx, cy + iry)),
        ('C', (cx - irx * k, cy + iry), (cx - irx, cy + iry * k), (cx - irx, cy)),
        ('L', outer_l),
    ]
    arc = Path([Contour(outer_l, segs)])
    dot = ellipse(cx, 229 + 40, 40, 40)
    return Path(arc.contours + dot.contours).fit(0, 229, 450, 500)


def mordent(lower=False):
    # an engraved zigzag: hairline rises, heavy falls, pointed turns
    pts = [(0, 40), (92, 176), (180, 40), (272, 176), (360, 40), (452, 176)]
    widths = [16, 58, 16, 58, 16]
    z = mitred_polyline(pts, widths)
    if not lower:
        return z.fit(0, 314, 450, 500)
    b = z.bounds()
    mid = (b[0] + b[2]) / 2
    h = b[3] - b[1]
    z.add(rect(mid - 10, b[1] - 0.2 * h, mid + 10, b[3] + 0.2 * h))
    return union(z).fit(0, 314, 451, 500)


def trill(src):
    t = src.glyph("serif-bolditalic", "t")
    r = src.glyph("serif-bolditalic", "r")
    return _set_row([t, r], BOXES[0x0029], flex=[1.0], max_track=140)


def breath():
    # a V whose right arm is the heavier
    return polygon([(0, 345), (36, 345), (140, 58), (226, 345), (264, 345), (146, 0), (120, 0)]).fit(0, 0, 264, 345)


def paren(x0, y0, x1, y1, mid_thick, end_thick):
    """A left round bracket in the box: outer and inner arcs meeting in thin ends."""
    h = y1 - y0
    outer = Contour((x1, y1), [('C', (x0 + (x1 - x0) * 0.05, y1 - h * 0.18), (x0 + (x1 - x0) * 0.05, y0 + h * 0.18), (x1, y0))])
    ix = x0 + mid_thick
    inner_segs = [('L', (x1, y0 + end_thick)),
                  ('C', (ix + (x1 - ix) * 0.1, y0 + h * 0.2), (ix + (x1 - ix) * 0.1, y1 - h * 0.2), (x1, y1 - end_thick)),
                  ('L', (x1, y1))]
    c = Contour((x1, y1), outer.segs + inner_segs)
    c = c if c.area() < 0 else c.reversed()
    return Path([c]).fit(x0, y0, x1, y1)


def return_mark(section=False):
    p = Path()
    t = 34
    if not section:
        # a line down on the right, turning left, with the arrow head at its end
        p.add(rect(266 - t, 110, 266, 286))
        p.add(rect(80, 110 - t / 2, 266, 110 + t / 2))
        p.add(polygon([(0, 110), (100, 200), (100, 20)]))
        return union(p).fit(0, 0, 266, 286)
    p.add(rect(441 - t, 150, 441, 441))
    p.add(rect(441 - 2.6 * t, 150, 441 - 1.6 * t, 441))
    p.add(rect(120, 150 - t / 2, 441, 150 + t / 2))
    p.add(polygon([(0, 150), (150, 290), (150, 10)]))
    return union(p).fit(0, 0, 441, 441)


def arrow_curve(up=True, wavy=False):
    """A slide: a rising or falling curve (or wave) ending in an arrow head."""
    w = 252 if wavy else 233
    if wavy:
        pts = []
        for i in range(0, 41):
            t = i / 40
            y = 30 + t * 360
            x = 40 + t * 130 + 32 * math.sin(t * 4 * math.pi)
            pts.append((x, y))
        pieces = [(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
        end, direction = pts[-1], (130 / 360, 1)
    else:
        pieces = [((30, 20), (40, 220), (110, 340), (185, 400))]
        end, direction = (185, 400), (75, 60)
    body = stroke(pieces, 34, nib=(1.0, 1.0, 0.0))
    d = math.hypot(*direction)
    ux, uy = direction[0] / d, direction[1] / d
    nx, ny = -uy, ux
    tip = (end[0] + ux * 95, end[1] + uy * 95)
    back = (end[0] - ux * 25, end[1] - uy * 25)
    head = polygon([tip, (back[0] + nx * 62, back[1] + ny * 62), (end[0] + ux * 10, end[1] + uy * 10),
                    (back[0] - nx * 62, back[1] - ny * 62)])
    p = union(body + head)
    if not up:
        p = p.mirror_y(250)
    return p.fit(0, 0, w, 500)


def straight_arrow(up=True):
    t = 34
    p = union(rect(75 - t / 2, 0, 75 + t / 2, 380) + polygon([(0, 330), (75, 500), (150, 330), (75, 370)]))
    if not up:
        p = p.mirror_y(250)
    return p.fit(0, 0, 150, 500)


def brace():
    # the upper half from its top tip to the middle point; the lower half is its mirror
    upper = [((138, 996), (66, 975), (52, 890), (56, 760)), ((56, 760), (60, 610), (48, 526), (4, 500))]

    def prof(s):
        if s < 0.45:
            return 0.16 + 0.84 * math.sin(s / 0.45 * math.pi / 2)
        return 1.0 - 0.82 * ((s - 0.45) / 0.55) ** 1.4
    half = stroke(upper, 64, prof, nib=(1.0, 0.45, 0.0))
    p = union(half + half.mirror_y(500))
    return p.fit(0, -141, 141, 859)


def tremolo():
    p = Path()
    thick, rise, pitch = 56, 96, 86
    for i in range(3):
        y = 176 + i * pitch
        p.add(polygon([(0, y), (0, y + thick), (280, y + thick + rise), (280, y + rise)]))
    return p.fit(0, 176, 280, 500)


def _periodic_wave(f, period, thickness, lo, hi):
    """One period of a line along y = f(x), drawn with a round pen and cut straight at both ends
    so that copies set side by side join."""
    xs = [-0.25 * period + i * period * 1.5 / 120 for i in range(121)]
    pts = [(x, f(x)) for x in xs]
    pieces = [(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    band = stroke(pieces, thickness, nib=(1.0, 1.0, 0.0), step=4.0)
    return intersection(band, rect(0, lo - 1000, period, hi + 1000))


def wave_horz(code):
    if code == 0x00B2:
        p = _periodic_wave(lambda x: 38 * math.sin(2 * math.pi * x / 476), 476, 48, -100, 100)
    elif code == 0xF070:
        def zig(x):
            u = (x / 320) % 1.0
            return 38 * (4 * u if u < 0.25 else 2 - 4 * u if u < 0.75 else 4 * u - 4)
        p = _periodic_wave(zig, 320, 40, -100, 100)
    elif code == 0xF071:
        def zig2(x):
            u = (x / 360) % 1.0
            return 120 * (4 * u if u < 0.25 else 2 - 4 * u if u < 0.75 else 4 * u - 4)
        p = _periodic_wave(zig2, 360, 50, -300, 300)
    elif code == 0xF072:
        p = _periodic_wave(lambda x: 136 * math.sin(2 * math.pi * x / 406), 406, 56, -300, 300)
    else:
        def arch(x):
            u = ((x / 316) % 1.0) * 2 - 1
            return 110 * math.sqrt(max(0.0, 1 - u * u))
        p = _periodic_wave(arch, 316, 38, -100, 200)
    return _fit_box(p, code)


def wave_vert():
    p = _periodic_wave(lambda x: 38 * math.sin(2 * math.pi * x / 476), 476, 48, -100, 100)
    return p.rotate(90).fit(*BOXES[0x00B0])


def coda():
    p = ring(275, 315, 190, 222, 56, 26)
    p.add(rect(275 - 12, 0, 275 + 12, 630))
    p.add(rect(0, 315 - 12, 551, 315 + 12))
    return union(p).fit(0, 0, 551, 630)


def segno():
    s = [((292, 430), (270, 492), (200, 500), (150, 490)), ((150, 490), (80, 472), (64, 408), (96, 360)),
         ((96, 360), (140, 300), (252, 258), (276, 180)), ((276, 180), (296, 110), (250, 44), (170, 40)),
         ((170, 40), (110, 38), (70, 70), (66, 110))]
    p = stroke(s, 76, _taper(0.4, 1.0, 0.4, 0.5), nib=(1.0, 0.3, 40.0))
    p.add(ellipse(288, 424, 34, 34))
    p.add(ellipse(76, 106, 34, 34))
    p.add(polygon([(18, 30), (36, 22), (340, 505), (322, 513)]))
    p.add(ellipse(54, 240, 32, 32))
    p.add(ellipse(306, 300, 32, 32))
    return union(p).fit(0, 0, 356, 537)


def free_meter():
    p = Path()
    p.add(stroke([((20, 330), (380, 340))], 52, nib=(1.0, 1.0, 0.0)))
    p.add(stroke([((120, 490), (118, 180))], 52, nib=(1.0, 1.0, 0.0)))
    p.add(stroke([((290, 490), (292, 300), (270, 110), (140, 20))], 52, nib=(1.0, 1.0, 0.0)))
    return union(p).fit(0, 0, 400, 500)


def script_marks():
    vert = stroke([((30, 0), (40, 240), (24, 480), (36, 716))], 70, _taper(0.7, 1.0, 0.45, 0.3), nib=(1.0, 0.8, 20.0))
    horz = stroke([((0, 40), (240, 52), (480, 30), (713, 44))], 70, _taper(0.75, 1.0, 0.4, 0.3), nib=(1.0, 0.8, 70.0))
    dot = stroke([((10, 34), (26, 8))], 34, _taper(0.8, 1.0, 0.6, 0.5), nib=(1.0, 0.85, 30.0))
    return {0xF011: union(vert).fit(*BOXES[0xF011]),
            0xF012: union(horz).fit(*BOXES[0xF012]),
            0xF013: union(dot).fit(*BOXES[0xF013])}


# ------------------------------------------------------------------ words

def _letters(src, font, text, xscale=None):
    xscale = xscale or {}
    parts = []
    for ch in text:
        p, adv = src.glyph(font, ch)
        k = xscale.get(ch, 1.0)
        parts.append((p.scale(k, 1), adv * k))
    return parts


def dynamic(src, code, text):
    parts = _letters(src, "serif-bolditalic", text, {"m": 0.8})
    # letters of a dynamic mark stand close: their advances are cut before the row is fitted
    parts = [(p, adv * 0.86) for p, adv in parts]
    flex = [1.0] * (len(parts) - 1)
    p = _set_row(parts, BOXES[code], flex, max_track=160) if flex else parts[0][0].fit(*BOXES[code])
    return union(p).fit(*BOXES[code])


def word(src, code, text, font="serif-bolditalic", max_track=260):
    parts = _letters(src, font, text)
    p = _set_row(parts, BOXES[code], [1.0] * (len(parts) - 1), max_track=max_track)
    return union(p).fit(*BOXES[code])


def repeat_variant(src, code, base, numbers, head):
    """D.S. or segno followed by the numbers of the passes it belongs to ("1", "1,2", ...), the
    numbers as high as the capitals of D.S."""
    s = (BOXES[0x0070][3] - BOXES[0x0070][1]) / src.path("serif-bolditalic", "D").height()
    x = head.bounds()[2] + (40 if base == "DS" else 110)
    row = Path(head.contours)
    for i, ch in enumerate(numbers):
        p, adv = src.glyph("serif-bolditalic", ch)
        p = p.scale(s)
        if i == 0:
            x -= p.bounds()[0]
        row.add(p.translate(x, 0))
        x += adv * s * (0.8 if ch == "," else 0.92)
    return row.fit(*BOXES[code])


# ------------------------------------------------------------------ key signatures and tempo marks

EQUALS_BAR = 46
EQUALS_GAP = 96


def equals(x0, x1, cy=250):
    half = EQUALS_GAP / 2
    return rect(x0, cy + half, x1, cy + half + EQUALS_BAR) + rect(x0, cy - half - EQUALS_BAR, x1, cy - half)


def key_letters(src):
    letters = "CDEFGAB"
    c = src.path("sans", "C")
    b = c.bounds()
    sx = 500 / (b[2] - b[0])
    sy = 500 / (b[3] - b[1])
    out = {}
    for i, ch in enumerate(letters):
        p = src.path("sans", ch).transform(a=sx, d=sy, e=-sx * b[0], f=-sy * b[1])
        p = _squeeze_into(_fit_vert(p, 0, 500), 0, 500, align="left")
        out[0x0068 + i] = p
    return out


def key_prefixes(src):
    out = {}
    eq = equals(600, 1100)
    for i in range(7):
        d = src.path("sans", str(i + 1))
        d = d.fit_height(0, 500, x0=0)
        d = _squeeze_into(d, 0, 420, align="left")
        out[0xF0A0 + i] = Path(d.contours + eq.contours)
    return out


def note_value(kind):
    """A note drawn for tempo marks: head on the baseline, stem up to the line top."""
    head_rx, head_ry, angle = 104, 72, 20
    hx, hy = 104, 80
    p = Path()
    if kind in ("half", "halfdot"):
        outer = ellipse(hx, hy, head_rx, head_ry, angle)
        inner = ellipse(hx, hy, head_rx * 0.78, head_ry * 0.42, angle + 22)
        p.add(Path(outer.contours + [c.reversed() for c in inner.contours]))
    else:
        p.add(ellipse(hx, hy, head_rx, head_ry, angle))
    # stem on the right side of the head
    sb = p.bounds()
    stem_r = sb[2] - 3
    p.add(rect(stem_r - 26, hy + 12, stem_r, 500))
    if kind == "eighth":
        flag = [((stem_r - 13, 480), (stem_r + 10, 370), (stem_r + 140, 360), (stem_r + 100, 170))]
        p.add(stroke(flag, 40, _taper(1.0, 0.9, 0.3, 0.2), nib=(1.0, 0.5, 70.0)))
    if kind in ("quarterdot", "halfdot"):
        p.add(ellipse(stem_r + 72, hy + 8, 30, 30))
    p = union(p)
    return p.translate(-p.bounds()[0], -p.bounds()[1])


TEMPO = {0x007E: "quarter", 0x0020: "eighth", 0x00B6: "quarterdot", 0x00B7: "half", 0x00B9: "halfdot"}


def tempo(code):
    note = note_value(TEMPO[code])
    x1 = BOXES[code][2]
    gap = 280
    x0 = note.bounds()[2] + gap
    return Path(note.contours + equals(x0, x1).contours).fit(*BOXES[code])


# ------------------------------------------------------------------ glyphs set as text

CHORD_CAP = 430  # cap height of chord names: they stand on the baseline of the 500-unit line


def _chord_scale(src):
    return CHORD_CAP / src.path("sans", "H").height()


def circled_digit(src, digit, diameter=470):
    r = diameter / 2
    p = ring(r, r, r, r, 34)
    d = src.path("sans", str(digit))
    d = d.fit_height(r - 135, r + 135, xc=r)
    return Path(p.contours + d.contours)


def roman(src, n, upper=True):
    numerals = ["I", "II", "III", "IV", "V", "VI", "VII"][n - 1]
    if not upper:
        numerals = numerals.lower()
    s = _chord_scale(src)
    x = 0.0
    out = Path()
    for ch in numerals:
        p, adv = src.glyph("serif", ch)
        b = p.bounds()
        out.add(p.translate(x - b[0] + 20, 0))
        x += (b[2] - b[0]) + 20
    out = out.scale(s)
    return out, x * s + 40 * s


def chord_glyphs(src):
    s = _chord_scale(src)
    out = {}
    for c in range(0x21, 0x7F):
        ch = chr(c)
        p, adv = src.glyph("sans", ch)
        out[0xF780 + c - 0x21] = Glyph(p.scale(s), round(adv * s))
    # the first two hold circled numbers for upper indices; "#" and "b" are the sharp and the flat
    for i, code in enumerate((0xF780, 0xF781)):
        g = circled_digit(src, i + 1)
        g = g.scale(CHORD_CAP / 470).translate(20, 0)
        out[code] = Glyph(g, round(CHORD_CAP + 40))
    sh = sharp().fit_height(-60, 470, x0=30)
    out[0xF782] = Glyph(sh, round(sh.bounds()[2] + 30))
    fl = flat().fit_height(0, 470, x0=30)
    out[0xF7C1] = Glyph(fl, round(fl.bounds()[2] + 30))
    for i, ch in enumerate("ABCDEFG"):
        out[0xF716 + i] = out[0xF780 + ord(ch) - 0x21]
    for i in range(7):
        g = circled_digit(src, i + 1).translate(20, 0)
        out[0xF70D + i] = Glyph(g, 510)
        r, adv = roman(src, i + 1, True)
        out[0xF71D + i] = Glyph(r, round(adv))
        r, adv = roman(src, i + 1, False)
        out[0xF724 + i] = Glyph(r, round(adv))
    return out


def inside_measure_sign():
    p = Path()
    p.add(ring(250, 250, 110, 200, 48, 30))
    left = paren(0, 40, 80, 460, 40, 8).mirror_x(40)
    right = paren(420, 40, 500, 460, 40, 8)
    p.add(left.translate(0, 0), right)
    return Glyph(p.translate(30, 0), 560)


def text_glyphs(src):
    out = chord_glyphs(src)
    out[0xF008] = inside_measure_sign()
    lp = paren(30, -30, 130, 530, 36, 6)
    out[0xF00D] = Glyph(lp, 160)
    out[0xF00E] = Glyph(lp.mirror_x(80), 160)
    out[0xF00C] = Glyph(rect(0, 232, 500, 268), 500)
    out[0xF0D4] = Glyph(system_bracket(), 240)
    out[0xF02C] = Glyph(ellipse(75, 165, 48, 48) + ellipse(75, 335, 48, 48), 150)
    out[0xF20B] = Glyph(arrow_curve(True, True).fit(30, 0, 282, 500), 312)
    out[0xF20D] = Glyph(arrow_curve(False, True).fit(30, 0, 282, 500), 312)
    out[0xF062] = Glyph(arrow_curve(True, False).fit(30, 0, 263, 500), 293)
    out[0xF063] = Glyph(arrow_curve(False, False).fit(30, 0, 263, 500), 293)
    out[0xF523] = Glyph(star(250, 215, 235), 500)
    out.update(demonstration_signs(src))
    return out


def _sign(path, box=(40, 0, 360, 400), side=40):
    """A plain sign fitted to a box on the baseline, with equal side bearings."""
    p = path.fit(*box)
    return Glyph(p, round(box[2] + side))


def demonstration_signs(src):
    """Extension signs and drum characters that the demonstration sets of favourite keys and drum
    pitches name: plain, clearly distinct marks, so that every one of them shows."""
    t = 46
    bow_down = union(rect(0, 0, t, 400) + rect(0, 400 - t, 320, 400) + rect(320 - t, 0, 320, 400))
    corner = union(rect(0, 0, t, 400) + rect(0, 0, 320, t))
    vee = mitred_polyline([(0, 400), (160, 0), (320, 400)], [t, t])
    plus = union(rect(0, 160 - t / 2, 320, 160 + t / 2) + rect(160 - t / 2, 0, 160 + t / 2, 320))
    arch = intersection(ring(200, 0, 200, 200, t), rect(-10, 0, 410, 210))
    diamond = polygon([(200, 0), (400, 200), (200, 400), (0, 200)])
    out = {
        # favourite keys R, T and U, Y, 6, 7
        0xF300: _sign(bow_down),
        0xF301: _sign(vee),
        0xF302: _sign(ring(150, 150, 150, 150, t), (40, 100, 300, 360)),
        0xF304: _sign(plus, (40, 40, 360, 360)),
        0xF305: _sign(union(plus.rotate(45, (160, 160))), (40, 40, 360, 360)),
        # favourite keys 8, 9, 0, Q, W, E
        0xF508: _sign(vee.mirror_y(200)),
        0xF509: _sign(corner),
        0xF50D: _sign(arch, (40, 200, 400, 380)),
        0xF50E: _sign(arch.mirror_y(100), (40, 20, 400, 200)),
        0xF52C: _sign(union(rect(0, 0, 320, t) + rect(0, 150, 320, 150 + t) + rect(0, 300, 320, 300 + t))),
        0xF52F: _sign(bow_down.mirror_y(200)),
        # drum characters: filled and open circle, triangle, square, diamonds, open star
        0xF148: _sign(ellipse(200, 200, 200, 200), (40, 0, 400, 360)),
        0xF14B: _sign(ring(200, 200, 200, 200, t), (40, 0, 400, 360)),
        0xF14C: _sign(polygon([(0, 0), (400, 0), (200, 360)]), (40, 0, 400, 360)),
        0xF5CE: _sign(rect(0, 0, 320, 320), (40, 0, 360, 320)),
        0xF5CF: _sign(diamond, (40, 0, 400, 400)),
        0xF5D0: _sign(difference(diamond, diamond.scale(0.7, origin=(200, 200))), (40, 0, 400, 400)),
        0xF522: Glyph(difference(star(250, 215, 235), star(250, 215, 235).scale(0.55, origin=(250, 215))), 500),
    }
    # favourite keys 1 to 5: finger numbers
    for i in range(5):
        d = src.path("sans", str(i + 1)).fit_height(0, 330, x0=40)
        out[0xF30A + i] = Glyph(d, round(d.bounds()[2] + 40))
    return out


def system_bracket():
    """The square bracket of a system: a heavy bar whose ends turn into thin curved horns."""
    horn = Contour((20, 470), [('L', (20, 500)), ('C', (92, 506), (160, 528), (216, 566)),
                               ('C', (170, 522), (124, 494), (80, 474)), ('L', (80, 470)), ('L', (20, 470))])
    top = Path([horn if horn.area() < 0 else horn.reversed()])
    p = rect(20, 20, 80, 480) + top + top.mirror_y(250)
    return union(p)


def star(cx, cy, r):
    pts = []
    for i in range(10):
        a = math.radians(90 - 36 * i)
        rr = r if i % 2 == 0 else r * 0.4
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


# ------------------------------------------------------------------ all glyphs

def build_all(src):
    """Code point -> Glyph."""
    g = {}

    faces = [digits_from_source(src, "sans-bold", (0, 0, 400, 500)),
             digits_from_source(src, "serif", (0, 0, 400, 500)),
             digits_from_source(src, "serif-bold", (0, 0, 400, 500)),
             script_digits((0, 0, 400, 500))]
    for f, digits in enumerate(faces):
        for i, ch in enumerate("01234567X"):
            g[0x0030 + 9 * f + i] = Glyph(digits[ch], 400)

    g[0x0021] = Glyph(natural())
    g[0x0022] = Glyph(sharp())
    g[0x0023] = Glyph(flat())

    general = digits_from_source(src, "sans-bold", (0, 100, 400, 500))
    general2 = digits_from_source(src, "sans-bold", (0, 0, 400, 500))
    for i in range(10):
        g[0x0054 + i] = Glyph(general[str(i)], 400)
        g[0x005E + i] = Glyph(general2[str(i)], 400)

    for code, p in key_letters(src).items():
        g[code] = Glyph(p, 500)
    for code, p in key_prefixes(src).items():
        g[code] = Glyph(p, 1100)
    for code in TEMPO:
        g[code] = Glyph(tempo(code))

    g[0x0024] = Glyph(wedge(False))
    g[0x002A] = Glyph(wedge(True))
    g[0x0025] = Glyph(accent())
    g[0x0026] = Glyph(rect(0, 450, 400, 500))
    g[0x0027] = Glyph(fermata())
    g[0x0028] = Glyph(mordent(False))
    g[0x002B] = Glyph(mordent(True))
    g[0x0029] = Glyph(trill(src))
    g[0x002C] = Glyph(breath())
    g[0x002D] = Glyph(paren(0, 0, 111, 500, 30, 4))
    g[0x002F] = Glyph(return_mark(False))
    g[0x00B8] = Glyph(return_mark(True))
    g[0x006F] = Glyph(free_meter())

    for code, text in ((0x0075, "ppp"), (0x0076, "pp"), (0x0077, "p"), (0x0078, "mp"),
                       (0x0079, "mf"), (0x007A, "f"), (0x007B, "ff"), (0x007C, "fff")):
        g[code] = Glyph(dynamic(src, code, text))
    g[0x0070] = Glyph(word(src, 0x0070, "D.S."))
    g[0x0071] = Glyph(word(src, 0x0071, "D.C."))
    g[0x0072] = Glyph(word(src, 0x0072, "Fine"))
    g[0xF05E] = Glyph(word(src, 0xF05E, "rit.", font="serif-italic"))
    g[0x0073] = Glyph(coda())
    g[0x0074] = Glyph(segno())
    for code, base, numbers in ((0xF040, "DS", "1"), (0xF041, "DS", "2"), (0xF044, "DS", "3"),
                                (0xF045, "DS", "1,2"), (0xF046, "DS", "1,3"), (0xF047, "DS", "2,3"),
                                (0xF042, "S", "1"), (0xF043, "S", "2"), (0xF048, "S", "3"),
                                (0xF049, "S", "1,2"), (0xF04A, "S", "1,3"), (0xF04B, "S", "2,3")):
        head = g[0x0070].path if base == "DS" else g[0x0074].path
        g[code] = Glyph(repeat_variant(src, code, base, numbers, head))

    lp = paren(0, 0, 155, 700, 40, 5)
    g[0x00A8] = Glyph(lp)
    g[0x00A9] = Glyph(lp.mirror_x(77.5))
    g[0x00A2] = Glyph(arrow_curve(True, False))
    g[0x00A3] = Glyph(arrow_curve(False, False))
    g[0x00A4] = Glyph(arrow_curve(True, True))
    g[0x00A5] = Glyph(arrow_curve(False, True))
    g[0x00A6] = Glyph(straight_arrow(True))
    g[0x00A7] = Glyph(straight_arrow(False))
    g[0x00A0] = Glyph(brace())
    g[0x00AF] = Glyph(tremolo())
    g[0x00B0] = Glyph(wave_vert())
    g[0x00B1] = Glyph(rect(0, 0, 35, 500))
    for code in (0x00B2, 0xF070, 0xF071, 0xF072, 0xF073):
        g[code] = Glyph(wave_horz(code))
    g[0x00B3] = Glyph(rect(0, 465, 400, 500))
    g[0x00B4] = Glyph(ring(90, 410, 90, 90, 26))
    g[0x00B5] = Glyph(ellipse(62.5, 437.5, 62.5, 62.5))
    for code, p in script_marks().items():
        g[code] = Glyph(p)

    g.update(text_glyphs(src))
    # the extension signs of the catalogue that no other purpose draws already
    import extension
    g.update(extension.build(src, g))
    return g
