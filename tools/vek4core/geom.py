"""Outline geometry for the core font build: paths of cubic and quadratic
segments, affine transforms, exact bounds, overlap removal, pen strokes and
the conversion to TrueType quadratic contours.

Coordinates are font units, y up.  A Path is a list of Contours; a Contour is
a start point and a list of segments, always closed:
    ('L', p)            line to p
    ('Q', c, p)         quadratic to p
    ('C', c1, c2, p)    cubic to p
"""

import math

from fontTools.cu2qu import curve_to_quadratic
from fontTools.misc.bezierTools import (calcCubicBounds, calcQuadraticBounds,
                                        splitCubicAtT, splitQuadraticAtT)


class Contour:
    __slots__ = ("start", "segs")

    def __init__(self, start, segs):
        self.start = (float(start[0]), float(start[1]))
        self.segs = segs

    def points(self):
        yield self.start
        for s in self.segs:
            for p in s[1:]:
                yield p

    def mapped(self, f):
        return Contour(f(self.start), [(s[0],) + tuple(f(p) for p in s[1:]) for s in self.segs])

    def bounds(self):
        x0 = x1 = self.start[0]
        y0 = y1 = self.start[1]
        prev = self.start
        for s in self.segs:
            if s[0] == 'L':
                bx0, by0 = bx1, by1 = s[1]
                bx0, bx1 = min(prev[0], bx0), max(prev[0], bx1)
                by0, by1 = min(prev[1], by0), max(prev[1], by1)
            elif s[0] == 'Q':
                bx0, by0, bx1, by1 = calcQuadraticBounds(prev, s[1], s[2])
            else:
                bx0, by0, bx1, by1 = calcCubicBounds(prev, s[1], s[2], s[3])
            x0, y0, x1, y1 = min(x0, bx0), min(y0, by0), max(x1, bx1), max(y1, by1)
            prev = s[-1]
        return x0, y0, x1, y1

    def reversed(self):
        pts = [self.start]
        for s in self.segs:
            pts.append(s[-1])
        segs = []
        for i in range(len(self.segs) - 1, -1, -1):
            s = self.segs[i]
            to = pts[i]
            if s[0] == 'L':
                segs.append(('L', to))
            elif s[0] == 'Q':
                segs.append(('Q', s[1], to))
            else:
                segs.append(('C', s[2], s[1], to))
        return Contour(pts[-1], segs)

    def polygon(self, steps=16):
        """The contour flattened to points (for areas and inside tests)."""
        out = [self.start]
        prev = self.start
        for s in self.segs:
            if s[0] == 'L':
                out.append(s[1])
            elif s[0] == 'Q':
                for i in range(1, steps + 1):
                    t = i / steps
                    u = 1 - t
                    out.append((u * u * prev[0] + 2 * u * t * s[1][0] + t * t * s[2][0],
                                u * u * prev[1] + 2 * u * t * s[1][1] + t * t * s[2][1]))
            else:
                for i in range(1, steps + 1):
                    t = i / steps
                    u = 1 - t
                    a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
                    out.append((a * prev[0] + b * s[1][0] + c * s[2][0] + d * s[3][0],
                                a * prev[1] + b * s[1][1] + c * s[2][1] + d * s[3][1]))
            prev = s[-1]
        return out

    def area(self):
        poly = self.polygon()
        a = 0.0
        for i in range(len(poly)):
            x0, y0 = poly[i - 1]
            x1, y1 = poly[i]
            a += x0 * y1 - x1 * y0
        return a / 2


