"""The four cars. Each is a body with wheel arches cut round the wheels, a glass cabin (or an open
cockpit), lights, bumpers and trim, plus four wheel nodes at the hubs of the game's raycast car:
wheel base 2.6 m, track 1.6 m, wheel radius 0.35 m. +Z is forward, +Y up, +X the car's left;
the origin is on the ground at the centre of the wheel base."""

import math
from dataclasses import dataclass, field

from glb_writer import Material, Node
from mesh_kit import Model, Shape, beam, bevelled_extrude, box, cylinder, moved, quat_axis, warped

WHEEL_BASE = 2.6
TRACK = 1.6
WHEEL_RADIUS = 0.35
TYRE_WIDTH = 0.24
ARCH_RADIUS = 0.41
SILL = 0.3  # underside of the body


@dataclass
class CarDesign:
    """A car's silhouette: side outlines in (z, y), widths in metres, livery RGB."""
    livery: tuple
    top: list          # the body's upper outline, nose to tail, ending at its bottom corners
    width: float
    cabin: list = None  # the glass house outline, counter-clockwise, or None for an open car
    cabin_width: float = 1.4
    head_y: float = 0.62
    tail_y: float = 0.78
    extras: list = field(default_factory=list)  # functions adding trim to (model, materials)
    stripes: list = field(default_factory=list)  # (x of the middle, width) of each stripe


def materials(livery):
    return {
        "body": Material("body", base_color=livery + (1.0,), metallic=0.4, roughness=0.35),
        # The cabin is an empty shell, so the glass lets little through.
        "glass": Material("glass", base_color=(0.1, 0.13, 0.18, 0.8), metallic=0.1,
                          roughness=0.05, alpha_mode="BLEND"),
        "brake_light": Material("brake_light", base_color=(0.55, 0.04, 0.04, 1.0),
                                emissive=(0.25, 0.0, 0.0), roughness=0.3),
        "headlight": Material("headlight", base_color=(0.95, 0.95, 0.85, 1.0),
                              emissive=(0.6, 0.6, 0.5), roughness=0.2),
        "tyre": Material("tyre", base_color=(0.07, 0.07, 0.08, 1.0), roughness=0.95),
        "rim": Material("rim", base_color=(0.78, 0.78, 0.8, 1.0), metallic=0.9, roughness=0.3),
        "trim": Material("trim", base_color=(0.12, 0.12, 0.13, 1.0), metallic=0.2,
                         roughness=0.6),
        "stripe": Material("stripe", base_color=(0.94, 0.94, 0.92, 1.0), metallic=0.2,
                           roughness=0.35),
    }


def side_profile(top):
    """The body outline in (z, y), counter-clockwise: the sill from tail to nose with a half
    circle cut over each axle, then `top` back from nose to tail."""
    rear, front = top[-1][0], top[0][0]
    outline = [(rear, SILL)]
    for axle in (-WHEEL_BASE / 2, WHEEL_BASE / 2):
        outline.append((axle - ARCH_RADIUS, SILL))
        for k in range(9):
            angle = math.pi * (1 - k / 8)
            outline.append((axle + ARCH_RADIUS * math.cos(angle),
                            WHEEL_RADIUS + ARCH_RADIUS * math.sin(angle)))
        outline.append((axle + ARCH_RADIUS, SILL))
    outline.append((front, SILL))
    return outline + top


def rounded_sides(width, tops, ends):
    """A warp pulling the sides in toward the top (tumblehome) and toward nose and tail."""
    low, high = tops
    rear, front = ends

    def move(p):
        x, y, z = p
        shoulder = max(0.0, min(1.0, (y - low) / (high - low)))
        end = max(0.0, (z - (front - 0.45)) / 0.45, ((rear + 0.35) - z) / 0.35)
        return (x * (1 - 0.12 * shoulder) * (1 - 0.1 * min(1.0, end) ** 2), y, z)
    return move


