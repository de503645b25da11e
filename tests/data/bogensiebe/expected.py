#!/usr/bin/env python3
"""Expected Bogensiebe results for the demo reference data, worked out apart from the program.

Reads profile.csv of the demo data (folder given as the first argument, default
../../../resources/refdata), evaluates the sieve bend with 40-digit decimals and prints one block
per case: the inputs as typed and each result field's expected text (an empty optional width
leaves its length out). A value within 1e-9 of a rounding tie in its last shown decimal stops the
script, unless the program holds it exactly.

Run:  python3 expected.py [refdata-dir] > expected.txt
"""
import csv
import os
import sys
from decimal import Decimal as D, getcontext, ROUND_HALF_UP

getcontext().prec = 40

# name: profile, slot, drop height, throughput, its unit ("mh" or "ls"), optional width
CASES = {
    "perHour": ("V 150", "0,5", "1", "36", "mh", ""),
    "perSecond": ("V 100", "0,4", "0,75", "12,5", "ls", "1200"),
    # Below 0,5 m the page warns and still computes.
    "lowDrop": ("V 200", "1", "0,4", "80", "mh", "600"),
    "dropAtLimit": ("V 120", "0,16", "0,5", "3,2", "ls", ""),
    # The optional width 1000 mm is the standard one.
    "optional1000": ("V 250", "2", "2,25", "150", "mh", "1000"),
}
STANDARD = [("Laenge_500", 26), ("Laenge_750", 39), ("Laenge_1000", 52), ("Laenge_1500", 78),
            ("Laenge_2000", 104), ("Laenge_2500", 130)]


def num(text):
    return D(text.replace(",", "."))


def widths(folder):
    with open(os.path.join(folder, "profile.csv"), encoding="utf-8") as f:
        return {r["Profil"]: r["Breite"] for r in csv.DictReader(f)}


def fixed(x, places, exact=False):
    """exact: the program holds x exactly (a slot width with a finite binary fraction times 7/8,
    3/4, 1/2 or 1/4), so a tie is a true tie and goes up as here."""
    scaled = abs(x) * (D(10) ** places)
    if not exact and abs(scaled - int(scaled) - D("0.5")) < D("1e-9"):
        sys.exit(f"{x} is too close to a tie at {places} decimals")
    q = D(1).scaleb(-places)
    return str(x.quantize(q, rounding=ROUND_HALF_UP)).replace(".", ",")


def case(name, width_text, profile, sw, drop, flow, unit, optional):
    s, h, w = num(sw), num(drop), num(width_text)
    q = num(flow) if unit == "ls" else num(flow) / D("3.6")
    phi = s / (w + s) * 100
    root = (h * D("19.62")).sqrt()
    print(f"[{name}]")
    for k, v in (("O_Profil", profile), ("Spaltweite", sw), ("Fallhoehe", drop), ("Durchsatz", flow),
                 ("unit", unit), ("optional_Breite", optional)):
        print(f"in {k} {v}")
    fields = [("Filterflaeche", phi), ("Trenn_30", s * D("0.875")), ("Trenn_45", s * D("0.75")),
              ("Trenn_60", s / 2), ("Trenn_75", s / 4)]
    if optional:
        fields.append(("optional_Laenge", q * 1000 * 100 / ((num(optional) * 52 / 1000) * phi * root)))
    fields += [(f, q * 1000 * 100 / (phi * k * root)) for f, k in STANDARD]
    exact_slot = D(float(s)) == s
    for k, v in fields:
        print(f"field {k} {fixed(v, 3, exact_slot and k.startswith('Trenn'))}")
    print()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../../resources/refdata")
    w = widths(folder)
    for name, (profile, *rest) in CASES.items():
        case(name, w[profile], profile, *rest)


if __name__ == "__main__":
    main()