class Path:
    def __init__(self, contours=None):
        self.contours = list(contours or [])

    def __add__(self, other):
        return Path(self.contours + other.contours)

    def add(self, *others):
        for o in others:
            self.contours.extend(o.contours)
        return self

    def mapped(self, f):
        return Path([c.mapped(f) for c in self.contours])

    def transform(self, a=1, b=0, c=0, d=1, e=0, f=0):
        """x' = a x + c y + e, y' = b x + d y + f."""
        return self.mapped(lambda p: (a * p[0] + c * p[1] + e, b * p[0] + d * p[1] + f))

    def translate(self, dx, dy):
        return self.transform(e=dx, f=dy)

    def scale(self, sx, sy=None, origin=(0, 0)):
        sy = sx if sy is None else sy
        ox, oy = origin
        return self.transform(a=sx, d=sy, e=ox - sx * ox, f=oy - sy * oy)

    def rotate(self, degrees, origin=(0, 0)):
        r = math.radians(degrees)
        co, si = math.cos(r), math.sin(r)
        ox, oy = origin
        return self.transform(a=co, b=si, c=-si, d=co,
                              e=ox - co * ox + si * oy, f=oy - si * ox - co * oy)

    def slant(self, degrees, y0=0):
        k = math.tan(math.radians(degrees))
        return self.transform(c=k, e=-k * y0)

    def mirror_x(self, axis=0):
        return Path([c.reversed() for c in self.transform(a=-1, e=2 * axis).contours])

    def mirror_y(self, axis=0):
        return Path([c.reversed() for c in self.transform(d=-1, f=2 * axis).contours])

    def bounds(self):
        bs = [c.bounds() for c in self.contours]
        return (min(b[0] for b in bs), min(b[1] for b in bs),
                max(b[2] for b in bs), max(b[3] for b in bs))

    def width(self):
        b = self.bounds()
        return b[2] - b[0]

    def height(self):
        b = self.bounds()
        return b[3] - b[1]

    def fit(self, x0, y0, x1, y1):
        """Scaled (not uniformly) and moved so that the ink box is exactly (x0, y0, x1, y1)."""
        bx0, by0, bx1, by1 = self.bounds()
        sx = (x1 - x0) / (bx1 - bx0)
        sy = (y1 - y0) / (by1 - by0)
        return self.transform(a=sx, d=sy, e=x0 - sx * bx0, f=y0 - sy * by0)

    def fit_height(self, y0, y1, x0=None, xc=None):
        """Scaled uniformly to the height y0..y1; left edge at x0 or centred on xc."""
        bx0, by0, bx1, by1 = self.bounds()
        s = (y1 - y0) / (by1 - by0)
        p = self.transform(a=s, d=s, f=y0 - s * by0)
        if x0 is not None:
            return p.translate(x0 - s * bx0, 0)
        if xc is not None:
            return p.translate(xc - s * (bx0 + bx1) / 2, 0)
        return p


# ---------------------------------------------------------------- primitives

K = 0.5522847498  # cubic approximation of a quarter circle


def rect(x0, y0, x1, y1):
    """Clockwise (TrueType outer) rectangle."""
    return Path([Contour((x0, y0), [('L', (x0, y1)), ('L', (x1, y1)), ('L', (x1, y0)), ('L', (x0, y0))])])


def polygon(points):
    """Clockwise (TrueType outer) polygon, whatever the order of the points."""
    pts = [tuple(map(float, p)) for p in points]
    c = Contour(pts[0], [('L', p) for p in pts[1:]] + [('L', pts[0])])
    return Path([c if c.area() < 0 else c.reversed()])


def ellipse(cx, cy, rx, ry, angle=0):
    """Clockwise ellipse, optionally rotated (degrees) about its centre."""
    k = K
    pts = [(0, 1), (k, 1), (1, k), (1, 0), (1, -k), (k, -1), (0, -1), (-k, -1), (-1, -k), (-1, 0), (-1, k), (-k, 1)]
    pts = [(x * rx, y * ry) for x, y in pts]
    segs = []
    for i in range(4):
        c1, c2, p = pts[3 * i + 1], pts[3 * i + 2], pts[(3 * i + 3) % 12]
        segs.append(('C', c1, c2, p))
    p = Path([Contour(pts[0], segs)])
    if angle:
        p = p.rotate(angle)
    return p.translate(cx, cy)


def ring(cx, cy, rx, ry, thick_x, thick_y=None, angle=0):
    thick_y = thick_x if thick_y is None else thick_y
    outer = ellipse(cx, cy, rx, ry, angle)
    inner = ellipse(cx, cy, rx - thick_x, ry - thick_y, angle)
    return Path(outer.contours + [c.reversed() for c in inner.contours])