def body(model, design, m):
    outline = side_profile(design.top)
    ys = [y for _, y in design.top]
    rear, front = design.top[-1][0], design.top[0][0]
    shell = bevelled_extrude(outline, design.width, 0.08)
    model.add(m["body"], warped(shell, rounded_sides(design.width, (min(ys), max(ys)),
                                                     (rear, front)), smooth=True))
    if design.cabin:
        zs = [z for z, _ in design.cabin]
        cys = [y for _, y in design.cabin]
        house = bevelled_extrude(design.cabin, design.cabin_width, 0.06)
        shape = rounded_sides(design.cabin_width, (min(cys), max(cys) + 0.25),
                              (min(zs) - 1, max(zs) + 1))
        model.add(m["glass"], warped(house, shape, smooth=True))
        model.add(m["body"], *pillars(design.cabin, design.cabin_width, shape))
        roof_z = [z for z, y in design.cabin if y > max(cys) - 0.1]
        roof = box((design.cabin_width * 0.8, 0.05, max(roof_z) - min(roof_z) + 0.08),
                   centre=(0, max(cys) + 0.01, (max(roof_z) + min(roof_z)) / 2))
        model.add(m["body"], roof)
    # Lights with a dark panel between them, bumpers, a number plate and an exhaust.
    for side in (-1, 1):
        model.add(m["headlight"], box((0.36, 0.12, 0.06), centre=(side * 0.56, design.head_y,
                                                              front - 0.04)))
        model.add(m["brake_light"], box((0.4, 0.13, 0.06), centre=(side * 0.54, design.tail_y,
                                                                rear + 0.02)),
                  box((0.1, 0.13, 0.05), centre=(side * 0.79, design.tail_y - 0.02,
                                                 rear + 0.04)))
    model.add(m["rim"], moved(cylinder(0.045, 0.12, 8), translate=(0.45, SILL + 0.02, rear),
                              rotate=quat_axis((1, 0, 0), 90)))
    model.add(m["trim"],
              box((design.width * 0.96, 0.16, 0.16), centre=(0, SILL + 0.08, front - 0.02)),
              box((design.width * 0.96, 0.16, 0.16), centre=(0, SILL + 0.08, rear + 0.02)),
              box((0.6, 0.1, 0.04), centre=(0, design.head_y - 0.02, front - 0.01)),
              box((0.7, 0.1, 0.04), centre=(0, design.tail_y, rear + 0.005)))
    model.add(m["stripe"], box((0.46, 0.11, 0.02), centre=(0, SILL + 0.28, rear - 0.005)))
    stripes(model, design, m)
    side_flash(model, design, m)
    for side in (-1, 1):  # sills between the wheel arches
        model.add(m["trim"], box((0.05, 0.1, WHEEL_BASE - 2 * ARCH_RADIUS - 0.04),
                                 centre=(side * design.width / 2, SILL + 0.05, 0)))
    for extra in design.extras:
        extra(model, m)


def stripes(model, design, m):
    """Racing stripes along the body's upper outline, bonnet to boot, lying just over it."""
    top = design.top[1:-1]
    for middle, width in design.stripes:
        for (z0, y0), (z1, y1) in zip(top, top[1:]):
            strip = Shape()
            strip.add_face([(middle + width / 2, y0 + 0.012, z0), (middle + width / 2,
                                                                   y1 + 0.012, z1),
                            (middle - width / 2, y1 + 0.012, z1),
                            (middle - width / 2, y0 + 0.012, z0)])
            model.add(m["stripe"], strip)


def side_flash(model, design, m):
    """A white band along each flank between the wheel arches, ringed in dark trim."""
    length = WHEEL_BASE - 2 * ARCH_RADIUS - 0.04
    y = (SILL + min(y for _, y in design.top)) / 2 + 0.12
    for side in (-1, 1):
        x = side * design.width / 2
        model.add(m["trim"], box((0.012, 0.13, length), centre=(x, y, 0)))
        model.add(m["stripe"], box((0.02, 0.08, length + 0.02), centre=(x, y, 0)))


def pillars(cabin, width, shape):
    """Body-coloured bars along the glass house's front and rear edges and down its middle."""
    rear_low, front_low, front_high, rear_high = cabin
    middle_high = tuple((a + b) / 2 for a, b in zip(front_high, rear_high))
    middle_low = (middle_high[0], (front_low[1] + rear_low[1]) / 2)
    bars = []
    for side in (-1, 1):
        def at(point):
            return shape((side * (width / 2 + 0.005), point[1], point[0]))
        for low, high in ((front_low, front_high), (rear_low, rear_high),
                          (middle_low, middle_high)):
            bars.append(beam(at(low), at(high), 0.08))
    return bars


def wheel_mesh(m):
    # A dark rim well with five bright spokes and a bright lip and hub.
    wheel = Model()
    wheel.add(m["tyre"], cylinder(WHEEL_RADIUS, TYRE_WIDTH, 20, axis="x"))
    wheel.add(m["trim"], cylinder(0.22, TYRE_WIDTH + 0.02, 14, axis="x", smooth=False))
    wheel.add(m["rim"], cylinder(0.235, TYRE_WIDTH + 0.01, 14, axis="x", smooth=False))
    for k in range(5):
        spoke = box((TYRE_WIDTH + 0.04, 0.06, 0.21), centre=(0, 0, 0.1))
        wheel.add(m["rim"], moved(spoke, rotate=quat_axis((1, 0, 0), 72 * k)))
    wheel.add(m["rim"], cylinder(0.06, TYRE_WIDTH + 0.06, 8, axis="x", smooth=False))
    return wheel.mesh("wheel")


