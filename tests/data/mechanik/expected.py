#!/usr/bin/env python3
"""Expected Mechanik results for the demo reference data, worked out apart from the program.

Reads profile.csv and werkstoffe.csv of the demo data (path given as the first argument,
default ../../../resources/refdata), evaluates the tube rating with 40-digit decimals and
prints one table per case: field name, expected text. Values whose fifth significant digit
after the shown decimals sits within 1e-9 of a rounding tie are flagged, so that a case
never hinges on the last bits of the arithmetic.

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
    "base": dict(nOProfil="V 150", nOWerkstoff="1.4571", nSProfil="T 300", nSWerkstoff="1.4301",
                 nASS="24", nASR="3", nBSR="10", nAD1="219,1", nAD2="219,1", nLaenge="1000",
                 nSW="0,5", nTemp="120", nDruck="6"),
    "second": dict(nOProfil="V 200", nOWerkstoff="1.4404", nSProfil="I 300", nSWerkstoff="1.4404",
                   nASS="36", nASR="1", nBSR="20", nAD1="400,456", nAD2="410,004", nLaenge="1500",
                   nSW="1", nTemp="250", nDruck="2,5"),
    # The base tube at the length where both allowable pressures show 17,8070 while the plastic
    # one is still the higher before rounding: the shown values decide.
    "equalShown": dict(nOProfil="V 150", nOWerkstoff="1.4571", nSProfil="T 300", nSWerkstoff="1.4301",
                       nASS="24", nASR="3", nBSR="10", nAD1="219,1", nAD2="219,1", nLaenge="1752,436",
                       nSW="0,5", nTemp="120", nDruck="6"),
}


def num(text):
    return D(text.replace(",", "."))


def load(folder):
    def rows(name):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return list(csv.DictReader(f))
    profiles = {r["Profil"]: r for r in rows("profile.csv")}
    materials = {r["Werkstoff"]: r for r in rows("werkstoffe.csv")}
    return profiles, materials


def round_half_away(x, places):
    q = D(1).scaleb(-places)
    return x.quantize(q, rounding=ROUND_HALF_UP)  # ROUND_HALF_UP in decimal is half away from zero


def fixed(x, places):
    return str(round_half_away(x, places)).replace(".", ",")


def general(x):
    s = format(x.normalize(), "f")
    return s.replace(".", ",")


def near_tie(x, places):
    scaled = abs(x) * (D(10) ** places)
    frac = scaled - int(scaled)
    return abs(frac - D("0.5")) < D("1e-9")


def column(tr):
    for upto, col in ((62, "Dehngrenze50"), (125, "Dehngrenze100"), (225, "Dehngrenze200"),
                      (325, "Dehngrenze300"), (425, "Dehngrenze400"), (550, "Dehngrenze500")):
        if 0 <= tr <= upto:
            return col
    return None


def tolerance(d):
    for upto, f in ((3, "0"), (6, "0.1"), (30, "0.2"), (120, "0.3"), (400, "0.5"), (1000, "0.8"), (2000, "1.2")):
        if 0 <= d <= upto:
            return D(f)
    return D(2)


def cbrt(x):
    return x ** (D(1) / D(3))


def rate(case, profiles, materials):
    out = []
    flags = []

    def put(name, value, places):
        if near_tie(value, places):
            flags.append(name)
        text = fixed(value, places)
        out.append((name, text))
        return text

    o, s = profiles[case["nOProfil"]], profiles[case["nSProfil"]]
    mo, ms = materials[case["nOWerkstoff"]], materials[case["nSWerkstoff"]]
    bO, iO, hO = D(o["Breite"]), D(o["lx"]), D(o["Höhe"])
    bS, hS, aS, iS = D(s["Breite"]), D(s["Höhe"]), D(s["Fläche"]), D(s["lx"])
    t = num(case["nTemp"])
    tr = int(round_half_away(t, 0))
    col = column(tr)
    kO, kS = D(mo[col]), D(ms[col])
    rm = D(ms["Zugfestigkeit"])
    if kO <= kS:
        k, e, mat = kO, 1000 * D(mo["EModul"]), case["nOWerkstoff"]
    else:
        k, e, mat = kS, 1000 * D(ms["EModul"]), case["nSWerkstoff"]

    dk = num(put("nADk", num(case["nAD1"]), 2))
    dg = num(put("nADg", num(case["nAD2"]), 2))
    inner = lambda d: d - hS * 2 - hO * D("1.4")
    put("nIDk", inner(dk), 2)
    put("nIDg", inner(dg), 2)
    dam = (dg + dk) / 2
    dim = (inner(dg) + inner(dk)) / 2
    put("nADm", dam, 2)
    put("nIDm", dim, 2)
    f = tolerance(int(((dam + dim) / 2).to_integral_value(rounding=ROUND_CEILING)))
    L, bR, nR, nS = num(case["nLaenge"]), num(case["nBSR"]), num(case["nASR"]), num(case["nASS"])
    lu = (L - bR * nR) / (nR + 1)
    put("nLaengeU", lu, 2)
    ts = dim * PI / nS
    put("Abstand", ts, 2)
    sO = cbrt(iO * 12 / (num(case["nSW"]) + bO))
    sS = cbrt(iS * 12 / ts)
    se = sS / 2 + sO
    dm = (dam + dim) / 2
    dae, die = dm + se, dm - se
    put("äAD", dae, 2)
    put("äID", die, 2)
    put("äWSi", se, 4)
    c = se - D("0.1")
    z = PI / 2 * dam / lu
    n1 = (dam ** 3 / (lu ** 2 * c)) ** D("0.25") * D("1.63")
    n = max(2, int(n1.to_integral_value(rounding=ROUND_CEILING)))
    assert z <= n, "case must pass the Z check"
    q = (D(n) / z) ** 2
    t1 = 20 / ((n * n - 1) * (1 + q) ** 2) * (c / dam)
    F = (1 - D("0.09")) * D(20) / D(3)
    B = ((2 * n * n - 1 - D("0.3")) / (1 + q) + (n * n - 1)) * F
    pe = ((c / dam) ** 3 * B + t1) * (e / 3)
    ev = num(put("eV", pe, 4))
    u = (2 * f) * 2 / (2 * dim) * 100
    pp = 1 / ((1 - dam * D("0.2") / lu) * (u * D("1.5")) * dam / (c * 100) + 1) * (k * 20 / D("1.6") * c / dam)
    pv = num(put("pV", pp, 4))
    green, red = "green", "red"
    colours = {"pV": green if pv <= ev else red, "eV": red if pv <= ev else green}
    pi_ = k * 20 * D("0.85") * c / ((dae - se - D("0.1")) * D("1.5"))
    put("iÜ", pi_, 4)
    r = dae / die
    colours["iÜ"] = green if r <= D("1.2") or not (dam < 200 or r > D("1.7")) else red
    p = num(case["nDruck"])
    sreq = p * dae / (p + k / D("1.5") * 20 * D("0.85")) + D("0.1")
    put("äWSs", sreq, 4)
    colours["äWSs"] = green if sreq <= se else red
    sigma = rm if rm <= kS else kS
    put("ZSt", nS * aS * sigma / D("9806.65") * D("0.75"), 2)
    put("BK", nS * aS * rm / D("9806.5"), 2)

    report = [("%tol%", general(f)), ("%mat%", mat), ("%e%", general(e)), ("%k%", general(k)),
              ("%lo%", fixed(iO, 4)), ("%ls%", fixed(iS, 4)), ("%hoe%", fixed(sO, 4)), ("%hsw%", fixed(sS, 4)),
              ("%hsw50%", fixed(sS / 2, 4)), ("%he1%", fixed(se, 4)), ("%z%", fixed(z, 4)),
              ("%n1%", fixed(n1, 4)), ("%n2%", str(n)), ("%u%", fixed(u, 4)), ("%adeide%", fixed(r, 4))]
    for name, value, places in (("%hoe%", sO, 4), ("%hsw%", sS, 4), ("%z%", z, 4), ("%n1%", n1, 4),
                                ("%u%", u, 4), ("%adeide%", r, 4)):
        if near_tie(value, places):
            flags.append(name)
    return out, colours, report, flags


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "resources", "refdata")
    profiles, materials = load(folder)
    for name, case in CASES.items():
        fields, colours, report, flags = rate(case, profiles, materials)
        print(f"[{name}]")
        for key, value in case.items():
            print(f"in {key} {value}")
        for key, value in fields:
            print(f"field {key} {value}")
        for key, value in colours.items():
            print(f"colour {key} {value}")
        for key, value in report:
            print(f"var {key} {value}")
        if flags:
            print(f"# near a rounding tie: {' '.join(flags)}", file=sys.stderr)
            sys.exit(1)
        print()


if __name__ == "__main__":
    main()