def catmull_rom(points):
    """A smooth closed contour through the points, as cubic segments (uniform Catmull-Rom)."""
    n = len(points)
    segs = []
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append(('C', c1, c2, p2))
    return Contour(points[0], segs)


# ---------------------------------------------------------------- curves along a centre line

def bezier_point(ctrl, t):
    """Point and tangent of a cubic (4 points) or quadratic (3 points) or line (2 points)."""
    if len(ctrl) == 4:
        p0, p1, p2, p3 = ctrl
        u = 1 - t
        pt = tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d for a, b, c, d in zip(p0, p1, p2, p3))
        tg = tuple(3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d - c) for a, b, c, d in zip(p0, p1, p2, p3))
    elif len(ctrl) == 3:
        p0, p1, p2 = ctrl
        u = 1 - t
        pt = tuple(u * u * a + 2 * u * t * b + t * t * c for a, b, c in zip(p0, p1, p2))
        tg = tuple(2 * u * (b - a) + 2 * t * (c - b) for a, b, c in zip(p0, p1, p2))
    else:
        p0, p1 = ctrl
        pt = tuple(a + (b - a) * t for a, b in zip(p0, p1))
        tg = tuple(b - a for a, b in zip(p0, p1))
    return pt, tg


def sample_centreline(pieces, step=6.0):
    """Points and unit tangents along consecutive Bezier pieces, about `step` apart."""
    out = []
    for k, ctrl in enumerate(pieces):
        # length estimate
        pts = [bezier_point(ctrl, i / 32)[0] for i in range(33)]
        length = sum(math.dist(pts[i], pts[i + 1]) for i in range(32))
        n = max(2, int(math.ceil(length / step)))
        for i in range(0 if k == 0 else 1, n + 1):
            p, tg = bezier_point(ctrl, i / n)
            ln = math.hypot(*tg)
            if ln < 1e-9:
                p2, tg = bezier_point(ctrl, min(1, max(0, i / n + (1e-3 if i < n else -1e-3))))
                ln = math.hypot(*tg)
            out.append((p, (tg[0] / ln, tg[1] / ln)))
    # arc-length parameter 0..1
    d = [0.0]
    for i in range(1, len(out)):
        d.append(d[-1] + math.dist(out[i - 1][0], out[i][0]))
    total = d[-1] or 1.0
    return [(p, tg, s / total) for (p, tg), s in zip(out, d)]


def nib_support(n, major, minor, angle):
    """Point of an elliptical nib (semi-axes, rotation in degrees) furthest along direction n."""
    r = math.radians(angle)
    co, si = math.cos(r), math.sin(r)
    # M maps the unit circle to the nib: M = R * diag(major, minor)
    m00, m01, m10, m11 = co * major, -si * minor, si * major, co * minor
    # M^T n
    ux = m00 * n[0] + m10 * n[1]
    uy = m01 * n[0] + m11 * n[1]
    ln = math.hypot(ux, uy) or 1.0
    ux, uy = ux / ln, uy / ln
    return (m00 * ux + m01 * uy, m10 * ux + m11 * uy)


def stroke(pieces, width, profile=None, nib=(1.0, 1.0, 0.0), step=6.0, caps=True):
    """Outline of a pen stroke along a centre line of Bezier pieces.

    width: the nib's major diameter; nib = (major scale, minor scale, angle);
    profile(s) gives the pressure (0..1) along the stroke's arc length s in 0..1.
    The outline is returned as a smooth closed contour; overlaps are left to union().
    """
    samples = sample_centreline(pieces, step)
    prof = profile or (lambda s: 1.0)
    left, right = [], []
    for p, tg, s in samples:
        w = width * max(prof(s), 0.02) / 2
        nl = (-tg[1], tg[0])
        a = nib_support(nl, w * nib[0], w * nib[1], nib[2])
        b = nib_support((-nl[0], -nl[1]), w * nib[0], w * nib[1], nib[2])
        left.append((p[0] + a[0], p[1] + a[1]))
        right.append((p[0] + b[0], p[1] + b[1]))
    pts = list(left)
    if caps:
        # round ends: half turns of the nib at the end and at the start
        pe, tge, se = samples[-1]
        pts += _cap(pe, tge, width * max(prof(se), 0.02) / 2, nib, +1)
    pts += right[::-1]
    if caps:
        ps, tgs, ss = samples[0]
        pts += _cap(ps, tgs, width * max(prof(ss), 0.02) / 2, nib, -1)
    pts = _dedupe(pts)
    return union(Path([catmull_rom(pts)]))


