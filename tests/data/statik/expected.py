#!/usr/bin/env python3
"""Expected Statik results for the demo reference data, worked out apart from the program.

Reads profile.csv and werkstoffe.csv of the demo data (folder given as the first argument,
default ../../../resources/refdata), evaluates the screen construction, the strut and the single
checks with 40-digit decimals and prints one block per case: the inputs as typed ("in", "select"
for pick lists, "mode" for the bed-load entry), the expected field texts, colours and report
variables. A value whose shown decimals sit within 1e-9 of a rounding tie is reported on standard
error, so that no case hinges on the last bits of the arithmetic.

Run:  python3 expected.py [refdata-dir] > expected.txt
"""
import csv
import os
import sys
from decimal import Decimal as D, getcontext, ROUND_HALF_UP, ROUND_DOWN

getcontext().prec = 40
PI = D("3.141592653589793238462643383279502884197")
G = D("9.81")

SIEB = {
    # A round screen floor with a centre hole, bed load given as a mass.
    "sieb": dict(shape="Durchmesser", mode="mass", nOProfil="V 150", nSProfil="T 300", nAD="1000",
                 nID="100", nAStaebe="25", nAStreben="300", nGSieb="30", nGStütz="20",
                 nWerkstoff="1.4301", nDruck="0,5", nBeladung1="100"),
    # A rectangular panel, bed load given as a pressure.
    "siebSeiten": dict(shape="Seitenlängen", mode="pressure", nOProfil="V 200", nSProfil="I 300",
                       nAD="1200", nID="800", nAStaebe="30", nAStreben="400", nGSieb="45,5",
                       nGStütz="60", nWerkstoff="1.4571", nDruck="1,2", nBeladung2="2500"),
    # 2000 N/m² on one square metre, nothing else: the bed load alone.
    "bedPressure": dict(shape="Seitenlängen", mode="pressure", nOProfil="V 100", nSProfil="R 300",
                        nAD="1000", nID="1000", nAStaebe="20", nAStreben="250", nGSieb="0",
                        nGStütz="0", nWerkstoff="1.4404", nDruck="0", nBeladung2="2000"),
}

STREBEN = {
    "streben": dict(shape="Durchmesser", mode="mass", n2AD="1500", n2ID="0", n2SSH="80",
                    n2SSL="1400", n2GSieb="30", n2GStütz="40", n2Werkstoff="1.4404", n2Druck="0,3",
                    n2Beladung1="150"),
    "strebenRed": dict(shape="Seitenlängen", mode="pressure", n2AD="2000", n2ID="1500", n2SSH="40",
                       n2SSL="3900", n2GSieb="80", n2GStütz="120", n2Werkstoff="1.4301",
                       n2Druck="0,8", n2Beladung2="1500"),
    # L = 3000, H = 100, E = 200000: the deflection is 10 · q / 0,790123456790…, and this pressure
    # makes it 9,99996…, shown as the allowed 10,0000.
    "strebenLimit": dict(shape="Seitenlängen", mode="mass", n2AD="1000", n2ID="1000", n2SSH="100",
                         n2SSL="3000", n2GSieb="0", n2GStütz="0", n2Werkstoff="1.4301",
                         n2Druck="7,90120", n2Beladung1="0"),
}

ALT = {
    "alt0": dict(entry=0, Profil="V 150", Eingabe1="0,5"),
    "alt1": dict(entry=1, Werkstoff="1.4301", Eingabe1="120", Eingabe2="10", Eingabe3="219,1",
                 Eingabe4="2"),
    "alt2": dict(entry=2, Profil="V 150", Werkstoff="1.4301", Eingabe1="0,05", Eingabe2="300",
                 Eingabe3="0,5"),
    "alt3": dict(entry=3, Werkstoff="1.4301", Eingabe1="0,1", Eingabe2="1000", Eingabe3="10",
                 Eingabe4="20", Eingabe5="0,5"),
}
# The yield-strength column of entry 1 by temperature.
BURST_T = ["62,5", "62,6", "-20", "125", "125,1", "425", "600"]

