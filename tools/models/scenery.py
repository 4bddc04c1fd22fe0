"""The scenery round the lake: trees, rocks, barriers, buildings, boats, the start gantry and the
gold ring. Each stands with its base on y = 0 (the ring floats: its centre is the origin) and
keeps few vertices, since hundreds of trees may be drawn a frame. Fence and tyre wall segments
run from the origin 4 m along +X so they tile end to end; the gantry straddles a 16 m road
centred on the origin along X; the pier runs from the shore at z = 0 out along +Z; buildings
and the boat face +Z."""

import math
import random

from glb_writer import Material, Node
import make_ads_sprites
from make_textures import TEXTURES
from png_image import png
from mesh_kit import Model, box, extrude, lathe, loft, moved, quat_axis, torus, warped


def textured(name, texture, colour=(1.0, 1.0, 1.0), roughness=0.9):
    return Material(name, base_color=colour + (1.0,), roughness=roughness,
                    texture=TEXTURES[texture]())


def plain(name, colour, roughness=0.8, metallic=0.0, **extra):
    return Material(name, base_color=colour + (1.0,), roughness=roughness, metallic=metallic,
                    **extra)


def blob(radius, height, seed, segments=7):
    """A lumpy low-poly ball, `height` tall, for tree crowns and rocks."""
    rng = random.Random(seed)
    rings = [(math.sin(math.pi * k / 4) * radius, height * (1 - math.cos(math.pi * k / 4)) / 2)
             for k in range(5)]
    lumps = {}

    def move(p):
        key = (round(p[0], 3), round(p[1], 3), round(p[2], 3))
        if key not in lumps:  # shared corners get the same bump, so the surface stays closed
            lumps[key] = 0.82 + 0.3 * rng.random()
        s = lumps[key]
        return (p[0] * s, p[1] * (0.9 + 0.1 * s), p[2] * s)
    return warped(lathe(rings, segments), move)


def trunk(bottom, top, height, sides=6):
    return lathe([(bottom, 0.0), (top, height)], sides, cap_bottom=False)


def tree_pine():
    model = Model()
    model.add(textured("bark", "bark.png"), trunk(0.22, 0.12, 2.0))
    needles = textured("leaves", "leaves.png", colour=(0.7, 0.85, 0.75))
    for base, radius, height in ((1.2, 1.9, 3.0), (2.8, 1.45, 2.7), (4.3, 0.95, 2.6)):
        model.add(needles, moved(lathe([(radius, 0.0), (0.0, height)], 8), translate=(0, base, 0)))
    return model


def tree_oak():
    model = Model()
    model.add(textured("bark", "bark.png"), trunk(0.35, 0.22, 3.2, sides=7),
              moved(trunk(0.14, 0.08, 1.6, sides=5), translate=(0, 2.4, 0),
                    rotate=quat_axis((0, 0, 1), 35)))
    leaves = textured("leaves", "leaves.png", colour=(0.9, 1.0, 0.85))
    for n, (x, y, z, r) in enumerate(((0, 3.2, 0, 2.0), (1.5, 3.7, 0.6, 1.5),
                                      (-1.5, 3.9, -0.5, 1.5), (0.3, 4.6, -1.2, 1.3),
                                      (-0.2, 5.1, 0.9, 1.2))):
        model.add(leaves, moved(blob(r, 1.7 * r, 20 + n), translate=(x, y, z)))
    return model


def tree_birch():
    model = Model()
    model.add(plain("bark", (0.88, 0.86, 0.8), roughness=0.7), trunk(0.14, 0.08, 5.0, sides=5))
    model.add(plain("bark_marks", (0.15, 0.14, 0.13)),
              *[moved(box((0.26, 0.06, 0.06)), translate=(0, h, 0),
                      rotate=quat_axis((0, 1, 0), 67 * n))
                for n, h in enumerate((0.8, 1.7, 2.3, 3.1))])
    leaves = plain("leaves", (0.5, 0.72, 0.3))
    for n, (x, y, r) in enumerate(((0, 3.2, 1.2), (0.3, 4.4, 1.0), (-0.2, 5.3, 0.75))):
        model.add(leaves, moved(blob(r, 2.0 * r, 30 + n), translate=(x, y, 0)))
    return model


