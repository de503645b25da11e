#!/usr/bin/env python3
"""Expected Mengenermittlung results for the demo reference data, worked out apart from the program.

Reads profile.csv and werkstoffe.csv of the demo data (path given as the first argument, default
the repository's resources/refdata), evaluates every case with 40-digit decimals and prints, per
case, the inputs, every result field, the colour of Fahrlaenge and the 50 report variables in
their slot order, blank separated. A value within 1e-9 of a rounding tie, or a comparison within
1e-9 of its limit that the case did not mean to sit on exactly, stops the script, so that no case
hinges on the last bits of the arithmetic.

Run:  python3 expected.py [refdata-dir] > expected.txt
"""
import csv
import os
import sys
from decimal import Decimal as D, getcontext

getcontext().prec = 40
PI = D("3.141592653589793238462643383279502884197")
GREY, RED = 15724527, 6711007

BASE = dict(O_Werkstoff="1.4571", O_Profil="V 150", Spaltweite="0,5", S_Werkstoff="1.4301",
            S_Profil="T 300", Anzahl="24", Innen="200,5", Schnittlaenge="1500", Filter_pro_S="3",
            Anzahl_S="4", Zuschlag="10", Umgekehrt="0", Radio="1", Area="0")


def case(**changes):
    c = dict(BASE)
    c.update(changes)
    return c


CASES = {
    # A screen of everyday size: large enough for computed cutting times, deburring at its floor.
    "base": case(),
    # The winding just fits the machine; a flat-bar rod adds the long bar allowance.
    "travel6100": case(Schnittlaenge="3017", Filter_pro_S="2", S_Profil="I 300"),
    # A hundredth more is too long; the rod profile typed in small letters is still a flat bar.
    "travelAbove": case(Schnittlaenge="3017,01", Filter_pro_S="2", S_Profil="i 300", Area="1",
                        Spaltweite="0,12"),
    # A bar of exactly 2500 mm needs two people; high rods take a minute to thread.
    "bar2500": case(Schnittlaenge="2142", Filter_pro_S="1", Anzahl_S="7"),
    # Just below, one person; round rods low enough to thread as fast as they are straightened.
    "barBelow": case(Schnittlaenge="2141,99", Filter_pro_S="1", S_Profil="R 300", Zuschlag="2,5"),
    # The minimum construction height makes the diameter exactly 150: fixed cutting times.
    "d150": case(Radio="2", Innen="137,5"),
    # Just above 150 the times are computed; deburring stays at its floor.
    "dAbove": case(Radio="2", Innen="137,52"),
    # A short single filter: the computed winding time is below the floor of 5 minutes.
    "shortRun": case(Schnittlaenge="50", Filter_pro_S="1", Anzahl_S="1", Anzahl="36", Area="2", Zuschlag="0"),
    # Few high flat bars on a small core, wound reversed: every reduction of the winding rate applies;
    # the fine NETZSCH band at a slot of exactly 0,1.
    "reductions": case(O_Profil="V 250", S_Profil="I 500", S_Werkstoff="1.4404", Anzahl="8",
                       Innen="21", Radio="3", Umgekehrt="1", Spaltweite="0,1", Area="1"),
    # A large tube: deburring above its floor.
    "large": case(Innen="600,5", Anzahl="60", Spaltweite="0,25", Schnittlaenge="2100",
                  Filter_pro_S="2", Anzahl_S="3", Area="2"),
}

INPUTS = ["O_Werkstoff", "O_Profil", "Spaltweite", "Umgekehrt", "S_Werkstoff", "S_Profil", "Anzahl",
          "Innen", "Schnittlaenge", "Filter_pro_S", "Anzahl_S", "Zuschlag", "Radio", "Area"]


class Tie(Exception):
    pass


def num(text):
    return D(text.replace(",", "."))


def load(folder):
    def rows(name):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return list(csv.DictReader(f))
    profiles = {r["Profil"].lower(): r for r in rows("profile.csv")}
    materials = {r["Werkstoff"].lower(): r for r in rows("werkstoffe.csv")}
    return profiles, materials


def binary_exact(x):
    """True when x is a sum of powers of two, so the program holds it without error."""
    denominator = x.as_integer_ratio()[1]
    return denominator & (denominator - 1) == 0


def round_half_up(x, places, exact=False):
    """roundDecimals: the fraction at or above one half rounds up; negative values truncate.

    exact: x comes from inputs and constants the program holds without error (halves, quarters,
    whole numbers), so a tie that is exactly one is one in the program as well."""
    scaled = x * (D(10) ** places)
    whole = int(scaled)  # toward zero
    frac = scaled - whole
    if abs(abs(frac) - D("0.5")) < D("1e-9") and not (exact and binary_exact(x)):
        raise Tie(f"{x} at {places} places")
    if frac >= D("0.5"):
        whole += 1
    return D(whole) / (D(10) ** places)


