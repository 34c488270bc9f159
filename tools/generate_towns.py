#!/usr/bin/env python3
"""Writes data/town/Towns.json: the four towns of the living-town meta layer, one per currency
look, beside the factory: beyond the lanes as the camera sees them (x -45 .. -10).

Each town has twenty buildings on a grid of plots along two streets, grown in a sensible order
(homes first, then shops, workshops, services and the landmarks), with build times from one
minute to several hours and gold prices that the gold lane and the first earning buildings pay
at a steady pace. Every fourth building or so earns; some earn gold. The worker area sits at the
town's entrance; workers walk up the main street, then along the cross street to their plot.
Pedestrian and vehicle routes open as the buildings they pass go into production.

Run from the repository root: python3 tools/generate_towns.py
"""

import json
import os

LOOKS = [
    ("Money", "MoneyTown", "Modern"),
    ("Crypto", "CryptoTown", "Neon"),
    ("ThirdCurrency", "RomeTown", "Rome"),
    ("FourthCurrency", "FutureTown", "Future"),
]

# (kind, build seconds, gold price, population, earning: None | ("gold"|"active", income/s))
# Ordered as the town grows; prerequisites below refer to these positions (ids are 1-based).
BUILDINGS = [
    ("House", 60, 1, 5, None),
    ("House", 90, 2, 5, None),
    ("Bakery", 120, 3, 8, ("gold", 0.05)),
    ("House", 180, 5, 6, None),
    ("Market", 300, 8, 10, ("active", 4.0)),
    ("Workshop", 420, 12, 8, ("gold", 0.08)),
    ("Apartment", 600, 18, 15, None),
    ("Cafe", 900, 25, 12, ("active", 12.0)),
    ("School", 1200, 35, 20, None),
    ("Bank", 1800, 50, 18, ("gold", 0.15)),
    ("Apartment", 2400, 65, 25, None),
    ("Hospital", 3600, 85, 30, None),
    ("Factory", 4500, 110, 22, ("active", 40.0)),
    ("Park", 5400, 140, 30, None),
    ("Hotel", 7200, 180, 35, ("gold", 0.3)),
    ("Tower", 9000, 230, 40, None),
    ("Stadium", 10800, 300, 50, ("active", 120.0)),
    ("Museum", 12600, 380, 45, None),
    ("Station", 14400, 480, 55, ("gold", 0.5)),
    ("Monument", 18000, 600, 80, None),
]

# Reveal conditions by building id: ("and", [...]) needs every one started, ("or", [...]) any.
PREREQUISITES = {
    2: ("or", [1]),
    3: ("and", [1]),
    4: ("or", [2, 3]),
    5: ("and", [3]),
    6: ("and", [4, 5]),
    7: ("or", [5, 6]),
    8: ("and", [5]),
    9: ("and", [7]),
    10: ("and", [8, 9]),
    11: ("or", [9, 10]),
    12: ("and", [10]),
    13: ("and", [11]),
    14: ("or", [12, 13]),
    15: ("and", [13]),
    16: ("and", [14, 15]),
    17: ("and", [15]),
    18: ("or", [16, 17]),
    19: ("and", [17]),
    20: ("and", [18, 19]),
}

ORIGIN_X = -100.0  # the plots below are laid out at x 55-90; the town stands at x -45 .. -10
MAIN_STREET_X = 72.5       # the main street runs along +z
# One spawn point for every worker the menu can buy (the worker count upgrade tops out at 10;
# the game refuses data with fewer).
WORKER_SPAWN_POINTS = 10
CROSS_STREETS_Z = [12.0, 30.0, 48.0, 66.0, 84.0]
PLOT_XS = [60.0, 66.0, 79.0, 85.0]  # two plots each side of the main street


def r(v):
    return round(v, 3)


def point(x, y, z):
    return [r(x), r(y), r(z)]


def plot(index):
    """The plot of building `index` (0-based): rows along the cross streets, near plots first."""
    row, col = divmod(index, 4)
    order = [1, 2, 0, 3]  # next to the main street first
    x = PLOT_XS[order[col]]
    z = CROSS_STREETS_Z[row] + 4.0
    return x, z