def rock():
    model = Model()
    stone = plain("stone", (0.52, 0.5, 0.47), roughness=0.95)
    model.add(stone, moved(blob(1.0, 1.3, 40), translate=(0, -0.15, 0), scale=(1.3, 1.0, 1.0)))
    return model


def fence():
    model = Model()
    wood = plain("wood", (0.55, 0.4, 0.26))
    for x in (0.1, 2.0, 3.9):
        model.add(wood, box((0.12, 1.2, 0.12), centre=(x, 0.6, 0)))
    for y in (0.45, 0.95):
        model.add(wood, box((4.0, 0.14, 0.05), centre=(2.0, y, 0.07)))
    return model


def tyre_wall():
    """Seven stacks of two tyres, painted stacks between black ones."""
    model = Model()
    rubber = plain("tyre", (0.08, 0.08, 0.09), roughness=0.95)
    paint = plain("paint", (0.9, 0.9, 0.88))
    # Bevelled, so the seam between the two tyres of a stack shows.
    stack = lathe([(0.26, 0.0), (0.31, 0.05), (0.31, 0.2), (0.27, 0.25), (0.31, 0.3),
                   (0.31, 0.45), (0.26, 0.5)], 8, cap_bottom=False)
    step = (4.0 - 0.62) / 6  # the end stacks touch the segment's ends
    for k in range(7):
        model.add(paint if k % 2 else rubber, moved(stack, translate=(0.31 + k * step, 0, 0)))
    return model


def grandstand():
    """20 m of stepped seats facing +Z under a roof on posts."""
    model = Model()
    concrete = textured("concrete", "wall.png")
    seats = plain("seats", (0.15, 0.35, 0.75))
    steps = [(0.0, 0.0)]
    for k in range(6):
        steps += [(-0.9 * k, 0.6 + 0.5 * k), (-0.9 * (k + 1), 0.6 + 0.5 * k)]
    steps += [(-5.4, 0.0)]
    model.add(concrete, extrude(steps, 20.0, axis="x"))
    for k in range(6):
        model.add(seats, box((19.4, 0.18, 0.35), centre=(0, 0.69 + 0.5 * k, -0.9 * k - 0.3)))
    # A scattered crowd in three shirt colours.
    rng = random.Random(50)
    shirts = [plain(f"crowd_{n}", colour) for n, colour in
              enumerate(((0.85, 0.2, 0.15), (0.95, 0.85, 0.3), (0.9, 0.9, 0.9)))]
    for k in range(6):
        for x in range(-9, 10):
            if rng.random() < 0.45:
                model.add(shirts[rng.randrange(3)],
                          box((0.4, 0.6, 0.3), centre=(x + rng.uniform(-0.2, 0.2),
                                                       1.08 + 0.5 * k, -0.9 * k - 0.35)))
    metal = plain("metal", (0.7, 0.72, 0.75), metallic=0.8, roughness=0.4)
    for x in (-9.6, -3.2, 3.2, 9.6):
        model.add(metal, box((0.2, 6.2, 0.2), centre=(x, 3.1, -5.2)))
    roof = plain("roof", (0.85, 0.85, 0.88))
    model.add(roof, moved(box((20.6, 0.12, 6.2)), translate=(0, 6.3, -2.6),
                          rotate=quat_axis((1, 0, 0), 6)))
    return model


def pier():
    """A 3 m wide deck on posts, 12 m from the shore out over the water."""
    model = Model()
    planks = plain("wood", (0.6, 0.45, 0.3))
    posts = plain("posts", (0.35, 0.26, 0.18))
    for k in range(12):
        model.add(planks, box((3.0, 0.08, 0.92), centre=(0, 0.6, 0.5 + k)))
    for z in (0.5, 4.0, 8.0, 11.6):
        for x in (-1.4, 1.4):
            model.add(posts, box((0.18, 1.6, 0.18), centre=(x, -0.1, z)))
    return model