def car_nodes(name, design):
    m = materials(design.livery)
    model = Model()
    body(model, design, m)
    wheel = wheel_mesh(m)
    wheels = [Node(f"wheel_{end}{side}", mesh=wheel,
                   translation=(x, WHEEL_RADIUS, z))
              for end, z in (("f", WHEEL_BASE / 2), ("r", -WHEEL_BASE / 2))
              for side, x in (("l", TRACK / 2), ("r", -TRACK / 2))]
    return [Node(name, mesh=model.mesh(f"{name}_body"), children=wheels)]


# ---------------------------------------------------------------------------------------------
# Trim particular to one car


def spoiler(model, m):
    model.add(m["body"], box((1.6, 0.05, 0.3), centre=(0, 1.02, -1.95)))
    for side in (-1, 1):
        model.add(m["trim"], box((0.06, 0.16, 0.1), centre=(side * 0.55, 0.92, -1.92)))


def bonnet_scoop(model, m):
    model.add(m["trim"], box((0.5, 0.1, 0.6), centre=(0, 0.93, 1.0)))


def open_cockpit(model, m):
    # A dark tub, two seats and roll hoops behind them, and a low windscreen.
    model.add(m["trim"], box((1.3, 0.04, 1.3), centre=(0, 0.83, -0.35)))
    for side in (-1, 1):
        model.add(m["trim"], box((0.45, 0.12, 0.45), centre=(side * 0.33, 0.9, -0.4)),
                  box((0.45, 0.5, 0.1), centre=(side * 0.33, 1.1, -0.65)))
        model.add(m["rim"], box((0.06, 0.35, 0.06), centre=(side * 0.33, 1.18, -0.8)))
    model.add(m["glass"], moved(box((1.3, 0.3, 0.03)), translate=(0, 1.0, 0.45),
                                rotate=quat_axis((1, 0, 0), -35)))


def mirrors(z, y):
    def add(model, m):
        for side in (-1, 1):
            model.add(m["body"], box((0.16, 0.1, 0.08), centre=(side * 0.8, y, z)))
    return add


CARS = {
    # A tall, short car with a near upright tail: the all-rounder.
    "car_hatchback": CarDesign(
        livery=(0.16, 0.42, 0.86), width=1.74,
        top=[(2.0, 0.5), (2.02, 0.66), (1.9, 0.8), (0.9, 0.9), (-1.75, 0.95), (-1.88, 0.9),
             (-1.9, 0.5)],
        cabin=[(-1.72, 0.95), (0.75, 0.9), (-0.1, 1.5), (-1.62, 1.45)],
        cabin_width=1.5, head_y=0.7, tail_y=0.82, extras=[mirrors(0.6, 1.0)],
        stripes=[(-0.25, 0.14), (0.25, 0.14)]),
    # Long and low, with a sloping fastback and a wing.
    "car_coupe": CarDesign(
        livery=(0.82, 0.1, 0.1), width=1.8,
        top=[(2.1, 0.45), (2.14, 0.6), (2.0, 0.76), (0.9, 0.85), (-1.7, 0.86), (-2.0, 0.84),
             (-2.06, 0.45)],
        cabin=[(-1.7, 0.86), (0.85, 0.85), (-0.05, 1.28), (-0.7, 1.24)],
        cabin_width=1.44, head_y=0.6, tail_y=0.76, extras=[spoiler, mirrors(0.7, 0.92)],
        stripes=[(0.0, 0.36)]),
    # Small and open: a long bonnet and two seats behind a low screen.
    "car_roadster": CarDesign(
        livery=(0.12, 0.58, 0.3), width=1.7,
        top=[(1.95, 0.45), (1.98, 0.6), (1.85, 0.76), (0.5, 0.84), (-1.75, 0.84), (-1.85, 0.78),
             (-1.88, 0.45)],
        head_y=0.6, tail_y=0.72, extras=[open_cockpit], stripes=[(-0.45, 0.1), (0.45, 0.1)]),
    # Wide and square-shouldered: a long bonnet with a scoop and a short upright cabin.
    "car_muscle": CarDesign(
        livery=(0.95, 0.55, 0.08), width=1.86,
        top=[(2.2, 0.45), (2.22, 0.74), (2.12, 0.86), (0.55, 0.88), (-1.9, 0.9), (-2.08, 0.88),
             (-2.1, 0.45)],
        cabin=[(-1.25, 0.9), (0.45, 0.88), (0.05, 1.32), (-0.95, 1.3)],
        cabin_width=1.5, head_y=0.72, tail_y=0.8, extras=[bonnet_scoop, mirrors(0.35, 1.0)],
        stripes=[(-0.42, 0.12), (0.42, 0.12)]),
}


def cars():
    """(file stem, root nodes) of each car."""
    for name, design in CARS.items():
        yield name, car_nodes(name, design)
