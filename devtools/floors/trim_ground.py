#!/usr/bin/env python3
"""Cuts the ground out from under a floor's tiles, where no view can reach it.

A floor model is a grid of tiles (boxes of at most 2.5 x 2.5 whose top is at 0) over a ground
(the boxes of its part "Ground", or the root's boxes whose top is below the tiles' bottoms). Under
a tile the ground shows only through the gap to a neighbouring tile or wall (rays steep enough to
pass the gap, also by way of a crossing gap, then on to the ground) or, on a side with neither,
from that side. The ground is rewritten as boxes of its colour that leave out each tile's
footprint less those margins: the frame around the tiles keeps the ground's height and depth, the
pieces between them are the top faces alone (a box's sides and bottom there lie under the tiles,
yet each is rasterised). The picture stays as it was while far fewer pixels are drawn.

usage: devtools/floors/trim_ground.py MODEL...    (run from the repo root; rerunning is harmless)
"""
import json
import math
import sys

TILE_MAX = 2.5       # a tile's largest side
NEIGHBOUR_GAP = 0.2  # tiles closer than this along a side are neighbours
EPSILON = 0.01       # kept beyond what the geometry needs
OPEN_SLOPE = 6.0     # the flattest view under an open tile edge (about 9.5 degrees above the ground)
SHEET = 0.02         # the height of the ground left between the holes
OVERLAP = 0.02       # how far a piece reaches into a piece it ends against


def box_range(s):
    (sx, sy, sz), (ox, oy, oz) = s["size"], s.get("offset", [0, 0, 0])
    return (ox - sx / 2, ox + sx / 2), (oy - sy / 2, oy + sy / 2), (oz - sz / 2, oz + sz / 2)


def is_tile(s):
    if s.get("shape") != "box" or s.get("rotation"):
        return False
    x, y, z = box_range(s)
    return x[1] - x[0] <= TILE_MAX and z[1] - z[0] <= TILE_MAX and abs(y[1]) < 1e-3


def overlaps(a, b, by=1e-6):
    return min(a[1], b[1]) - max(a[0], b[0]) > by


def holes(tiles, walls, ground_top):
    """Each tile's footprint less what of the ground under it some view can reach: one margin
    on the sides facing a neighbour and one on the open sides, the largest any tile needs, so
    that the holes of a row share their edges."""
    sides = []  # per tile: its ranges and, per side, whether a neighbour faces it
    inner = 0.0
    outer = 0.0
    for t in tiles:
        x, y, z = box_range(t)
        depth = max(y[0] - ground_top, 0.0)  # air between the tile's bottom and the ground
        faced = []
        for axis, side in ((0, 0), (0, 1), (2, 0), (2, 1)):
            mine, other = (x, z) if axis == 0 else (z, x)
            gap = None
            for n in tiles + walls:
                if n is t:
                    continue
                nx, ny, nz = box_range(n)
                if n in walls and ny[0] > ground_top + 1e-3:
                    continue  # air below it: an open side
                n_mine, n_other = (nx, nz) if axis == 0 else (nz, nx)
                if not overlaps(other, n_other):
                    continue
                g = n_mine[0] - mine[1] if side == 1 else mine[0] - n_mine[1]
                if 0 <= g < NEIGHBOUR_GAP:
                    # A ray reaches below both tiles only through the gap: across it no flatter
                    # than gap / height, and then on through the air below them. Where gaps
                    # cross, a ray running along one and leaving by the other gets one gap
                    # further across, and twice as flat.
                    height = min(y[1] - y[0], ny[1] - ny[0]) if n in tiles else y[1] - y[0]
                    gap = max(gap or 0.0, g * (1.0 + 2.0 * depth / height))
            if gap is None:
                outer = max(outer, depth * OPEN_SLOPE)
            else:
                inner = max(inner, gap)
            faced.append(gap is not None)
        sides.append((x, z, faced))
    # In whole centimetres.
    inner = math.ceil((inner + EPSILON) * 100 - 1e-6) / 100
    outer = math.ceil((outer + EPSILON) * 100 - 1e-6) / 100
    out = []
    for x, z, faced in sides:
        m = [min(inner if f else outer, (r[1] - r[0]) / 2) for f, r in zip(faced, (x, x, z, z))]
        hx = (x[0] + m[0], x[1] - m[1])
        hz = (z[0] + m[2], z[1] - m[3])
        if hx[1] > hx[0] and hz[1] > hz[0]:
            out.append((hx, hz))
    return out


