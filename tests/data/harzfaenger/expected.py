#!/usr/bin/env python3
"""Expected Harzfaenger results for the demo reference data, worked out apart from the program.

Reads harzfaenger.csv and profile.csv of the demo data (folder given as the first argument,
default ../../../resources/refdata), evaluates the resin-trap sizing with 40-digit decimals and
prints one block per case: the inputs as typed, every result field and every report slot in slot
order, blank separated ("in", "field" or "slot", name, text). Shown values whose next digit sits
within 1e-9 of a rounding tie, and filter lengths within 1e-9 of a whole millimetre, are flagged on
standard error, so that no case hinges on the last bits of the arithmetic.

Run:  python3 expected.py [refdata-dir] > expected.txt
"""
import csv
import math
import os
import sys
from decimal import Decimal as D, getcontext, ROUND_CEILING, ROUND_HALF_UP

getcontext().prec = 40
PI = D("3.141592653589793238462643383279502884197")

# Inputs in the order of the page; texts as typed.
CASES = {
    "DN 100 PN 16": dict(size="DN 100", stage="PN 16", q="20", s="0,5", rho="999,97"),
    "DN 250 PN 25": dict(size="DN 250", stage="PN 25", q="150", s="0,25", rho="999,97"),
    "DN 50 PN 40": dict(size="DN 50", stage="PN 40", q="4,5", s="0,1", rho="1050"),
    # The filter length comes out 0,002 mm above a whole millimetre: shown rounded up, and every
    # later length and the friction loss use the rounded length.
    "fraction rounded up": dict(size="DN 150", stage="PN 10", q="61,27", s="0,3", rho="998,2"),
    # No flow: no filter length and no friction loss, only the slot loss.
    "no flow": dict(size="DN 300", stage="PN 16", q="0", s="1", rho="999,97"),
}

SAFETY = D("1.5")
ENTRY_LOSS = D("0.04")
ROUGHNESS = D("0.15")
SLOT_VELOCITY = D("1.5")
GASKET = D(3)


def num(text):
    return D(text.replace(",", "."))


