"""The cars, one row each: the garage cars the player races and the computer cars. The race
scene's generator writes each garage car's handling, engine and body into the race and time
trial scenes and its name, stats, model, unlock rule and price into the garage scene; the game
counts the cars from what it writes. Speeds in m/s, rates in m/s², grip in g, mass in kg; an
engine is its cylinders, rev range (rpm), exhaust note (Hz), roughness and brightness (0 to 1).
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Engine:
    cylinders: int
    idle_rpm: float
    max_rpm: float
    exhaust_note: float
    roughness: float
    brightness: float

    def fields(self):
        """The CarSound fields of this engine."""
        return {"cylinders": self.cylinders, "idleRpm": self.idle_rpm, "maxRpm": self.max_rpm,
                "exhaustNote": self.exhaust_note, "roughness": self.roughness,
                "brightness": self.brightness}


# A plain buzzy four, a smooth straight six, a high-revving four and a lumpy V8.
FOUR = Engine(4, 900.0, 6800.0, 430.0, 0.2, 0.6)
SIX = Engine(6, 800.0, 7200.0, 520.0, 0.08, 0.45)
HIGH_FOUR = Engine(4, 1100.0, 9000.0, 760.0, 0.12, 0.8)
V8 = Engine(8, 650.0, 6000.0, 260.0, 0.45, 0.3)


@dataclass(frozen=True)
class GarageCar:
    name: str
    model: str       # the body, content/assets/models/<model>.glb (tools/models/cars.py)
    tuning: dict     # CarTuning
    engine: Engine
    # The championship level whose win unlocks the car; 0: the player has it from the start.
    unlocked_by: int = 0
    # The saved key that also unlocks it, set by its rewarded ad and its purchase; "" for none.
    ad_key: str = ""
    # What the garage sells it for out of the score; 0: not for sale.
    price: float = 0.0


# Car 1 is the all-rounder; each car that a won level unlocks laps the circuit at least 0.7 s
# quicker at the limit than the one before and pays for its strength elsewhere. Grip stays low
# enough that every car must brake for the hairpin and the braking bends. The prices are set against the race score (race_score() in
# race_scene/cars.py): car 2 costs about two first places in level 1, car 3 about two in level 3.
GARAGE = [
    GarageCar("Hatchback", "car_hatchback",
              {"topSpeed": 33.0, "acceleration": 6.0, "braking": 11.0, "grip": 1.6,
               "mass": 1100.0}, FOUR),
    # Fastest on the straights; slow off the line and it slides wide in the bends.
    GarageCar("Coupe", "car_coupe",
              {"topSpeed": 37.0, "acceleration": 6.0, "braking": 11.0, "grip": 1.55,
               "mass": 1250.0}, SIX, unlocked_by=1, ad_key="Car2Status", price=2000.0),
    # Light, late on the brakes and sure in the bends, out of breath on the straights.
    GarageCar("Roadster", "car_roadster",
              {"topSpeed": 33.0, "acceleration": 7.0, "braking": 13.5, "grip": 1.95,
               "mass": 900.0}, HIGH_FOUR, unlocked_by=2, ad_key="Car3Status", price=4000.0),
    # Pulls hardest off the line and out of corners; heavy, so it stops late and slides.
    GarageCar("Muscle", "car_muscle",
              {"topSpeed": 39.0, "acceleration": 8.5, "braking": 11.0, "grip": 1.75,
               "mass": 1500.0}, V8, unlocked_by=3),
]


@dataclass(frozen=True)
class Rival:
    model: str
    color: list      # multiplied into the model's colours
    tuning: dict     # CarController
    engine: Engine


# The computer cars 1 to 3: each its own handling, car 3 the quickest, their drivers' pace (the
# level table) setting them apart, and each its own engine so the three sound apart.
RIVALS = {
    1: Rival("car_coupe", [0.92, 0.92, 0.9, 1.0],
             {"topSpeed": 35.0, "acceleration": 6.5, "braking": 12.0, "grip": 1.7,
              "mass": 1150.0}, SIX),
    2: Rival("car_muscle", [0.5, 0.2, 0.72, 1.0],
             {"topSpeed": 36.0, "acceleration": 7.0, "braking": 12.5, "grip": 1.8,
              "mass": 1050.0}, HIGH_FOUR),
    3: Rival("car_roadster", [0.96, 0.8, 0.1, 1.0],
             {"topSpeed": 37.0, "acceleration": 7.5, "braking": 12.5, "grip": 1.85,
              "mass": 1200.0}, V8),
}


def garage_object(index):
    """The name of garage car `index` (from 0) under the race's player car."""
    return f"Garage Car {index + 1}"