def cut(ground, hole_list):
    """The ground box less the holes, as few boxes as the cells allow (they may overlap)."""
    gx, gy, gz = box_range(ground)
    inside = [h for h in hole_list if overlaps(h[0], gx, 1e-3) and overlaps(h[1], gz, 1e-3)]
    if not inside:
        return [ground]
    xs = sorted({gx[0], gx[1], *(v for h in inside for v in h[0] if gx[0] < v < gx[1])})
    zs = sorted({gz[0], gz[1], *(v for h in inside for v in h[1] if gz[0] < v < gz[1])})
    free = [[not any(h[0][0] <= xs[i] and xs[i + 1] <= h[0][1] and h[1][0] <= zs[j] and zs[j + 1] <= h[1][1]
                     for h in inside)
             for i in range(len(xs) - 1)] for j in range(len(zs) - 1)]
    # The frame outside the holes' bounds first, so that pieces inside do not run into it.
    bx = (min(h[0][0] for h in inside), max(h[0][1] for h in inside))
    bz = (min(h[1][0] for h in inside), max(h[1][1] for h in inside))
    rects = []
    for r in ((gx, (gz[0], bz[0])), (gx, (bz[1], gz[1])), ((gx[0], bx[0]), bz), ((bx[1], gx[1]), bz)):
        if r[0][1] - r[0][0] > 1e-6 and r[1][1] - r[1][0] > 1e-6:
            rects.append(r)
    frames = len(rects)
    ci = [i for i in range(len(xs) - 1) if bx[0] <= xs[i] and xs[i + 1] <= bx[1]]
    cj = [j for j in range(len(zs) - 1) if bz[0] <= zs[j] and zs[j + 1] <= bz[1]]
    done = set()
    for j in cj:
        for i in ci:
            if not free[j][i] or (i, j) in done:
                continue
            # As wide as the free cells go, then as deep, through cells already taken too.
            i1 = i
            while i1 + 1 in ci and free[j][i1 + 1]:
                i1 += 1
            j1 = j
            while j1 + 1 in cj and all(free[j1 + 1][k] for k in range(i, i1 + 1)):
                j1 += 1
            done.update((k, m) for k in range(i, i1 + 1) for m in range(j, j1 + 1))
            rects.append(((xs[i], xs[i1 + 1]), (zs[j], zs[j1 + 1])))
    # A piece that ends against another piece reaches a little into it: where two abut, their
    # shared edge could leave a crack of single pixels open to what lies below.
    def free_beyond(x0, x1, z0, z1, axis, side):
        i0, i1, j0, j1 = xs.index(x0), xs.index(x1), zs.index(z0), zs.index(z1)
        if axis == 0:
            i = i0 - 1 if side == 0 else i1
            return 0 <= i < len(xs) - 1 and all(free[j][i] for j in range(j0, j1))
        j = j0 - 1 if side == 0 else j1
        return 0 <= j < len(zs) - 1 and all(free[j][i] for i in range(i0, i1))

    grown = []
    for (x0, x1), (z0, z1) in rects:
        grown.append(((x0 - OVERLAP * free_beyond(x0, x1, z0, z1, 0, 0), x1 + OVERLAP * free_beyond(x0, x1, z0, z1, 0, 1)),
                      (z0 - OVERLAP * free_beyond(x0, x1, z0, z1, 2, 0), z1 + OVERLAP * free_beyond(x0, x1, z0, z1, 2, 1))))
    # The frame's faces that lie against the holes or against another piece of the frame are
    # hidden: a piece of the frame toward -z and +z spans the whole ground, those at -x and +x
    # run between them.
    hidden = []
    for (rx, rz) in rects[:frames]:
        faces = set()
        if rz[1] <= bz[0] + 1e-6:
            faces.add("+z")
        elif rz[0] >= bz[1] - 1e-6:
            faces.add("-z")
        else:
            faces.add("+x" if rx[1] <= bx[0] + 1e-6 else "-x")
            if rz[0] > gz[0] + 1e-6:
                faces.add("-z")
            if rz[1] < gz[1] - 1e-6:
                faces.add("+z")
        hidden.append(faces)
    out = []
    for k, ((x0, x1), (z0, z1)) in enumerate(grown):
        piece = dict(ground)
        # The frame keeps the ground's outer faces; the pieces between the holes are seen only
        # from above, through the gaps: a thin sheet at the ground's top is enough, its top face
        # alone.
        height = ground["size"][1] if k < frames else min(SHEET, ground["size"][1])
        piece["size"] = [round(x1 - x0, 4), height, round(z1 - z0, 4)]
        piece["offset"] = [round((x0 + x1) / 2, 4), round(gy[1] - height / 2, 4), round((z0 + z1) / 2, 4)]
        out.append(without_faces(piece, hidden[k]) if k < frames else sheet(piece))
    return out


