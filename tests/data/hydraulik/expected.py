#!/usr/bin/env python3
"""Expected Hydraulik results for the demo reference data, worked out apart from the program.

Reads profile.csv of the demo data (folder given as the first argument, default
resources/refdata of this repository), evaluates the pressure loss of the screen basket for both
flow directions with 40-digit decimals and prints one block per case: the inputs as typed, every
field of the page and every report variable in slot order. A value within 1e-9 of a rounding tie
at its shown decimals stops the script, so that no case hinges on the last bits of the arithmetic.

Run:  python3 expected.py [refdata-dir] > expected.txt
"""
import csv
import os
import sys
from decimal import Decimal as D, getcontext, ROUND_HALF_UP

getcontext().prec = 40
PI = D("3.141592653589793238462643383279502884197")

BASE = dict(O_Profil="V 150", S_Profil="T 300", Anzahl="24", Volumenstrom="850", Dichte="998,2",
            ADklein="219,1", ADgroß="219,1", Laenge="1000", Spaltweite="0,5", IDRohr="150")

# Inputs in the order of the page; texts as typed.
CASES = {
    "base": BASE,
    # Without the pipe: no Zeta values, A_R and v_R stay 0.
    "noPipe": dict(BASE, IDRohr=""),
    # The pipe as wide as the basket's mean inner diameter: both Zeta values of a panel agree.
    "pipeAtMean": dict(BASE, IDRohr="205,6"),
    # A conical basket, diameters typed with three decimals, another pair of profiles.
    "conical": dict(O_Profil="V 200", S_Profil="I 300", Anzahl="36", Volumenstrom="2500,5", Dichte="998,2",
                    ADklein="400,456", ADgroß="410,004", Laenge="1500", Spaltweite="1", IDRohr="350"),
    # A mean inner diameter of 0,15 mm, the roughness: log10(1) = 0. The rods are wider than their
    # pitch, so the open area inside is negative and shown as computed.
    "thinBore": dict(BASE, Anzahl="2", Volumenstrom="0,01", ADklein="13,65", ADgroß="13,65", Laenge="100",
                     IDRohr=""),
}

SAFETY, EA, K = D("1.5"), D("0.04"), D("0.15")


def num(text):
    return D(text.replace(",", "."))


def profiles(folder):
    with open(os.path.join(folder, "profile.csv"), encoding="utf-8") as f:
        return {r["Profil"]: r for r in csv.DictReader(f)}


class Tie(Exception):
    pass


def fixed(x, places):
    """formatNumber: half away from zero, exactly `places` decimals, decimal comma."""
    scaled = abs(x) * (D(10) ** places)
    if abs(scaled - int(scaled) - D("0.5")) < D("1e-9"):
        raise Tie(f"{x} at {places} decimals")
    q = x.quantize(D(1).scaleb(-places), rounding=ROUND_HALF_UP)
    if q == 0:
        q = abs(q)
    return str(q).replace(".", ",")


def general(x):
    return format(x.normalize(), "f").replace(".", ",")


def log10(x):
    return x.log10()