REPORT = ["%ad%", "%id%", "%b%", "%l%", "%a%", "%pod%", "%pss%", "%pitch%", "%mat%", "%msi%",
          "%hbar%", "%lbar%", "%pbar%", "%mst%", "%e%", "%p%", "%m%", "%bo%", "%so%", "%io%",
          "%bs%", "%hs%", "%is%", "%fd%", "%fl%", "%fw%", "%fs%", "%bsod%", "%bsss%", "%dbod%",
          "%dbss%", "%bsbar%", "%dbbar%", "%dbbarmax%", "%bed%"]


def num(text):
    return D(text.replace(",", "."))


def load(folder):
    def rows(name):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return list(csv.DictReader(f))
    return ({r["Profil"]: r for r in rows("profile.csv")},
            {r["Werkstoff"]: r for r in rows("werkstoffe.csv")})


def rounded(x, places):
    q = D(1).scaleb(-places)
    # Half up for positive values; negative ones are cut toward zero.
    return x.quantize(q, rounding=ROUND_HALF_UP if x >= 0 else ROUND_DOWN)


def general(x):
    x = +x  # 15 significant digits are all the general format shows
    with_digits = x.quantize(D(1).scaleb(x.adjusted() - 14)) if x != 0 else D(0)
    s = format(with_digits.normalize(), "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s.replace(".", ",")


def fn(x, places, name=""):
    scaled = abs(x) * (D(10) ** places)
    if abs(scaled - int(scaled) - D("0.5")) < D("1e-9"):
        print(f"near a rounding tie: {name} = {x}", file=sys.stderr)
    s = general(rounded(x, places))
    if places > 0:
        if "," not in s:
            s += ","
        s += "0" * (places - len(s.split(",", 1)[1]))
    return s


def area(shape, ad, id_):
    if shape == "Durchmesser":
        return ad * ad * PI / 4 - id_ * id_ * PI / 4
    return id_ * ad


def bed(mode, mass_text, pressure_text, a):
    """The bed mass and the two field texts."""
    if mode == "pressure":
        m = num(pressure_text) / 1000000 * a / G
        return m, fn(m, 2, "mass"), pressure_text
    m = num(mass_text)
    return m, mass_text, fn(m * G / a * 1000000, 2, "pressure")


def sieb(c, profiles, materials):
    po, ps = profiles[c["nOProfil"]], profiles[c["nSProfil"]]
    bo, eo, io = D(po["Breite"]), D(po["Schwerpunkt"]), D(po["lx"])
    bs, hs, is_ = D(ps["Breite"]), D(ps["Höhe"]), D(ps["lx"])
    e = 1000 * D(materials[c["nWerkstoff"]]["EModul"])
    a = area(c["shape"], num(c["nAD"]), num(c["nID"]))
    m, m_text, p_text = bed(c["mode"], c.get("nBeladung1"), c.get("nBeladung2"), a)
    pd = num(c["nDruck"]) / 10
    pl = m * G / a
    pw = (num(c["nGStütz"]) + num(c["nGSieb"])) * G / a
    q = pd + pl + pw
    ast, astr = num(c["nAStaebe"]), num(c["nAStreben"])
    fields = {
        "nBeladung1": m_text, "nBeladung2": p_text,
        "nOBS": fn(ast ** 2 * (q * bo) * eo / (io * 8), 4, "nOBS"),
        "nSBS": fn(astr ** 2 * q * 3 / (hs ** 2 * (bs * 2)), 4, "nSBS"),
        "nODB": fn(ast ** 4 * (q * bo) / (e * 192 * io), 4, "nODB"),
        "nSDB": fn(astr ** 4 * (q * bs) / (e * 192 * is_), 4, "nSDB"),
    }
    diameter = c["shape"] == "Durchmesser"
    shown = {**{k: v for k, v in c.items() if k.startswith("n")}, **fields}
    get = lambda k: shown.get(k, "")
    report = {
        "%ad%": get("nAD") if diameter else "", "%id%": get("nID") if diameter else "",
        "%b%": "" if diameter else get("nAD"), "%l%": "" if diameter else get("nID"),
        "%a%": fn(a, 2, "A"), "%pod%": get("nOProfil"), "%pss%": get("nSProfil"),
        "%pitch%": get("nAStaebe"), "%mat%": get("nWerkstoff"), "%msi%": get("nGSieb"),
        "%hbar%": "", "%lbar%": "", "%pbar%": get("nAStreben"), "%mst%": get("nGStütz"),
        "%e%": fn(e, 1), "%p%": get("nDruck"), "%m%": get("nBeladung1"),
        "%bo%": general(bo), "%so%": general(eo), "%io%": general(io), "%bs%": general(bs),
        "%hs%": general(hs), "%is%": general(is_),
        "%fd%": fn(pd, 4, "pd"), "%fl%": fn(pl, 4, "pl"), "%fw%": fn(pw, 4, "pw"), "%fs%": fn(q, 4, "q"),
        "%bsod%": get("nOBS"), "%bsss%": get("nSBS"), "%dbod%": get("nODB"), "%dbss%": get("nSDB"),
        "%bsbar%": "", "%dbbar%": "", "%dbbarmax%": "", "%bed%": "",
    }
    return fields, {}, report, {"%bed%": "white"}


def streben(c, materials):
    e = 1000 * D(materials[c["n2Werkstoff"]]["EModul"])
    a = area(c["shape"], num(c["n2AD"]), num(c["n2ID"]))
    m, m_text, p_text = bed(c["mode"], c.get("n2Beladung1"), c.get("n2Beladung2"), a)
    pd = num(c["n2Druck"]) / 10
    pl = m * G / a
    pw = (num(c["n2GStütz"]) + num(c["n2GSieb"])) * G / a
    q = pd + pl + pw
    l, h = num(c["n2SSL"]), num(c["n2SSH"])
    sdb1 = fn(l ** 4 * q / (h ** 3 * (e * 32)), 4, "n2SDB1")
    sdb2 = fn(l / 300, 4, "n2SDB2")
    red = num(sdb2) <= num(sdb1)
    fields = {"n2Beladung1": m_text, "n2Beladung2": p_text,
              "n2SBS": fn(l ** 2 * q * 3 / (h ** 2 * 4), 4, "n2SBS"), "n2SDB1": sdb1, "n2SDB2": sdb2}
    colours = {"n2SDB1": "red" if red else "grey", "n2SDB2": "red" if red else "grey"}
    diameter = c["shape"] == "Durchmesser"
    # The shared fields show the same texts on the other tab.
    get = lambda k: {**c, **fields}.get(k.replace("n", "n2", 1), "")
    report = {
        "%ad%": get("nAD") if diameter else "", "%id%": get("nID") if diameter else "",
        "%b%": "" if diameter else get("nAD"), "%l%": "" if diameter else get("nID"),
        "%a%": fn(a, 2, "A"), "%pod%": "", "%pss%": "", "%pitch%": "", "%mat%": get("nWerkstoff"),
        "%msi%": get("nGSieb"), "%hbar%": c["n2SSH"], "%lbar%": c["n2SSL"], "%pbar%": "",
        "%mst%": get("nGStütz"), "%e%": fn(e, 1), "%p%": get("nDruck"), "%m%": get("nBeladung1"),
        "%bo%": "0", "%so%": "0", "%io%": "0", "%bs%": "0", "%hs%": "0", "%is%": "0",
        "%fd%": fn(pd, 4, "pd"), "%fl%": fn(pl, 4, "pl"), "%fw%": fn(pw, 4, "pw"), "%fs%": fn(q, 4, "q"),
        "%bsod%": "", "%bsss%": "", "%dbod%": "", "%dbss%": "",
        "%bsbar%": fields["n2SBS"], "%dbbar%": sdb1, "%dbbarmax%": sdb2, "%bed%": "",
    }
    return fields, colours, report, {"%bed%": "red" if red else "green"}


def cube_root(x):
    return D(10) ** (x.log10() / 3)


def burst_column(t):
    for upto, col in ((D("62.5"), "Dehngrenze50"), (125, "Dehngrenze100"), (225, "Dehngrenze200"),
                      (325, "Dehngrenze300"), (425, "Dehngrenze400")):
        if t <= upto:
            return col
    return "Dehngrenze500"


def alt(c, profiles, materials):
    def three(x, name):
        fn(x, 3, name)  # only for its warning near a tie
        return general(rounded(x, 3))
    entry = c["entry"]
    fields, colours = {}, {}
    bo, e = D(0), D(0)
    if entry in (0, 2):
        p = profiles[c["Profil"]]
        b, h = D(p["Breite"]), D(p["Höhe"])
        bo = b
    if entry in (2, 3):
        e = D(materials[c["Werkstoff"]]["EModul"])
    if entry == 0:
        sw = num(c["Eingabe1"])
        fields["Ausgabe1"] = three(cube_root(h ** 3 * (b / 3) / (sw + b)), "Ausgabe1")
    elif entry == 1:
        k = D(materials[c["Werkstoff"]][burst_column(num(c["Eingabe1"]))])
        p, da = num(c["Eingabe2"]), num(c["Eingabe3"])
        s = three(p * da / (p + k / D("1.5") * 20 * D("0.8")) + D("0.1"), "Ausgabe1")
        fields["Ausgabe1"] = s
        colours["Ausgabe1"] = "pure red" if num(c["Eingabe4"]) < num(s) else "grey"
    elif entry == 2:
        sigma, l, sw = num(c["Eingabe1"]), num(c["Eingabe2"]), num(c["Eingabe3"])
        d = cube_root(h ** 3 * (b / 3) / (sw + b))
        fields["Ausgabe1"] = three(l ** 2 * sigma / (d * d * 4), "Ausgabe1")
        fields["Ausgabe3"] = three(l ** 4 * ((sw + b) * (sigma * 3)) / (h ** 3 * (e * 32 * 1000 * b)), "Ausgabe3")
    elif entry == 3:
        a = num(c["Eingabe5"])
        if a < 1:
            a = D(1)
            fields["Eingabe5"] = "1"
        sigma, l, b, h = num(c["Eingabe1"]), num(c["Eingabe2"]), num(c["Eingabe3"]), num(c["Eingabe4"])
        fields["Ausgabe1"] = three(a * (l ** 2 * sigma) / (h ** 2 * (b * 4)), "Ausgabe1")
        fields["Ausgabe2"] = three(l ** 4 * (a * sigma) / (h ** 3 * (b * (e * 32 * 1000))), "Ausgabe2")
    report = {"%bo%": general(bo), "%e%": fn(e, 1), "%a%": "0,00", "%fs%": "0,0000"}
    return fields, colours, report, {}


def emit(name, inputs, result):
    fields, colours, report, verdicts = result
    print(f"[{name}]")
    for k, v in inputs.items():
        if k == "shape":
            print(f"select {'ComboBox1' if 'nAD' in inputs else 'ComboBox2'} {v}")
        elif k == "entry":
            print(f"select auswahl {v}")
        elif k == "mode":
            print(f"mode {v}")
        else:
            print(f"in {k} {v}")
    for k, v in fields.items():
        print(f"field {k} {v}")
    for k, v in colours.items():
        print(f"colour {k} {v}")
    for k, v in report.items():
        print(f"var {k} {v}")
    for k, v in verdicts.items():
        print(f"verdict {k} {v}")
    print()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../../resources/refdata")
    profiles, materials = load(folder)
    for name, c in SIEB.items():
        emit(name, c, sieb(c, profiles, materials))
    for name, c in STREBEN.items():
        emit(name, c, streben(c, materials))
    for name, c in ALT.items():
        emit(name, c, alt(c, profiles, materials))
    for t in BURST_T:
        c = dict(ALT["alt1"], Eingabe1=t)
        emit("burst " + t, c, alt(c, profiles, materials))


if __name__ == "__main__":
    main()
