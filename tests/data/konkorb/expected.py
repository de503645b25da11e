#!/usr/bin/env python3
"""Expected Konische Körbe results for the demo reference data, worked out apart from the program.

Reads profile.csv of the demo data (folder given as the first argument, default
../../../resources/refdata), evaluates the basket with 40-digit decimals and prints one block per
case: the inputs as typed, each result field's expected text and each report variable in slot
order. A value within 1e-9 of a rounding tie in its last shown decimal stops the script, so that
no case hinges on the last bits of the arithmetic.

Run:  python3 expected.py [refdata-dir] > expected.txt
"""
import csv
import os
import sys
from decimal import Decimal as D, getcontext, ROUND_HALF_UP

getcontext().prec = 40
PI = D("3.141592653589793238462643383279502884197")
FACTOR, HEIGHT = "Faktor freie Siebfläche", "Korbhöhe"

# name: profile, slot, large and small outer diameter, pipe bore, mode, its value, with bottom
CASES = {
    # Without bottom the bottom area is 0 and the surface equals the mantle; one step.
    "factor": ("V 150", "0,5", "600", "400", "500", FACTOR, "1,5", False),
    # With bottom, two steps: one transition diameter.
    "factorBottom": ("V 150", "0,5", "600", "400", "500", FACTOR, "2,5", True),
    # 400 mm gives 2,51 segments: three.
    "height": ("V 100", "0,25", "400", "250", "350", HEIGHT, "1200", True),
    "threeSteps": ("V 200", "1", "800,5", "500", "700", HEIGHT, "1500", False),
    "fourSteps": ("V 75", "0,1", "1200", "900", "1000", FACTOR, "1,5", True),
    # A cylinder: the slant length is the height.
    "cylinder": ("V 300", "2", "300", "300", "400", FACTOR, "2", False),
    # u = 1: one step as high as the basket.
    "height650": ("V 150", "0,5", "600", "400", "500", HEIGHT, "650", False),
    # u = 1,2 exactly is still one step; just above it two.
    "u12": ("V 150", "0,5", "600", "400", "500", HEIGHT, "780", False),
    "u12plus": ("V 150", "0,5", "600", "400", "500", HEIGHT, "780,02", False),
}


def num(text):
    return D(text.replace(",", "."))


def widths(folder):
    with open(os.path.join(folder, "profile.csv"), encoding="utf-8") as f:
        return {r["Profil"]: r["Breite"] for r in csv.DictReader(f)}


def fixed(x, places):
    scaled = abs(x) * (D(10) ** places)
    if abs(scaled - int(scaled) - D("0.5")) < D("1e-9"):
        sys.exit(f"{x} is too close to a tie at {places} decimals")
    q = D(1).scaleb(-places)
    return str(x.quantize(q, rounding=ROUND_HALF_UP)).replace(".", ",")


def general(x):
    return format(x.normalize(), "f").replace(".", ",")


def case(name, width_text, profile, sw, ad_max, ad_min, id_, mode, value, bottom):
    idr, dk, dg = num(id_) / 1000, num(ad_min) / 1000, num(ad_max) / 1000
    s, w = num(sw) / 1000, num(width_text) / 1000
    phi = s / (w + s)
    a = idr * idr * (PI / 4)
    dm = (dk + dg) / 2
    dr = (dg - dk) / 2
    ab = (dk - D("0.01")) ** 2 * PI / 4 if bottom else D(0)
    if mode == FACTOR:
        f = num(value)
        af = f * a
        ao = af / phi
        am = ao - ab
        slant = am / PI / dm
        h = (slant * slant - dr * dr).sqrt()
    else:
        h = num(value) / 1000
        am = (dr * dr + h * h).sqrt() * (dk + dg) * (PI / 2)
        ao = ab + am
        af = phi * ao
        f = af / a
    t = (2 * PI * dg).quantize(D(1), rounding=ROUND_HALF_UP)
    segments = D(3) if t <= 3 else t
    u = h / D("0.65")
    n = 1 if u <= D("1.2") else 2 if u <= D("2.2") else 3 if u <= D("3.2") else 4
    diameters = [fixed((dk + (dg - dk) / n * k) * 1000, 2) if n > k else "" for k in (1, 2, 3)]

    print(f"[{name}]")
    inputs = [("Profil", profile), ("input_sw", sw), ("input_ad_max", ad_max), ("input_ad_min", ad_min),
              ("input_id", id_), ("ComboBox1", mode), ("input_variable1", value),
              ("mSiebboden", "1" if bottom else "0")]
    for k, v in inputs:
        print(f"in {k} {v}")
    height, factor = fixed(h * 1000, 0), fixed(f, 2)
    fields = [("output_qs", fixed(a, 4)), ("output_fsf_p", fixed(phi * 100, 2)), ("output_fsf", fixed(af, 4)),
              ("output_of", fixed(ao, 4)), ("output_fb", fixed(ab, 4)), ("output_mf", fixed(am, 4)),
              ("output_seg", fixed(segments, 0)), ("output_stu", str(n)), ("output_sh", fixed(h / n * 1000, 2)),
              ("output_dm1", diameters[0]), ("output_dm2", diameters[1]), ("output_dm3", diameters[2]),
              ("output_variable1", height if mode == FACTOR else factor)]
    for k, v in fields:
        print(f"field {k} {v}")
    text = dict(inputs + fields)
    variables = [("%adg%", ad_max), ("%adk%", ad_min), ("%idr%", id_), ("%pod%", profile), ("%sw%", sw),
                 ("%bo%", general(num(width_text))), ("%aidr%", text["output_qs"]), ("%am%", text["output_mf"]),
                 ("%oakonstr%", text["output_fsf_p"]), ("%oakonus%", text["output_fsf"]),
                 ("%ab%", text["output_fb"]), ("%akt%", text["output_of"]), ("%h%", height), ("%z%", factor)]
    for k, v in variables:
        print(f"var {k} {v}")
    print()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../../resources/refdata")
    w = widths(folder)
    for name, (profile, *rest) in CASES.items():
        case(name, w[profile], profile, *rest)


if __name__ == "__main__":
    main()