def worker_path(index, area):
    x, z = plot(index)
    street_z = CROSS_STREETS_Z[index // 4]
    return [
        point(area[0], 0, area[2] + 3.0),
        point(MAIN_STREET_X, 0, area[2] + 6.0),
        point(MAIN_STREET_X, 0, street_z),
        point(x, 0, street_z),
        point(x, 0, z - 2.0),  # the working spot in front of the plot
    ]


def town(look, name, style):
    area = (MAIN_STREET_X, 0.0, 2.0)
    buildings = []
    for i, (kind, seconds, gold, population, earning) in enumerate(BUILDINGS):
        bid = i + 1
        x, z = plot(i)
        rec = {
            "id": str(bid),
            "name": f"{style}{kind}{bid}",
            "mesh": f"Town_{style}_{kind}",
            "unlockGoldAmount": gold,
            "isEarningBuilding": earning is not None,
            "isIncomeGold": earning is not None and earning[0] == "gold",
            "incomeAmount": earning[1] if earning else 0,
            "constructionTimeSecond": seconds,
            "increasePopulationAmount": population,
            "prerequisiteAnds": [],
            "prerequisiteOrs": [],
            "position": point(x, 0, z),
            "workerPath": worker_path(i, area),
        }
        kind_, ids = PREREQUISITES.get(bid, (None, []))
        if kind_ == "and":
            rec["prerequisiteAnds"] = [str(p) for p in ids]
        elif kind_ == "or":
            rec["prerequisiteOrs"] = [str(p) for p in ids]
        buildings.append(rec)

    # Pedestrians stroll along the cross streets once the buildings there produce; vehicles drive
    # the main street and, later, the outer ring.
    pedestrian_routes = []
    for row, street_z in enumerate(CROSS_STREETS_Z):
        first = row * 4 + 1
        pedestrian_routes.append({
            "points": [point(57, 0, street_z + 1), point(MAIN_STREET_X - 1, 0, street_z + 1),
                       point(MAIN_STREET_X + 1, 0, street_z - 1), point(88, 0, street_z - 1)],
            "prerequisites": [str(first)],
        })
        pedestrian_routes.append({
            "points": [point(88, 0, street_z + 1), point(57, 0, street_z + 1)],
            "prerequisites": [str(first), str(first + 1)],
        })
    vehicle_routes = [
        {"points": [point(MAIN_STREET_X - 1.2, 0, 0), point(MAIN_STREET_X - 1.2, 0, 100)], "prerequisites": []},
        {"points": [point(MAIN_STREET_X + 1.2, 0, 100), point(MAIN_STREET_X + 1.2, 0, 0)], "prerequisites": ["5"]},
        {"points": [point(56, 0, 0), point(56, 0, 100), point(89, 0, 100), point(89, 0, 0)],
         "prerequisites": ["10", "13"]},
    ]
    count = len(BUILDINGS) + 1  # one entry for every possible number of producing buildings
    pedestrians = [min(2 + n, 14) for n in range(count)]
    vehicles = [min(1 + n // 3, 6) for n in range(count)]
    return {
        "look": look,
        "name": name,
        "origin": [ORIGIN_X, 0, 0],
        "workerAreaPosition": point(*area),
        "workerSpawnPoints": [point(area[0] - 2 + 1.0 * (k % 5), 0, area[2] + 1 + 1.2 * (k // 5))
                              for k in range(WORKER_SPAWN_POINTS)],
        "buildings": buildings,
        "pedestrianRoutes": pedestrian_routes,
        "vehicleRoutes": vehicle_routes,
        "pedestrianSpawn": {"delay": [1.5, 4.0], "concurrentAgentCount": pedestrians},
        "vehicleSpawn": {"delay": [3.0, 7.0], "concurrentAgentCount": vehicles},
    }


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out = os.path.join(root, "data", "town", "Towns.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    data = {"towns": [town(*look) for look in LOOKS]}
    with open(out, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