def boat():
    """A small motor boat, 5 m long, afloat with its waterline on y = 0."""
    model = Model()
    hull = plain("hull", (0.92, 0.92, 0.9), roughness=0.4)
    stripe = plain("stripe", (0.1, 0.3, 0.7), roughness=0.4)
    sections = []
    for z, half, keel in ((-2.4, 0.85, -0.25), (-0.8, 0.95, -0.4), (1.0, 0.85, -0.4),
                          (2.2, 0.4, -0.1), (2.6, 0.05, 0.3)):
        sections.append((z, [(half, 0.5), (-half, 0.5), (-half * 0.7, keel * 0.3),
                             (0.0, keel), (half * 0.7, keel * 0.3)]))
    model.add(hull, loft(sections))
    model.add(stripe, box((1.94, 0.08, 3.0), centre=(0, 0.42, -0.6)))
    model.add(plain("glass", (0.2, 0.3, 0.4), roughness=0.1),
              moved(box((1.3, 0.4, 0.05)), translate=(0, 0.75, 0.6),
                    rotate=quat_axis((1, 0, 0), -30)))
    model.add(plain("seats", (0.55, 0.3, 0.2)), box((1.2, 0.25, 0.6), centre=(0, 0.6, -0.6)))
    model.add(plain("motor", (0.15, 0.15, 0.17), metallic=0.5, roughness=0.5),
              box((0.35, 0.5, 0.3), centre=(0, 0.6, -2.5)), box((0.12, 0.6, 0.12),
                                                               centre=(0, 0.1, -2.55)))
    return model


def start_gantry():
    """Two towers beside a 16 m road and a beam 6 m up carrying a chequered banner."""
    model = Model()
    metal = plain("metal", (0.75, 0.76, 0.78), metallic=0.8, roughness=0.35)
    for x in (-8.8, 8.8):
        model.add(metal, box((0.6, 7.0, 0.6), centre=(x, 3.5, 0)))
    model.add(metal, box((18.2, 0.5, 0.5), centre=(0, 7.0, 0)))
    banner = textured("banner", "chequer.png", roughness=0.6)
    strip = box((16.0, 1.0, 0.12), centre=(0, 6.2, 0))
    # One chequer tile across each metre of banner height.
    strip.uvs = [(p[0] / 2, p[1] / 2) for p in strip.positions]
    model.add(banner, strip)
    lamps = plain("lights", (0.9, 0.1, 0.1), emissive=(0.6, 0.05, 0.05))
    for k in range(5):  # on both faces, whichever way the race runs
        model.add(lamps, box((0.4, 0.4, 0.7), centre=(-2 + k, 7.0, 0)))
    return model


def ad_art(game):
    """An advertising board's face for one of the promoted games (the ads' own test art): the
    game's landscape at the left, its title strip's flag and colours across the rest."""
    stem, sky, ground = next(g for g in make_ads_sprites.GAMES if g[0] == game)
    width, height = 256, 64
    picture = make_ads_sprites.tile(sky, ground, height + 16, height)
    strip = make_ads_sprites.title_strip(sky, ground, width - height - 16, height)

    def pixel(x, y):
        return picture(x, y) if x < height + 16 else strip(x - height - 16, y)
    return png(width, height, pixel)


def ad_board(game):
    """A 6 m board on two legs, its face (+Z) 1.5 m tall from 1.3 m up, over the fence."""
    def make():
        model = Model()
        steel = plain("steel", (0.3, 0.32, 0.35), metallic=0.6, roughness=0.5)
        for x in (-2.6, 2.6):
            model.add(steel, box((0.14, 2.9, 0.14), centre=(x, 1.45, -0.1)))
        model.add(steel, box((6.1, 1.6, 0.1), centre=(0, 2.05, -0.08)))
        face = box((6.0, 1.5, 0.02), centre=(0, 2.05, 0.0))
        face.uvs = [(p[0] / 6.0 + 0.5, (2.8 - p[1]) / 1.5) for p in face.positions]
        model.add(Material(f"ad_{game}", base_color=(1.0, 1.0, 1.0, 1.0), roughness=0.5,
                           texture=ad_art(game)), face)
        return model
    return make