def general(x):
    """General number format: 15 significant digits, no trailing zeros, decimal comma."""
    if x == 0:
        return "0"
    x = round_sig(x, 15)
    s = format(x.normalize(), "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return s.replace(".", ",")


def round_sig(x, digits):
    exp = x.adjusted()
    q = D(1).scaleb(exp - digits + 1)
    return x.quantize(q, rounding=ROUND_HALF_UP)


def check_tie(name, x, places):
    shifted = abs(x) * (D(10) ** places)
    frac = shifted - int(shifted)
    if abs(frac - D("0.5")) < D("1e-9"):
        print(f"warning: {name} = {x} sits on a rounding tie at {places} decimals", file=sys.stderr)


def fixed(name, x, places):
    """formatNumber with positive decimals: rounded half away from zero, zero padded."""
    check_tie(name, x, places)
    r = x.quantize(D(1).scaleb(-places), rounding=ROUND_HALF_UP)
    s = format(r, "f")
    return s.replace(".", ",")


def unpadded(name, x, places):
    """formatNumber with negative decimals: rounded, no zero padding."""
    check_tie(name, x, places)
    r = x.quantize(D(1).scaleb(-places), rounding=ROUND_HALF_UP)
    return general(r)


def table_text(value):
    """A column as the reference data hand it over: numbers in the general format."""
    try:
        return general(D(value))
    except Exception:
        return value


def load(folder):
    def rows(name):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return list(csv.DictReader(f))
    traps = {(r["Rohrgröße"], r["Druckstufe"]): r for r in rows("harzfaenger.csv")}
    profiles = {r["Profil"]: r for r in rows("profile.csv")}
    return traps, profiles


def split_construction(k):
    slash = k.index("/")
    x = k.index("x")
    p1, p2, n = k[:slash], k[slash + 1:x], int(k[x + 1:])
    return p1[0] + " " + p1[1:], p2[0] + " " + p2[1:], n


def case(inputs, traps, profiles):
    row = traps[(inputs["size"], inputs["stage"])]
    shown = {
        "Konstruktion": row["Filter_Konstruktion"],
        "ADFilter": table_text(row["Filter_AD"]),
        "IDFilter": table_text(row["Filter_ID"]),
        "QSRohr": fixed("QSRohr", D(row["Rohr_Querschnitt"]) / 1000000, 4),
        "ADKlemmflansch": table_text(row["Klemmflansch_AD"]),
        "HKlemmflansch": table_text(row["Klemmflansch_Höhe"]),
        "ADSchweißring": table_text(row["Schweißring_AD"]),
        "HSchweißring": table_text(row["Schweißring_Höhe"]),
        "ADRohrkappe": table_text(row["Rohrkappe_AD"]),
        "hRohrkappe": table_text(row["Rohrkappe_Höhe"]),
        "ADFlansch": table_text(row["Flansch_AD"]),
        "IDFlansch": general(D(row["Schweißring_AD"]) + 5),
        "ADRohr": table_text(row["Rohr_AD"]),
        "IDRohr": table_text(row["Rohr_ID"]),
        "WSRohr": table_text(row["Rohr_Wandstärke_min"]),
        "LKD": table_text(row["Lochkreisdurchmesser"]),
        "BAnzahl": table_text(row["Bohrungen_Anzahl"]),
        "BGewinde": row["Bohrungen_Gewinde"],
        "TSackloch": table_text(row["Sackloch_Tiefe"]),
        "HFlansch": table_text(row["Flansch_Höhe"]),
    }

    ad, idf = D(row["Filter_AD"]), D(row["Filter_ID"])
    hkf, hsr = D(row["Klemmflansch_Höhe"]), D(row["Schweißring_Höhe"])
    hrk, hf = D(row["Rohrkappe_Höhe"]), D(row["Flansch_Höhe"])
    p1, p2, n = split_construction(row["Filter_Konstruktion"])
    b1, b2 = D(profiles[p1]["Breite"]), D(profiles[p2]["Breite"])
    q, s, rho = num(inputs["q"]), num(inputs["s"]), num(inputs["rho"])

    raw = ((s / 1000 + b1 / 1000) * (-q / 3600)) / ((s * SLOT_VELOCITY / 1000) * (b2 / 1000 * n - ad * PI / 1000)) * 1000
    if raw != 0 and abs(raw - raw.to_integral_value()) < D("1e-9"):
        print(f"warning: filter length {raw} is all but whole", file=sys.stderr)
    lf = raw.to_integral_value(rounding=ROUND_CEILING) + 0  # no flow: 0, not -0
    lg = lf + hkf + hsr + hrk
    lr = lg - hkf - hf + ad * D("0.6")
    lb = hf * 2 + lr
    le = lb + hkf + GASKET
    e = (1 - s / (s + b1)) ** 2
    ps = rho * ((e + ENTRY_LOSS) * D("0.5")) * SLOT_VELOCITY ** 2 / 100000
    a = (idf / 1000) ** 2 * PI / 4
    v = q / 3600 / a
    lam = 1 / ((idf / ROUGHNESS).log10() * 2 + D("1.14")) ** 2
    pf = rho * (lam * lf / 1000 * D("0.5")) / (idf / 1000) * v ** 2 / 100000
    loss = (ps + pf) * SAFETY

    fields = dict(shown)
    fields.update({
        "LFilter": unpadded("LFilter", lf, 3),
        "BLgesamt": unpadded("BLgesamt", lg, 3),
        "LRohr": unpadded("LRohr", lr, 3),
        "BLGehäuse": unpadded("BLGehäuse", lb, 3),
        "EBLHarzfänger": unpadded("EBLHarzfänger", le, 3),
        "Druckverlust": fixed("Druckverlust", loss, 4),
    })
    slots = [
        ("%dn%", inputs["size"]), ("%pn%", inputs["stage"]), ("%q%", inputs["q"]), ("%sw%", inputs["s"]),
        ("%p%", fields["Druckverlust"]),
        ("%s%", general(SAFETY)), ("%ea%", general(ENTRY_LOSS)), ("%k%", general(ROUGHNESS)),
        ("%vs%", general(SLOT_VELOCITY)), ("%d%", general(GASKET)),
        ("%const%", fields["Konstruktion"]),
        ("%pod%", p1), ("%pss%", p2), ("%ass%", str(n)), ("%bo%", general(b1)), ("%bs%", general(b2)),
    ]
    for name, field in [("%adf%", "ADFilter"), ("%idf%", "IDFilter"), ("%ar%", "QSRohr"),
                        ("%adkf%", "ADKlemmflansch"), ("%hkf%", "HKlemmflansch"),
                        ("%adsr%", "ADSchweißring"), ("%hsr%", "HSchweißring"),
                        ("%adrk%", "ADRohrkappe"), ("%hrk%", "hRohrkappe"), ("%adgr%", "ADRohr"),
                        ("%idgr%", "IDRohr"), ("%wgr%", "WSRohr"), ("%adgf%", "ADFlansch"),
                        ("%idgf%", "IDFlansch"), ("%hgf%", "HFlansch"), ("%lkd%", "LKD"), ("%n%", "BAnzahl"),
                        ("%g%", "BGewinde"), ("%hsl%", "TSackloch"), ("%lf%", "LFilter"),
                        ("%lfg%", "BLgesamt"), ("%lgr%", "LRohr"), ("%lg%", "BLGehäuse"),
                        ("%lh%", "EBLHarzfänger")]:
        slots.append((name, fields[field]))
    slots += [
        ("%ep%", fixed("E", e, 4)), ("%ps%", fixed("PS Pa", ps * 100000, 4)), ("%psbar%", fixed("PS", ps, 4)),
        ("%aq%", fixed("A", a, 4)), ("%vr%", fixed("V", v, 4)), ("%lambda%", fixed("lambda", lam, 4)),
        ("%pf%", fixed("PF Pa", pf * 100000, 4)), ("%pfbar%", fixed("PF", pf, 4)),
    ]
    # With the unrounded length the friction loss would differ: proof that the rounding is used on.
    pf_raw = rho * (lam * (raw + 0) / 1000 * D("0.5")) / (idf / 1000) * v ** 2 / 100000
    notes = [f"filter length before rounding {raw + 0:.6f}",
             f"friction loss with it {fixed('PF raw', pf_raw * 100000, 4)} Pa"]
    return fields, slots, notes


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "resources", "refdata")
    traps, profiles = load(folder)
    out = []
    for name, inputs in CASES.items():
        fields, slots, notes = case(inputs, traps, profiles)
        out.append(f"[{name}]")
        out += [f"# {n}" for n in notes]
        for key, page_name in [("size", "Rohrgröße"), ("stage", "Druckstufe"), ("q", "Durchfluss"),
                               ("s", "Spaltweite"), ("rho", "Dichte")]:
            out.append(f"in {page_name} {inputs[key]}")
        for k, v in fields.items():
            out.append(f"field {k} {v}")
        for k, v in slots:
            out.append(f"slot {k} {v}")
        out.append("")
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