def calculate(c, table):
    o, s = table[c["O_Profil"]], table[c["S_Profil"]]
    bO, hO, bS, hS = D(o["Breite"]), D(o["Höhe"]), D(s["Breite"]), D(s["Höhe"])
    f = {}

    # Dimensions, read back rounded where the page reads them back.
    f["ADk"] = fixed(num(c["ADklein"]), 2)
    f["ADg"] = fixed(num(c["ADgroß"]), 2)
    dk, dg = num(f["ADk"]), num(f["ADg"])
    f["IDk"] = fixed(dk - hS * 2 - hO * D("1.4"), 2)
    f["IDg"] = fixed(dg - hS * 2 - hO * D("1.4"), 2)
    dam = (dg + dk) / 2
    dik = dk - hS * 2 - hO * D("1.4")
    dim = ((dg - hS * 2 - hO * D("1.4")) + dik) / 2
    f["ADm"] = fixed(dam, 2)
    f["IDm"] = fixed(dim, 2)

    ns = num(c["Anzahl"])
    t = dim * PI / ns
    abstand = fixed(t, 2)
    sw, L, Q, rho = num(c["Spaltweite"]), num(c["Laenge"]), num(c["Volumenstrom"]), num(c["Dichte"])
    eps_oi = (1 - sw / (sw + bO)) ** 2
    percent = fixed(sw / (sw + bO) * 100, 4)

    # Outside to inside.
    af_oi = L / 1000 * (dam / 1000 * PI)
    nw = (L / 1000) / (sw / 1000 + bO / 1000)
    ag = (sw / 1000) / (sw / 1000 + bO / 1000) * af_oi
    ac = sw * (ns * nw * bS / 1000) / 1000
    k_oi = (ag - ac) / af_oi
    ao_oi = af_oi * k_oi
    vs_oi = Q / 3600 / ao_oi
    ps_oi = rho * ((eps_oi + EA) * D("0.5")) * vs_oi ** 2 / 100000

    # Along the bore.
    aq = (dim / 1000) ** 2 * PI / 4
    vr = Q / 3600 / aq
    lam = 1 / (2 * log10(dim / K) + D("1.14")) ** 2
    pf = rho * (L * lam / 1000 * D("0.5")) / (dim / 1000) * vr ** 2 / 100000

    # Inside to outside.
    eps_io = (1 - t / (t - bS)) ** 2
    af_io = L / 1000 * (dim / 1000 * PI)
    k_io = ((t - bS) / t * af_io - ns * nw * bO / 1000 * (t / 1000 - bS / 1000)) / af_io
    ao_io = af_io * k_io
    vs_io = Q / 3600 / ao_io
    ps_io = rho * ((eps_io + EA) * D("0.5")) * vs_io ** 2 / 100000

    pipe = c["IDRohr"]
    ar = vR = D(0)
    if pipe:
        ar = (num(pipe) / 1000) ** 2 * PI / 4
        vR = Q / 3600 / ar

    fields = {"Abstand": abstand}
    for prefix, area, kopen, vs, ps in (("FOTI_", af_oi, k_oi, vs_oi, ps_oi), ("FITO_", af_io, k_io, vs_io, ps_io)):
        for key in ("ADk", "ADm", "ADg", "IDk", "IDm", "IDg"):
            fields[prefix + key] = f[key]
        fields[prefix + "Oberflaeche"] = fixed(area, 4)
        fields[prefix + "Eintrittsflaeche"] = fixed(area * kopen, 4)
        fields[prefix + "EintrittsflaecheP"] = percent
        fields[prefix + "Eintrittsgeschwindigkeit"] = fixed(vs, 4)
        fields[prefix + "sDruckverlust"] = fixed(ps, 4)
        fields[prefix + "Stroemungsgeschwindigkeit"] = fixed(vr, 4)
        fields[prefix + "fDruckverlust"] = fixed(pf, 4)
        fields[prefix + "Druckverlust"] = fixed((ps + pf) * SAFETY, 4)
        total = (ps + pf) * SAFETY * 2 * 100000
        fields[prefix + "ZetaA"] = fixed(total / (rho * vr ** 2), 3) if pipe else ""
        fields[prefix + "ZetaB"] = fixed(total / (rho * vR ** 2), 3) if pipe else ""

    report = [
        ("%ad1%", fields["FOTI_ADk"]), ("%id1%", fields["FOTI_IDk"]), ("%ad2%", fields["FOTI_ADg"]),
        ("%id2%", fields["FOTI_IDg"]), ("%adm%", fields["FOTI_ADm"]), ("%idm%", fields["FOTI_IDm"]),
        ("%l%", c["Laenge"]), ("%pod%", c["O_Profil"]), ("%pss%", c["S_Profil"]), ("%ass%", c["Anzahl"]),
        ("%pitch%", abstand), ("%sw%", c["Spaltweite"]), ("%q%", c["Volumenstrom"]), ("%p%", c["Dichte"]),
        ("%s%", "1,50"), ("%ea%", "0,04"), ("%k%", "0,15"),
        ("%bo%", general(bO)), ("%ho%", general(hO)), ("%bs%", general(bS)), ("%hs%", general(hS)),
        ("%epio%", fixed(eps_io, 4)), ("%epoi%", fixed(eps_oi, 4)),
        ("%afilterio%", fields["FITO_Oberflaeche"]), ("%afilteroi%", fields["FOTI_Oberflaeche"]),
        ("%kffio%", fixed(k_io, 4)), ("%kffoi%", fixed(k_oi, 4)),
        ("%aopenio%", fields["FITO_Eintrittsflaeche"]), ("%aopenoi%", fields["FOTI_Eintrittsflaeche"]),
        ("%vsio%", fields["FITO_Eintrittsgeschwindigkeit"]), ("%vsoi%", fields["FOTI_Eintrittsgeschwindigkeit"]),
        ("%psio%", fixed(ps_io * 100000, 4)), ("%psoi%", fixed(ps_oi * 100000, 4)),
        ("%psbario%", fields["FITO_sDruckverlust"]), ("%psbaroi%", fields["FOTI_sDruckverlust"]),
        ("%aq%", fixed(aq, 4)), ("%vr%", fixed(vr, 4)), ("%lambda%", fixed(lam, 4)),
        ("%pf%", fixed(pf * 100000, 4)), ("%pfbar%", fixed(pf, 4)),
        ("%pio%", fields["FITO_Druckverlust"]), ("%poi%", fields["FOTI_Druckverlust"]),
        ("%idr%", pipe), ("%aidr%", fixed(ar, 3)), ("%vidr%", fixed(vR, 2)),
        ("%zetaaio%", fields["FITO_ZetaA"]), ("%zetabio%", fields["FITO_ZetaB"]),
        ("%zetaaoi%", fields["FOTI_ZetaA"]), ("%zetaboi%", fields["FOTI_ZetaB"]),
    ]
    return fields, report


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "resources", "refdata")
    table = profiles(folder)
    for name, case in CASES.items():
        try:
            fields, report = calculate(case, table)
        except Tie as e:
            print(f"case {name}: near a rounding tie: {e}", file=sys.stderr)
            sys.exit(1)
        print(f"[{name}]")
        for key, value in case.items():
            print(f"in {key} {value}")
        for key, value in fields.items():
            print(f"field {key} {value}")
        for key, value in report:
            print(f"var {key} {value}")
        print()


if __name__ == "__main__":
    main()