def without_faces(piece, faces):
    """A box as triangles, less the faces named ("+x", "-z", ...), each wound as the box's own."""
    (sx, sy, sz) = piece["size"]
    out = {k: v for k, v in piece.items() if k not in ("shape", "size")}
    out["shape"] = "triangles"
    out["size"] = [sx, sy, sz]
    vertices = []
    for axis, name in enumerate("xyz"):
        for sign in (-1, 1):
            if f"{'+' if sign > 0 else '-'}{name}" in faces:
                continue
            u, v = [a for a in range(3) if a != axis]
            corners = []
            for cu, cv in ((-1, -1), (-1, 1), (1, 1), (1, -1)):
                c = [0.0, 0.0, 0.0]
                c[axis], c[u], c[v] = 0.5 * sign, 0.5 * cu, 0.5 * cv
                corners.append(c)
            a, b, c = corners[0], corners[1], corners[2]
            ab = [b[i] - a[i] for i in range(3)]
            ac = [c[i] - a[i] for i in range(3)]
            normal = ab[(axis + 1) % 3] * ac[(axis + 2) % 3] - ab[(axis + 2) % 3] * ac[(axis + 1) % 3]
            if normal * sign < 0:
                corners.reverse()
            vertices += [corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]]
    out["vertices"] = vertices
    return out


def sheet(piece):
    """A ground piece as its top face alone: two triangles, wound as a box's top (seen from
    above), of the same size, colour and place."""
    (sx, sy, sz), (ox, oy, oz) = piece["size"], piece.get("offset", [0, 0, 0])
    out = {k: v for k, v in piece.items() if k not in ("shape", "size", "offset")}
    out["shape"] = "triangles"
    out["vertices"] = [[-0.5, 0, -0.5], [-0.5, 0, 0.5], [0.5, 0, 0.5], [-0.5, 0, -0.5], [0.5, 0, 0.5], [0.5, 0, -0.5]]
    out["size"] = [sx, 1, sz]
    out["offset"] = [ox, round(oy + sy / 2, 4), oz]
    return out


def trim(model):
    root = model["root"]
    tiles = [s for s in root.get("shapes", []) if is_tile(s)]
    if not tiles:
        return False
    bottom = min(box_range(t)[1][0] for t in tiles)
    ground_part = next((c for c in root.get("children", []) if c.get("name") == "Ground"), None)
    owner = ground_part if ground_part else root

    def is_ground(s):
        return s.get("shape") == "box" and not s.get("rotation") and box_range(s)[1][1] < bottom - 1e-3

    # Boxes that stand on the ground or reach into it close the side of a tile they face.
    walls = [s for s in root.get("shapes", []) if s.get("shape") == "box" and not s.get("rotation") and not is_tile(s)
             and not is_ground(s)]
    shapes = []
    changed = False
    for s in owner.get("shapes", []):
        if not is_ground(s):
            shapes.append(s)
            continue
        pieces = cut(s, holes(tiles, walls, box_range(s)[1][1]))
        changed |= pieces != [s]
        shapes.extend(pieces)
    owner["shapes"] = shapes
    return changed


def main(paths):
    for path in paths:
        with open(path) as f:
            text = f.read()
        model = json.loads(text)
        if not trim(model):
            print(f"{path}: nothing to cut")
            continue
        with open(path, "w") as f:
            if text.startswith("{\n"):
                json.dump(model, f, indent=1)
                f.write("\n")
            else:
                json.dump(model, f, separators=(",", ":"))
        print(f"{path}: {len(model['root'].get('shapes', []))} shapes at the root")


if __name__ == "__main__":
    main(sys.argv[1:])