def _cap(p, tg, w, nib, direction):
    nl = (-tg[1], tg[0])
    out = []
    steps = 6
    for i in range(1, steps):
        a = math.pi * i / steps
        # rotate from +normal (left) over the forward direction to -normal (right), or backwards at the start
        if direction > 0:
            n = (nl[0] * math.cos(a) + tg[0] * math.sin(a), nl[1] * math.cos(a) + tg[1] * math.sin(a))
        else:
            n = (-nl[0] * math.cos(a) - tg[0] * math.sin(a), -nl[1] * math.cos(a) - tg[1] * math.sin(a))
        s = nib_support(n, w * nib[0], w * nib[1], nib[2])
        out.append((p[0] + s[0], p[1] + s[1]))
    return out


def _dedupe(pts, eps=0.5):
    out = []
    for p in pts:
        if not out or math.dist(out[-1], p) > eps:
            out.append(p)
    if len(out) > 2 and math.dist(out[0], out[-1]) <= eps:
        out.pop()
    return out


def mitred_polyline(points, widths):
    """A polyline whose segment i is a band of width widths[i] (across the segment), with
    mitred joins and square ends, as one polygon."""
    n = len(points) - 1
    normals = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        ln = math.hypot(x1 - x0, y1 - y0)
        normals.append((-(y1 - y0) / ln, (x1 - x0) / ln))

    def side(sign):
        out = []
        for k in range(n + 1):
            if k == 0 or k == n:
                i = 0 if k == 0 else n - 1
                w = widths[i] / 2 * sign
                out.append((points[k][0] + normals[i][0] * w, points[k][1] + normals[i][1] * w))
                continue
            # intersection of the offset lines of segments k-1 and k
            a0 = (points[k - 1][0] + normals[k - 1][0] * widths[k - 1] / 2 * sign,
                  points[k - 1][1] + normals[k - 1][1] * widths[k - 1] / 2 * sign)
            da = (points[k][0] - points[k - 1][0], points[k][1] - points[k - 1][1])
            b0 = (points[k][0] + normals[k][0] * widths[k] / 2 * sign,
                  points[k][1] + normals[k][1] * widths[k] / 2 * sign)
            db = (points[k + 1][0] - points[k][0], points[k + 1][1] - points[k][1])
            den = da[0] * db[1] - da[1] * db[0]
            t = ((b0[0] - a0[0]) * db[1] - (b0[1] - a0[1]) * db[0]) / den
            out.append((a0[0] + da[0] * t, a0[1] + da[1] * t))
        return out
    return polygon(side(1) + side(-1)[::-1])


# ---------------------------------------------------------------- overlap removal

_CLIPPER_SCALE = 1024.0


def _flatten(c):
    """Points along a contour: exact at line ends, dense along curves (at most 3 units apart
    and 5 degrees of turn)."""
    pts = [c.start]
    prev = c.start
    for s in c.segs:
        if s[0] == 'L':
            pts.append(s[1])
        else:
            ctrl = (prev,) + tuple(s[1:])
            probe = [bezier_point(ctrl, i / 24) for i in range(25)]
            length = sum(math.dist(probe[i][0], probe[i + 1][0]) for i in range(24))
            turn = 0.0
            for i in range(24):
                a, b = probe[i][1], probe[i + 1][1]
                if math.hypot(*a) > 1e-9 and math.hypot(*b) > 1e-9:
                    turn += abs(math.atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1]))
            n = max(2, int(math.ceil(length / 3.0)), int(math.ceil(turn / math.radians(5))))
            for i in range(1, n + 1):
                pts.append(bezier_point(ctrl, i / n)[0])
        prev = s[-1]
    out = []
    for p in pts:
        if not out or math.dist(out[-1], p) > 1e-6:
            out.append(p)
    if len(out) > 1 and math.dist(out[0], out[-1]) <= 1e-6:
        out.pop()
    return out