def general(x):
    s = format(x.normalize(), "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return s.replace(".", ",")


def fixed(x, places, exact=False):
    r = round_half_up(x, places, exact)
    s = format(r.quantize(D(1).scaleb(-places)), "f")
    return s.replace(".", ",")


def compare(a, op, b, exact=False):
    if not exact and abs(a - b) < D("1e-9"):
        raise Tie(f"{a} {op} {b}")
    return {"<": a < b, "<=": a <= b, ">": a > b, ">=": a >= b}[op]


def work(c, profiles, materials):
    fields, labels = {}, {}
    o, s = profiles[c["O_Profil"].lower()], profiles[c["S_Profil"].lower()]
    bO, hO, aO = D(o["Breite"]), D(o["Höhe"]), D(o["Fläche"])
    bS, hS, aS = D(s["Breite"]), D(s["Höhe"]), D(s["Fläche"])
    rhoO = D(materials[c["O_Werkstoff"].lower()]["Dichte"])
    rhoS = D(materials[c["S_Werkstoff"].lower()]["Dichte"])

    di = num(c["Innen"])
    fields["Aussendurchmesser"] = fixed(di + 2 * hS + D("1.4") * hO, 2)
    fields["AD_Min"] = fixed(di + 2 * hS + 1 * hO, 2, exact=True)
    fields["AD_Max"] = fixed(di + 2 * hS + D("1.5") * hO, 2, exact=True)
    fields["AD_Um"] = fixed(di + D("1.7") * hS + 2 * hO, 2)
    heights = {"1": D("0.7") * hO + hS, "2": D("0.5") * hO + hS, "3": D("0.75") * hO + hS,
               "4": D("0.85") * hS + hO}
    h = heights[c["Radio"]]
    # Half and three quarters of the wire height are exact; 0,7 and 0,85 are not.
    h_exact = c["Radio"] in ("2", "3")
    fields["Konstruktionshoehe"] = fixed(h, 2, h_exact)
    d = di + 2 * h

    L, nfs, ns = num(c["Schnittlaenge"]), num(c["Filter_pro_S"]), num(c["Anzahl_S"])
    fields["Fahrlaenge"] = fixed((L + 8) * nfs + 50, 2)
    lf = num(fields["Fahrlaenge"])
    colour = RED if lf > 6100 else GREY
    allowance = D(750) if c["S_Profil"][:1].upper() == "I" else D(350)
    fields["Stablaenge"] = fixed((L + 8) * nfs + allowance, 2)
    ls = num(fields["Stablaenge"])
    fields["Filter_gesamt"] = general(round_half_up(nfs * ns, 2))
    surcharge = "+ " + c["Zuschlag"] + "%"
    for i in range(1, 10):
        labels[f"varLabel{i}"] = surcharge if i <= 3 else (c["O_Profil"] if i <= 6 else c["S_Profil"])

    n, sw = num(c["Anzahl"]), num(c["Spaltweite"])
    m_ob = lf * PI * d / (sw + bO) * aO * rhoO / D(10) ** 9
    m_sb = n * ls * aS * rhoS / D(10) ** 9
    m_of = L * PI * d / (sw + bO) * aO * rhoO / D(10) ** 9
    m_sf = n * L * aS * rhoS / D(10) ** 9
    m_og, m_sg = ns * m_ob, ns * m_sb
    k = num(c["Zuschlag"]) / 100 + 1
    for prefix, (wire, rods) in (("MS", (m_ob, m_sb)), ("MF", (m_of, m_sf)), ("MG", (m_og, m_sg))):
        fields[prefix + "1"] = fixed(wire, 2)
        fields[prefix + "2"] = fixed(rods, 2)
        fields[prefix + "S"] = fixed(wire + rods, 2)
        fields[prefix + "1Z"] = fixed(k * wire, 2)
        fields[prefix + "2Z"] = fixed(k * rods, 2)
        fields[prefix + "SZ"] = fixed(k * (wire + rods), 2)

    tr = ls * D("0.2") / 1000
    fields["Richten"] = fixed(tr, 2)
    threading_as_straightening = compare(tr, ">=", D(1)) or compare(hS, "<=", D("3.5"), exact=True)
    fields["Faedeln"] = fields["Richten"] if threading_as_straightening else "1,00"
    fields["Personen"] = "2" if ls >= 2500 else "1"
    f = 25 - D("0.025") * d
    fb = f
    if compare(PI * d / n, ">", D(25)):
        fb *= D("0.5")
    if compare(PI * (d - 2 * h) / n - bS, "<", D("3.5")):
        fb *= D("0.6")
    if c["Umgekehrt"] == "1":
        fb *= D("0.75")
    tw = lf / (sw + bO) / fb + 1
    fields["Fahren"] = "5,00" if compare(tw, "<", D(5)) else fixed(tw, 2)
    tc = PI * d / 150 * 2
    td = tc / 2
    if compare(d, "<=", D(150), exact=True):
        fields["Schneiden"], fields["Entgraten"] = "5,00", "3,00"
    else:
        fields["Schneiden"] = fixed(tc, 2)
        fields["Entgraten"] = "5,00" if compare(td, "<=", D(5)) else fixed(td, 2)

    area = c["Area"]
    s = sw
    if area == "0":
        band = [None, D("0.7") * s, D("1.1") * s, D("0.6") * s, D("1.2") * s, D("0.4") * s, D("1.3") * s,
                D("0.39") * s, D("1.31") * s]
    elif area == "1" and s <= D("0.1"):
        band = [s - D("0.03"), D("0.52") * s, D("0.82") * s, D("0.4") * s, 1 * s, None, None,
                D("0.38") * s, D("1.02") * s]
    elif area == "1":
        band = [s - D("0.05"), D("0.68") * s, D("0.92") * s, D("0.6") * s, 1 * s, None, None,
                D("0.58") * s, D("1.02") * s]
    else:
        band = [s - D("0.02"), D("0.8") * s, D("1.12") * s, D("0.72") * s, D("1.2") * s, None, None,
                D("0.7") * s, D("1.22") * s]
    names = ["SWnominal", "SW1min", "SW1max", "SW2min", "SW2max", "SW3min", "SW3max", "SW4min", "SW4max"]
    for name, value in zip(names, band):
        fields[name] = "" if value is None else fixed(value, 3)

    reversed_ = c["Umgekehrt"] == "1"
    report = [
        ("%umgekehrt_ja%", "Umgekehrt Verschweißt!" if reversed_ else ""),
        ("%umgekehrt_nein%", "" if reversed_ else "Normal Verschweißt"),
        ("%lsadd%", general(allowance)),
        ("%id%", c["Innen"]), ("%l%", c["Schnittlaenge"]), ("%pod%", c["O_Profil"]),
        ("%matod%", c["O_Werkstoff"]), ("%pss%", c["S_Profil"]), ("%matss%", c["S_Werkstoff"]),
        ("%ass%", c["Anzahl"]), ("%sw%", c["Spaltweite"]), ("%nfs%", c["Filter_pro_S"]),
        ("%ns%", c["Anzahl_S"]), ("%nf%", fields["Filter_gesamt"]), ("%p%", fields["Personen"]),
        ("%mz%", c["Zuschlag"]),
        ("%bo%", general(bO)), ("%ho%", general(hO)), ("%ao%", general(aO)), ("%po%", general(rhoO)),
        ("%bs%", general(bS)), ("%hs%", general(hS)), ("%as%", general(aS)), ("%ps%", general(rhoS)),
        ("%h%", fixed(heights["1"], 2)), ("%hmax%", fixed(heights["3"], 2, exact=True)),
        ("%hmin%", fixed(heights["2"], 2, exact=True)), ("%hrev%", fixed(heights["4"], 2)),
        ("%ad%", fixed(d, 2, h_exact)),
        ("%lf%", fields["Fahrlaenge"]), ("%ls%", fields["Stablaenge"]),
        ("%mof%", fields["MF1"]), ("%mofz%", fields["MF1Z"]), ("%msf%", fields["MF2"]),
        ("%msfz%", fields["MF2Z"]), ("%mss%", fields["MFS"]), ("%mog%", fields["MG1"]),
        ("%mogz%", fields["MG1Z"]), ("%msg%", fields["MG2"]), ("%msgz%", fields["MG2Z"]),
        ("%tr%", fields["Richten"]), ("%tfbed%", fields["Faedeln"]),
        ("%f%", fixed(f, 4)), ("%fbed%", fixed(fb, 4)), ("%tsw%", fixed(tw, 2)),
        ("%tswbed%", fields["Fahren"]), ("%tsn%", fixed(tc, 2)), ("%tsnbed%", fields["Schneiden"]),
        ("%te%", fixed(td, 2)), ("%tebed%", fields["Entgraten"]),
    ]
    assert len(report) == 50 and len({n for n, _ in report}) == 50
    return fields, labels, colour, report


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "resources", "refdata")
    profiles, materials = load(folder)
    for name, c in CASES.items():
        try:
            fields, labels, colour, report = work(c, profiles, materials)
        except Tie as tie:
            print(f"case {name} sits on a tie: {tie}", file=sys.stderr)
            sys.exit(1)
        print(f"[{name}]")
        for key in INPUTS:
            print(f"in {key} {c[key]}")
        for key, value in fields.items():
            print(f"field {key} {value}")
        for key, value in labels.items():
            print(f"label {key} {value}")
        print(f"colour Fahrlaenge {colour}")
        for key, value in report:
            print(f"var {key} {value}")
        print()


if __name__ == "__main__":
    main()
