#!/usr/bin/env python3
"""Writes the outdoor meadow's content: the low-poly scatter kit (rocks, trees, grass tuft,
standing stone), the room floor, the stored scatter lists (placed on the terrain's own height),
the grass noise and the ground textures of the virtual texture. Run from the repo root; the
output is committed, so this runs only when the content changes."""
import json, math, random, struct, zlib, os

RES = "assets/resources"

# The terrain's height settings (World/Materials/OutdoorTerrain.mat) and its object's height.
HEIGH = (0.00004, 0.00006, 0.000016)
FBM1 = (0.5, 2.0)
FBM2 = (0.45, 2.1)
ST = (40.37, -79.29, 0.025, 0.025)
TERRAIN_Y = -0.7


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def hash1(v):
    return math.ceil(f32(f32(math.sin(f32(v))) * 43758.546875)) * 2 - 1


def noise(p):
    i = (math.floor(p[0]), math.floor(p[1]))
    fr = (p[0] - i[0], p[1] - i[1])
    u = [min(1, max(0, x * x * x * (x * (x * 6 - 15) + 10))) for x in fr]

    def d(c):
        q = (i[0] + c[0], i[1] + c[1])
        g = (hash1(q[0] * 127.1 + q[1] * 311.7), hash1(q[0] * 269.5 + q[1] * 183.6))
        return g[0] * (fr[0] - c[0]) + g[1] * (fr[1] - c[1])

    lerp = lambda a, b, t: a + (b - a) * t
    return lerp(lerp(d((0, 0)), d((1, 0)), u[0]), lerp(d((0, 1)), d((1, 1)), u[0]), u[1])


def fbm(uv, gain, lac, n):
    s, a = 0.0, 0.5
    for _ in range(n):
        s += a * noise(uv)
        uv = (uv[0] * lac, uv[1] * lac)
        a *= gain
    return s


def height(x, z):
    uv = ((x + ST[0]) * ST[2], (z + ST[1]) * ST[3])
    return TERRAIN_Y + HEIGH[0] * noise(uv) + HEIGH[1] * fbm(uv, *FBM1, 4) + HEIGH[2] * fbm(uv, *FBM2, 8)


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(obj, fh, separators=(",", ":"))
        fh.write("\n")