def _smooth_polygon(pts, corner_deg=28.0, line_len=7.0, tolerance=1.0):
    """A closed polygon from dense flattening turned back into curves: sharp vertices stay
    corners, long edges stay lines, and runs of short edges become smooth cubics."""
    n = len(pts)
    if n < 3:
        return None

    def turn_at(i):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
        u = (b[0] - a[0], b[1] - a[1])
        v = (c[0] - b[0], c[1] - b[1])
        return abs(math.degrees(math.atan2(u[0] * v[1] - u[1] * v[0], u[0] * v[0] + u[1] * v[1])))

    def edge_len(i):
        return math.dist(pts[i], pts[(i + 1) % n])

    is_line = [edge_len(i) > line_len for i in range(n)]
    # a vertex breaks the smooth run when it is sharp or where a line meets another edge
    brk = [turn_at(i) > corner_deg or is_line[i] or is_line[i - 1] for i in range(n)]
    if not any(brk):
        # a closed smooth loop: start anywhere
        brk[0] = True
        loop_smooth = True
    else:
        loop_smooth = False
    first = brk.index(True)
    order = [(first + k) % n for k in range(n)] + [first]
    segs = []
    run = [pts[first]]
    for k in range(1, len(order)):
        i_prev, i = order[k - 1], order[k]
        if is_line[i_prev]:
            segs.append(('L', pts[i]))
            run = [pts[i]]
            continue
        run.append(pts[i])
        if brk[i] or k == len(order) - 1:
            segs += _smooth_run(run, tolerance, closed=loop_smooth)
            run = [pts[i]]
    return Contour(pts[first], segs)


def _smooth_run(run, tolerance, closed=False):
    """Cubic segments through a run of points, fitted within `tolerance` units."""
    pts = [run[0]]
    for p in run[1:]:
        if math.dist(pts[-1], p) > 1e-6:
            pts.append(p)
    if len(pts) == 2:
        return [('L', pts[1])]
    if closed:
        t1 = _unit(_sub(pts[1], pts[-2]))
        t2 = (-t1[0], -t1[1])
    else:
        t1 = _unit(_sub(pts[1], pts[0]))
        t2 = _unit(_sub(pts[-2], pts[-1]))
    out = []
    _fit_cubic(pts, t1, t2, tolerance, out)
    return [('C', b[1], b[2], b[3]) for b in out]


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def _unit(v):
    ln = math.hypot(*v) or 1.0
    return (v[0] / ln, v[1] / ln)


def _bez(b, t):
    u = 1 - t
    return (u ** 3 * b[0][0] + 3 * u * u * t * b[1][0] + 3 * u * t * t * b[2][0] + t ** 3 * b[3][0],
            u ** 3 * b[0][1] + 3 * u * u * t * b[1][1] + 3 * u * t * t * b[2][1] + t ** 3 * b[3][1])


def _fit_cubic(pts, t1, t2, err, out, depth=0):
    """Least-squares cubic fitting of digitised curves, split where the error is largest."""
    if len(pts) == 2:
        d = math.dist(pts[0], pts[1]) / 3
        out.append((pts[0], (pts[0][0] + t1[0] * d, pts[0][1] + t1[1] * d),
                    (pts[1][0] + t2[0] * d, pts[1][1] + t2[1] * d), pts[1]))
        return
    u = [0.0]
    for i in range(1, len(pts)):
        u.append(u[-1] + math.dist(pts[i - 1], pts[i]))
    u = [x / u[-1] for x in u]
    bez = _generate(pts, u, t1, t2)
    max_err, split = _max_error(pts, bez, u)
    if max_err < err:
        out.append(bez)
        return
    if max_err < err * 16:
        for _ in range(12):
            u = [_newton(bez, p, t) for p, t in zip(pts, u)]
            bez = _generate(pts, u, t1, t2)
            max_err, split = _max_error(pts, bez, u)
            if max_err < err:
                out.append(bez)
                return
    if depth > 40:
        out.append(bez)
        return
    split = min(max(split, 1), len(pts) - 2)
    tc = _unit(_sub(pts[split - 1], pts[split + 1]))
    _fit_cubic(pts[:split + 1], t1, tc, err, out, depth + 1)
    _fit_cubic(pts[split:], (-tc[0], -tc[1]), t2, err, out, depth + 1)


