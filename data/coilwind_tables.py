#!/usr/bin/env python3
"""Writes the core, former and enamelled-wire tables of coilwind (L-Cores.csv, L-Former.csv, EnamWire_nom.csv).

Run `python3 data/coilwind_tables.py` after changing it. The rules below are the ones coilwind_data_test checks.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MU0 = 4e-7 * math.pi
COPPER = 1 / 58  # ohm mm^2 / m, annealed copper at 20 degC (IEC 60028)

# Core sets: name, effective area Ae in mm^2, effective length le in mm (IEC 63093 effective parameters),
# centre hole, former area in mm^2 of the one-chamber former, pins of that former, core leg shape.
CORES = [
    ("RM4", 11.0, 22.7, True, 6.0, "4 THT", "rund"),
    ("RM5", 24.0, 22.4, True, 9.5, "6 THT", "rund"),
    ("RM6", 37.0, 29.2, True, 15.4, "6 THT", "rund"),
    ("RM8", 64.0, 38.4, True, 30.5, "12 THT", "rund"),
    ("RM10", 98.0, 44.6, True, 44.0, "12 THT", "rund"),
    ("RM12", 146.0, 56.6, True, 62.0, "12 THT", "rund"),
    ("RM14", 198.0, 70.0, True, 85.0, "12 THT", "rund"),
    ("P9x5", 10.1, 12.5, True, 2.6, "ohne", "rund"),
    ("P11x7", 16.2, 15.5, True, 5.0, "ohne", "rund"),
    ("P14x8", 25.1, 19.8, True, 8.9, "ohne", "rund"),
    ("P18x11", 43.3, 25.8, True, 16.3, "ohne", "rund"),
    ("P22x13", 63.4, 31.5, True, 25.0, "ohne", "rund"),
    ("P26x16", 93.9, 37.5, True, 37.0, "ohne", "rund"),
    ("P30x19", 137.0, 45.2, True, 54.0, "ohne", "rund"),
    ("P36x22", 202.0, 52.0, True, 80.0, "ohne", "rund"),
    ("E13/7/4", 12.4, 30.2, False, 10.5, "8 THT", "eckig"),
    ("E16/8/5", 20.1, 37.6, False, 15.5, "8 THT", "eckig"),
    ("E20/10/6", 32.0, 46.0, False, 25.5, "8 THT", "eckig"),
    ("E25/13/7", 52.5, 57.5, False, 39.0, "10 THT", "eckig"),
    ("E30/15/7", 60.0, 67.0, False, 60.0, "12 THT", "eckig"),
    ("ETD29", 76.0, 72.0, False, 90.0, "14 THT", "rund"),
    ("ETD34", 97.1, 78.6, False, 123.0, "20 THT", "rund"),
    ("ETD39", 125.0, 92.2, False, 174.0, "20 THT", "rund"),
    ("ETD44", 173.0, 103.0, False, 214.0, "20 THT", "rund"),
    ("ETD49", 211.0, 114.0, False, 273.0, "20 THT", "rund"),
]

# Ferrite grades: name and the effective permeability of the closed (ungapped) set.
MATERIALS = [("MZ20", 1800), ("MZ50", 4200)]
# Gapped inductance factors in nH, the preferred values of IEC 62358.
GAPPED_AL = [25, 40, 63, 100, 160, 250, 315, 400, 630, 1000]
TWO_CHAMBER_SHARE = 0.85  # winding area left in a two-chamber former


def ungapped_al(mu_e, ae, le):
    """AL in nH of the closed set: mu0 mu_e Ae / le, rounded to 10 nH."""
    return round(MU0 * mu_e * (ae * 1e-6) / (le * 1e-3) * 1e9 / 10) * 10


def air_gap(ae, al, al0):
    """Air gap in mm that lowers AL0 to AL, fringing neglected: mu0 Ae (1/AL - 1/AL0)."""
    return MU0 * (ae * 1e-6) * (1 / (al * 1e-9) - 1 / (al0 * 1e-9)) * 1e3


def gapped_tolerance(al):
    """AL tolerance in % of a gapped core."""
    if al <= 250:
        return 3
    if al <= 630:
        return 5
    return 10


def core_rows():
    rows = []
    for name, ae, le, hole, _area, _pins, _leg in CORES:
        for material, mu_e in MATERIALS:
            al0 = ungapped_al(mu_e, ae, le)
            code = name.replace("/", "-")
            rows.append([name, str(al0), material, "30", "20", "0", "ja" if hole else "nein", "nein",
                         f"K-{code}-{material}-0"])
            if material != "MZ20":
                continue
            for al in GAPPED_AL:
                if al * 3 > al0 or al * 40 < al0:
                    continue
                tol = gapped_tolerance(al)
                sleeve = "ja" if hole and name.startswith("P") else "nein"
                rows.append([name, str(al), material, str(tol), str(tol), f"{air_gap(ae, al, al0):.2f}",
                             "ja" if hole else "nein", sleeve, f"K-{code}-{material}-A{al}"])
    return rows


def former_rows():
    rows = []
    for name, _ae, _le, _hole, area, pins, leg in CORES:
        code = name.replace("/", "-")
        rows.append([name, f"{area:.1f}", "1", pins, leg, "Standard", f"W-{code}-1"])
        if area >= 15:
            rows.append([name, f"{area * TWO_CHAMBER_SHARE:.1f}", "2", pins, leg, "Übertrager", f"W-{code}-2"])
    return rows


# Nominal conductor diameters in mm (IEC 60317-0-1, R20 series).
WIRES = [0.020, 0.022, 0.025, 0.028, 0.032, 0.036, 0.040, 0.045, 0.050, 0.056, 0.063, 0.071, 0.080, 0.090,
         0.100, 0.112, 0.125, 0.140, 0.160, 0.180, 0.200, 0.224, 0.250, 0.280, 0.315, 0.355, 0.400, 0.450,
         0.500, 0.560, 0.630, 0.710, 0.800, 0.900, 1.000, 1.120, 1.250, 1.400, 1.600, 1.800, 2.000]
# Maximum overall diameter d + k d^0.6 (mm) of grade 1 and grade 2 enamel, fitted to IEC 60317-0-1.
GRADE_FACTOR = (0.066, 0.099)


def conductor_tolerance(d):
    """Tolerance of the conductor diameter in mm: 0.002 below 0.063 mm, else 0.003 mm or 1 %, the larger."""
    if d < 0.063:
        return 0.002
    return max(0.003, round(d * 0.01, 3))


def ohm_per_metre(d):
    return COPPER / (math.pi / 4 * d * d)


def wire_rows():
    rows = []
    for d in WIRES:
        tol = conductor_tolerance(d)
        grades = [d + k * d ** 0.6 for k in GRADE_FACTOR]
        rows.append([f"{d:.3f}", f"{grades[0]:.3f}", f"{grades[1]:.3f}", f"{ohm_per_metre(d + tol):.4f}",
                     f"{ohm_per_metre(d):.4f}", f"{ohm_per_metre(d - tol):.4f}"])
    return rows


def write(name, header, rows):
    with open(os.path.join(HERE, name), "w", encoding="latin-1", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(row) + "\n")


def main():
    write("L-Cores.csv", ["Kern", "AL (nH)", "Werkst.", "Tol+ (%)", "Tol- (%)", "Spalt (mm)", "Loch", "Hülse",
                          "Nummer"], core_rows())
    write("L-Former.csv", ["Kern", "A (qmm)", "Kammern", "Pins", "Loch", "Bemerkung", "Nummer"], former_rows())
    write("EnamWire_nom.csv", ["d (mm)", "Grad 1 max (mm)", "Grad 2 max (mm)", "R min (Ohm/m)", "R nom (Ohm/m)",
                               "R max (Ohm/m)"], wire_rows())


if __name__ == "__main__":
    main()