def marshal_post():
    """A white hut with an orange band, a flat roof and a yellow flag on a pole, facing +Z."""
    model = Model()
    model.add(plain("hut", (0.92, 0.92, 0.9)), box((1.4, 2.2, 1.4), centre=(0, 1.1, 0)))
    model.add(plain("band", (0.95, 0.45, 0.08)), box((1.44, 0.3, 1.44), centre=(0, 1.6, 0)))
    model.add(plain("roof", (0.25, 0.27, 0.3)), box((1.7, 0.12, 1.7), centre=(0, 2.26, 0)))
    model.add(plain("window", (0.2, 0.3, 0.4), roughness=0.1, metallic=0.3),
              box((1.0, 0.5, 0.04), centre=(0, 1.15, 0.71)))
    model.add(plain("pole", (0.8, 0.8, 0.82), metallic=0.7, roughness=0.3),
              box((0.06, 1.6, 0.06), centre=(0.6, 3.0, 0.6)))
    model.add(plain("flag", (1.0, 0.85, 0.1), double_sided=True),
              box((0.01, 0.45, 0.65), centre=(0.6, 3.55, 0.95)))
    return model


def building(width, depth, wall_height, wall, roof_colour, door):
    """Walls, a pitched roof along X and a door (width, height) on the +Z face."""
    model = Model()
    model.add(wall, box((width, wall_height, depth), centre=(0, wall_height / 2, 0)))
    ridge = wall_height + depth * 0.35
    roof = [(-depth / 2 - 0.3, wall_height - 0.15), (depth / 2 + 0.3, wall_height - 0.15),
            (0.0, ridge)]
    model.add(plain("roof", roof_colour), extrude(roof, width + 0.5, axis="x"))
    model.add(plain("door", (0.32, 0.2, 0.12)),
              box((door[0], door[1], 0.06), centre=(0, door[1] / 2, depth / 2 + 0.02)))
    return model


def house():
    model = building(8.0, 6.0, 3.0, plain("walls", (0.93, 0.88, 0.76)), (0.6, 0.2, 0.15),
                     (1.0, 2.1))
    windows = plain("glass", (0.35, 0.5, 0.65), roughness=0.1, metallic=0.3)
    for x in (-2.6, 2.6):
        model.add(windows, box((1.2, 1.0, 0.06), centre=(x, 1.7, 3.02)))
    for z in (-1.5, 1.5):
        model.add(windows, box((0.06, 1.0, 1.1), centre=(4.02, 1.7, z)),
                  box((0.06, 1.0, 1.1), centre=(-4.02, 1.7, z)))
    model.add(plain("chimney", (0.5, 0.3, 0.25)), box((0.6, 1.6, 0.6), centre=(2.4, 4.6, -0.8)))
    return model


def boathouse():
    return building(7.0, 10.0, 3.4, plain("planks", (0.5, 0.36, 0.24)),
                    (0.25, 0.3, 0.35), (5.0, 2.8))


def ring():
    model = Model()
    gold = Material("gold", base_color=(1.0, 0.78, 0.2, 1.0), metallic=1.0, roughness=0.25,
                    emissive=(0.25, 0.18, 0.0))
    model.add(gold, torus(0.5, 0.1, 20, 8))
    return model


def turntable():
    """The garage's floor disc, 6 m across, its top at ground level under the car."""
    model = Model()
    edge = plain("edge", (0.78, 0.78, 0.8), roughness=0.4, metallic=0.6)
    floor = plain("floor", (0.2, 0.21, 0.24), roughness=0.6)
    model.add(edge, lathe([(3.0, -0.15), (3.0, -0.03)], 48, cap_top=False, cap_bottom=False))
    model.add(floor, lathe([(3.0, -0.03), (2.9, 0.0), (0.0, 0.0)], 48, cap_top=False,
                           cap_bottom=False))
    return model


SCENERY = {
    "tree_pine": tree_pine, "tree_oak": tree_oak, "tree_birch": tree_birch, "rock": rock,
    "fence": fence, "tyre_wall": tyre_wall, "grandstand": grandstand, "pier": pier,
    "boat": boat, "start_gantry": start_gantry, "house": house, "boathouse": boathouse,
    "ring": ring, "turntable": turntable, "ad_board_dune": ad_board("dune_rally"),
    "ad_board_harbour": ad_board("harbour_drift"), "marshal_post": marshal_post,
}


def scenery():
    """(file stem, root nodes) of each scenery model."""
    for name, make in SCENERY.items():
        yield name, [Node(name, mesh=make().mesh(name))]