def _generate(pts, u, t1, t2):
    p0, p3 = pts[0], pts[-1]
    c00 = c01 = c11 = x0 = x1 = 0.0
    for p, t in zip(pts, u):
        s = 1 - t
        b0, b1, b2, b3 = s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3
        a1 = (t1[0] * b1, t1[1] * b1)
        a2 = (t2[0] * b2, t2[1] * b2)
        c00 += a1[0] * a1[0] + a1[1] * a1[1]
        c01 += a1[0] * a2[0] + a1[1] * a2[1]
        c11 += a2[0] * a2[0] + a2[1] * a2[1]
        tmp = (p[0] - (p0[0] * (b0 + b1) + p3[0] * (b2 + b3)),
               p[1] - (p0[1] * (b0 + b1) + p3[1] * (b2 + b3)))
        x0 += a1[0] * tmp[0] + a1[1] * tmp[1]
        x1 += a2[0] * tmp[0] + a2[1] * tmp[1]
    det = c00 * c11 - c01 * c01
    seg = math.dist(p0, p3)
    if abs(det) > 1e-12:
        al = (x0 * c11 - x1 * c01) / det
        ar = (c00 * x1 - c01 * x0) / det
    else:
        al = ar = seg / 3
    if al < seg * 1e-4 or ar < seg * 1e-4:
        al = ar = seg / 3
    return (p0, (p0[0] + t1[0] * al, p0[1] + t1[1] * al), (p3[0] + t2[0] * ar, p3[1] + t2[1] * ar), p3)


def _max_error(pts, bez, u):
    worst, idx = 0.0, len(pts) // 2
    for i in range(1, len(pts) - 1):
        d = math.dist(_bez(bez, u[i]), pts[i])
        if d > worst:
            worst, idx = d, i
    return worst, idx


def _newton(b, p, t):
    q = _bez(b, t)
    d1 = [(3 * (b[i + 1][0] - b[i][0]), 3 * (b[i + 1][1] - b[i][1])) for i in range(3)]
    d2 = [(2 * (d1[i + 1][0] - d1[i][0]), 2 * (d1[i + 1][1] - d1[i][1])) for i in range(2)]
    s = 1 - t
    q1 = (s * s * d1[0][0] + 2 * s * t * d1[1][0] + t * t * d1[2][0],
          s * s * d1[0][1] + 2 * s * t * d1[1][1] + t * t * d1[2][1])
    q2 = (s * d2[0][0] + t * d2[1][0], s * d2[0][1] + t * d2[1][1])
    num = (q[0] - p[0]) * q1[0] + (q[1] - p[1]) * q1[1]
    den = q1[0] ** 2 + q1[1] ** 2 + (q[0] - p[0]) * q2[0] + (q[1] - p[1]) * q2[1]
    if abs(den) < 1e-12:
        return t
    return min(1.0, max(0.0, t - num / den))


def _clip(subject, clip, op):
    import pyclipper
    pc = pyclipper.Pyclipper()
    k = _CLIPPER_SCALE

    def ints(c):
        return [(int(round(x * k)), int(round(y * k))) for x, y in _flatten(c)]
    for c in subject.contours:
        pc.AddPath(ints(c), pyclipper.PT_SUBJECT, True)
    for c in clip.contours if clip else []:
        pc.AddPath(ints(c), pyclipper.PT_CLIP, True)
    ops = {"union": pyclipper.CT_UNION, "intersection": pyclipper.CT_INTERSECTION,
           "difference": pyclipper.CT_DIFFERENCE}
    sol = pc.Execute(ops[op], pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)
    out = []
    for poly in sol:
        c = _smooth_polygon([(x / k, y / k) for x, y in poly])
        if c is not None and abs(c.area()) > 1.0:
            out.append(c)
    return orient(Path(out))