def write_png(path, w, h, pixel):
    rows = b"".join(b"\x00" + bytes(sum((list(pixel(x, h - 1 - y)) for x in range(w)), [])) for y in range(h))
    def chunk(t, data):
        c = struct.pack(">I", len(data)) + t + data
        return c + struct.pack(">I", zlib.crc32(t + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as fh:
        fh.write(png)


def models():
    write_json(f"{RES}/Models/World/Rock.model", {"material": "Models/Materials/Stone", "root": {"name": "Rock", "shapes": [
        {"shape": "sphere", "size": [1.3, 0.8, 1.1], "offset": [0, 0.2, 0], "segments": 6, "color": [0.52, 0.5, 0.47]},
        {"shape": "sphere", "size": [0.7, 0.55, 0.6], "offset": [0.55, 0.1, 0.3], "segments": 5, "color": [0.46, 0.45, 0.43]}]}})
    write_json(f"{RES}/Models/World/Pine.model", {"material": "Models/Materials/Prop", "root": {"name": "Pine", "shapes": [
        {"shape": "cylinder", "size": [0.35, 1.4, 0.35], "offset": [0, 0.7, 0], "segments": 6, "color": [0.42, 0.29, 0.18]},
        {"shape": "cone", "size": [2.2, 1.8, 2.2], "offset": [0, 1.9, 0], "segments": 7, "color": [0.2, 0.42, 0.24]},
        {"shape": "cone", "size": [1.7, 1.5, 1.7], "offset": [0, 2.9, 0], "segments": 7, "color": [0.23, 0.47, 0.26]},
        {"shape": "cone", "size": [1.1, 1.2, 1.1], "offset": [0, 3.8, 0], "segments": 7, "color": [0.27, 0.52, 0.29]}]}})
    write_json(f"{RES}/Models/World/BroadTree.model", {"material": "Models/Materials/Prop", "root": {"name": "BroadTree", "shapes": [
        {"shape": "cylinder", "size": [0.4, 1.8, 0.4], "offset": [0, 0.9, 0], "segments": 6, "top": 0.7, "color": [0.45, 0.31, 0.2]},
        {"shape": "sphere", "size": [2.4, 1.9, 2.4], "offset": [0, 2.5, 0], "segments": 7, "color": [0.33, 0.55, 0.25]},
        {"shape": "sphere", "size": [1.4, 1.2, 1.4], "offset": [0.7, 3.1, 0.3], "segments": 6, "color": [0.38, 0.6, 0.28]}]}})
    write_json(f"{RES}/Models/World/StandingStone.model", {"material": "Models/Materials/Stone", "root": {"name": "StandingStone", "shapes": [
        {"shape": "box", "size": [1.0, 8.5, 0.8], "offset": [0, 0.25, 0], "color": [0.58, 0.56, 0.52]},
        {"shape": "wedge", "size": [1.0, 0.6, 0.8], "offset": [0, 4.8, 0], "color": [0.6, 0.58, 0.54]}]}})
    # The far field's standing stones: drawn 14 along x and 12 along z from their copies' points,
    # so the scenery's square (which starts at the origin) stays clear of the meadow room.
    write_json(f"{RES}/Models/World/FarStone.model", {"material": "Models/Materials/Stone", "root": {"name": "FarStone", "shapes": [
        {"shape": "box", "size": [1.0, 8.5, 0.8], "offset": [14, 0.25, 12], "color": [0.58, 0.56, 0.52]},
        {"shape": "wedge", "size": [1.0, 0.6, 0.8], "offset": [14, 4.8, 12], "color": [0.6, 0.58, 0.54]}]}})
    # A tuft: three crossed blades, lit from both sides.
    blades = []
    for k in range(3):
        a = math.radians(60 * k)
        c, s = math.cos(a), math.sin(a)
        w, top = 0.09, 0.55
        p0 = [-w * c, 0, -w * s]
        p1 = [w * c, 0, w * s]
        p2 = [0.03 * s, top, -0.03 * c]
        blades.append({"shape": "triangles", "vertices": [p0, p2, p1], "twoSided": True,
                       "color": [0.38 + 0.04 * k, 0.62, 0.27]})
    write_json(f"{RES}/Models/World/GrassTuft.model", {"material": "Models/Materials/Prop", "root": {"name": "GrassTuft", "shapes": blades}})


def floor():
    """The meadow room's floor: turf tiles on a deep stone plinth. Nothing stands under the tiles:
    they receive shadows and cast none."""
    rnd = random.Random(7)
    shapes = [{"shape": "box", "size": [20.6, 4.0, 16.6], "offset": [0, -2.3, 0], "color": [0.5, 0.47, 0.42]}]
    for x in range(-9, 10, 2):
        for z in range(-7, 8, 2):
            t = rnd.random() * 0.1
            shapes.append({"shape": "box", "size": [1.96, 0.3, 1.96], "offset": [x, -0.15, z],
                           "color": [0.42 + t, 0.56 + t, 0.3 + t * 0.5], "castShadows": False})
    write_json(f"{RES}/Models/Rooms/Floor_Room_SeaMeadow.model", {"material": "Models/Materials/Ground", "root": {"name": "Floor_Room_SeaMeadow", "shapes": shapes}})


def scatter(name, count, seed, keep, scale_range, max_tilt):
    rnd = random.Random(seed)
    mats = []
    tries = 0
    while len(mats) < count and tries < count * 50:
        tries += 1
        x, z = rnd.uniform(-70, 70), rnd.uniform(-70, 70)
        if abs(x) < 12.5 and abs(z) < 10.5:
            continue
        y = height(x, z)
        if not keep(x, z, y):
            continue
        s = rnd.uniform(*scale_range)
        yaw = rnd.uniform(0, 2 * math.pi)
        tilt = rnd.uniform(-max_tilt, max_tilt)
        cy, sy, ct, st = math.cos(yaw), math.sin(yaw), math.cos(tilt), math.sin(tilt)
        # Columns: yaw about y, then a small tilt about x; sunk a little into the ground.
        c0 = [cy * s, 0, -sy * s, 0]
        c1 = [sy * st * s, ct * s, cy * st * s, 0]
        c2 = [sy * ct * s, -st * s, cy * ct * s, 0]
        c3 = [x, y - 0.1 * s, z, 1]
        mats.append([round(v, 4) for v in c0 + c1 + c2 + c3])
    write_json(f"{RES}/World/Scatter/{name}.json", {"type": "QuadtreeDivision", "maxCountInMinBlock": 8, "matrixArray": mats})


def textures():
    rnd = random.Random(3)
    cells = [[rnd.random() for _ in range(17)] for _ in range(17)]
    def smooth(x, y, n):
        fx, fy = x / n * 16, y / n * 16
        i, j = int(fx), int(fy)
        tx, ty = fx - i, fy - j
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = cells[j][i] * (1 - tx) + cells[j][i + 1] * tx
        b = cells[j + 1][i] * (1 - tx) + cells[j + 1][i + 1] * tx
        return a * (1 - ty) + b * ty
    write_png(f"{RES}/World/Textures/GrassNoise.png", 64, 64, lambda x, y: (int(255 * smooth(x, y, 64)),) * 3 + (255,))
    def ground(base, vary, seed):
        r = random.Random(seed)
        speck = [[r.random() for _ in range(64)] for _ in range(64)]
        def px(x, y):
            v = smooth(x, y, 64) * 0.5 + speck[y][x] * 0.5
            return tuple(max(0, min(255, int(255 * (b + vary * (v - 0.5))))) for b in base) + (255,)
        return px
    write_png(f"{RES}/World/Textures/GroundGrass.png", 64, 64, ground((0.38, 0.56, 0.24), 0.18, 11))
    write_png(f"{RES}/World/Textures/GroundDirt.png", 64, 64, ground((0.55, 0.45, 0.32), 0.2, 12))
    # The blend mask over the whole map: dirt where it is dark.
    write_png(f"{RES}/World/Textures/GroundMask.png", 64, 64, lambda x, y: (int(255 * min(1, max(0, smooth(y, x, 64) * 1.6 - 0.3))),) * 3 + (255,))


if __name__ == "__main__":
    models()
    floor()
    scatter("MeadowPines", 180, 21, lambda x, z, y: y > -1.0 and math.hypot(x, z) > 14, (0.8, 1.4), 0.06)
    scatter("MeadowBroadTrees", 120, 23, lambda x, z, y: -1.6 < y < 1.2 and math.hypot(x, z) > 13, (0.8, 1.3), 0.05)
    scatter("MeadowRocks", 420, 22, lambda x, z, y: True, (0.4, 1.3), 0.3)
    textures()