def union(path):
    """The path with overlapping contours merged (non-zero fill), so that even-odd and
    non-zero fills agree."""
    return _clip(path, None, "union")


def intersection(path, clip):
    return _clip(path, clip, "intersection")


def difference(path, clip):
    return _clip(path, clip, "difference")


def orient(path):
    """Outer contours clockwise, holes anticlockwise (TrueType convention)."""
    polys = [c.polygon(8) for c in path.contours]
    out = []
    for i, c in enumerate(path.contours):
        probe = _interior_probe(polys[i])
        depth = sum(1 for j, q in enumerate(polys) if j != i and _inside(probe, q))
        clockwise = c.area() < 0
        want_clockwise = depth % 2 == 0
        out.append(c if clockwise == want_clockwise else c.reversed())
    return Path(out)


def _interior_probe(poly):
    # a point just inside the contour next to its first edge
    x0, y0 = poly[0]
    for k in range(1, len(poly)):
        x1, y1 = poly[k]
        if math.dist((x0, y0), (x1, y1)) > 1e-6:
            break
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln * 0.05, dx / ln * 0.05
    a = 0
    for i in range(len(poly)):
        a += poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1]
    # left of the edge is inside for an anticlockwise polygon
    return (mx + nx, my + ny) if a > 0 else (mx - nx, my - ny)


def _inside(p, poly):
    x, y = p
    inside = False
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i - 1]
        x1, y1 = poly[i]
        if (y0 > y) != (y1 > y):
            xi = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
            if xi > x:
                inside = not inside
    return inside


# ---------------------------------------------------------------- TrueType output

def _quad_extrema(p0, p1, p2):
    ts = []
    for i in (0, 1):
        d = p0[i] - 2 * p1[i] + p2[i]
        if abs(d) > 1e-12:
            t = (p0[i] - p1[i]) / d
            if 1e-6 < t < 1 - 1e-6:
                ts.append(t)
    return sorted(ts)


def _cubic_extrema(p0, p1, p2, p3):
    ts = []
    for i in (0, 1):
        a = -p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]
        b = 2 * (p0[i] - 2 * p1[i] + p2[i])
        c = p1[i] - p0[i]
        roots = []
        if abs(a) < 1e-12:
            if abs(b) > 1e-12:
                roots.append(-c / b)
        else:
            disc = b * b - 4 * a * c
            if disc >= 0:
                sq = math.sqrt(disc)
                roots += [(-b + sq) / (2 * a), (-b - sq) / (2 * a)]
        ts += [t for t in roots if 1e-6 < t < 1 - 1e-6]
    return sorted(ts)


def to_quadratic_contours(path, max_err=1.0):
    """TrueType point lists [(x, y, on_curve)] with every curve split at its extrema, so that
    the control box of each contour is its exact ink box."""
    result = []
    for c in path.contours:
        pts = []
        prev = c.start
        for s in c.segs:
            if s[0] == 'L':
                if s[1] != prev:
                    pts.append((s[1], True))
            elif s[0] == 'Q':
                ts = _quad_extrema(prev, s[1], s[2])
                pieces = splitQuadraticAtT(prev, s[1], s[2], *ts) if ts else [(prev, s[1], s[2])]
                for q in pieces:
                    pts.append((q[1], False))
                    pts.append((q[2], True))
            else:
                ts = _cubic_extrema(prev, s[1], s[2], s[3])
                pieces = splitCubicAtT(prev, s[1], s[2], s[3], *ts) if ts else [(prev, s[1], s[2], s[3])]
                for cu in pieces:
                    q = curve_to_quadratic(cu, max_err)
                    for off in q[1:-1]:
                        pts.append((off, False))
                    pts.append((q[-1], True))
            prev = s[-1]
        # the start point is the last point of the list; drop a repeated one
        if len(pts) > 1 and pts[-1][1] and pts[-1][0] == pts[0][0] and pts[0][1]:
            pts.pop()
        result.append(pts)
    return result
