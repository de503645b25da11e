#!/usr/bin/env python3
"""Expected Mechanik Allgemein results for the demo reference data, worked out apart from the program.

Reads werkstoffe.csv of the demo data (path given as the first argument, default
../../../resources/refdata) and evaluates the four checks in exact rational arithmetic, rounding
every step to the 80-bit extended format the program computes in (64-bit significand, nearest,
ties to even), so that the cases where a chosen size equals the required one come out exactly as
the program sees them. Only the fourth root of the buckling check is taken in 50-digit decimals
and rounded once. Prints one table per case: the inputs, the expected field texts, the verdict
colours and the report variables in slot order. A shown value whose hundredths lie within 1e-6
of a rounding tie stops the script, so that no case hinges on the last bits.

Run:  python3 expected.py [refdata-dir] > expected.txt
"""
import csv
import math
import os
import sys
from decimal import Decimal, getcontext
from fractions import Fraction as Q

getcontext().prec = 50
PI_TEXT = "3.14159265358979323846264338327950288419716939937510"


def ulp(x):
    e = math.floor(math.log2(abs(x)))
    while Q(2) ** e > abs(x):
        e -= 1
    while Q(2) ** (e + 1) <= abs(x):
        e += 1
    return Q(2) ** (e - 63)


def ext(x):
    """x rounded to the nearest 80-bit extended value (ties to even)."""
    x = Q(x)
    if x == 0:
        return Q(0)
    step = ulp(x)
    q = abs(x) / step
    n = q.numerator // q.denominator
    rest = q - n
    if rest > Q(1, 2) or (rest == Q(1, 2) and n % 2 == 1):
        n += 1
    return (1 if x > 0 else -1) * n * step


def num(text):
    return ext(Q(text.replace(",", ".")))


def sqrt(x):
    c = ext(Q(math.isqrt(x.numerator * 4 ** 200 // x.denominator), 2 ** 200))
    for _ in range(4):
        u = ulp(c)
        if x < (c - u / 2) ** 2:
            c -= u
        elif x > (c + u / 2) ** 2:
            c += u
        else:
            break
    return c


def fourth_root(x):
    d = Decimal(x.numerator) / Decimal(x.denominator)
    return ext(Q(d ** Decimal("0.25")))


# Every operation of the program, rounded as it rounds.
def add(a, b):
    return ext(a + b)


def sub(a, b):
    return ext(a - b)


def mul(a, b):
    return ext(a * b)


def div(a, b):
    return ext(a / b)


PI = num(PI_TEXT)


class Shown:
    """The texts of formatNumber and of the general number format."""

    ties = []

    @staticmethod
    def fixed(name, x, places):
        scaled = mul(x, Q(10) ** places)
        whole = math.trunc(scaled)
        frac = scaled - whole
        if abs(abs(frac) - Q(1, 2)) < Q(1, 10 ** 6):
            Shown.ties.append(name)
        if frac >= Q(1, 2):
            whole += 1
        elif frac <= Q(-1, 2):
            whole -= 1
        sign = "-" if whole < 0 else ""
        whole = abs(whole)
        if places == 0:
            return sign + str(whole)
        return f"{sign}{whole // 10 ** places},{whole % 10 ** places:0{places}d}"

    @staticmethod
    def general(x):
        d = Decimal(x.numerator) / Decimal(x.denominator)
        return format(d.normalize(), "f").replace(".", ",")


def column(temperature):
    t = num(temperature)
    tr = math.trunc(t) + (1 if t - math.trunc(t) >= Q(1, 2) else 0)
    for upto, col in ((62, "Dehngrenze50"), (125, "Dehngrenze100"), (225, "Dehngrenze200"),
                      (325, "Dehngrenze300"), (425, "Dehngrenze400"), (550, "Dehngrenze500")):
        if 0 <= tr <= upto:
            return col
    raise ValueError("case without a yield strength")


def green(ok):
    return "green" if ok else "red"


def boden(c, materials):
    k = num(materials[c["T1Werkstoff"]][column(c["T1Temp"])])
    s = mul(sqrt(div(mul(mul(num(c["T1Druck"]), num("0.1")), num("1.5")), k)), mul(num(c["T1sID"]), num("0.4")))
    h = mul(s, 3)
    fields = {"T1WS": Shown.fixed("T1WS", s, 2), "T1HS": Shown.fixed("T1HS", h, 2)}
    colours = {"T1WS": green(not num(c["T1bWS"]) <= s), "T1HS": green(not num(c["T1sH"]) <= h)}
    v = {**c, **fields}
    report = [("%ad%", v["T1bAD"]), ("%th%", v["T1bWS"]), ("%id%", v["T1sID"]), ("%h%", v["T1sH"]),
              ("%mat%", v["T1Werkstoff"]), ("%k%", Shown.general(k)), ("%t%", v["T1Temp"]),
              ("%p%", v["T1Druck"]), ("%s%", "1,5"), ("%c%", "0,4"), ("%thmin%", v["T1WS"]),
              ("%hmin%", v["T1HS"])]
    return fields, colours, report


def hebeoesen(c, materials):
    k = num(materials[c["T2Werkstoff"]][column(c["T2Temp"])])
    g = num("9.81")
    area = mul(num(c["T2Stärke"]), sub(num(c["T2Abstand"]), div(num(c["T2LDM"]), 2)))
    sigma = div(mul(num(c["T2Gewicht"]), g), mul(num(c["T2Anzahl"]), area))
    mmax = div(mul(div(k, num("1.5")), area), g)
    fields = {"T2A": Shown.fixed("T2A", area, 2), "T2Sigma": Shown.fixed("T2Sigma", sigma, 2),
              "T2Mmax": Shown.fixed("T2Mmax", mmax, 2)}
    v = {**c, **fields}
    report = [("%b%", v["T2Breite"]), ("%l%", v["T2Länge"]), ("%s%", v["T2Stärke"]), ("%d%", v["T2LDM"]),
              ("%l1%", v["T2Abstand"]), ("%n%", v["T2Anzahl"]), ("%m%", v["T2Gewicht"]),
              ("%mat%", v["T2Werkstoff"]), ("%k%", Shown.general(k)), ("%t%", v["T2Temp"]), ("%sf%", "1,5"),
              ("%g%", "9,81"), ("%a%", v["T2A"]), ("%sigma%", v["T2Sigma"]), ("%mmax%", v["T2Mmax"])]
    return fields, {}, report


def klemmring(c, materials):
    k = num(materials[c["T3Werkstoff"]][column(c["T3Temp"])])
    design = num(c["T3Druck"])
    da = num(c["T3KFAD"])
    sk = num(c["T3KFWS"])
    c2 = num("0.35")
    p = div(design, 10)
    s1 = add(add(div(mul(da, p), mul(div(k, 2), 2)), 0), c2)
    p1 = mul(div(div(mul(mul(sub(sub(sk, 0), c2), 2), k), 2), da), 10)
    fields = {"T3s1": Shown.fixed("T3s1", s1, 2), "T3p1": Shown.fixed("T3p1", p1, 2)}
    colours = {"T3s1": green(not sk < s1), "T3p1": green(design <= p1)}
    v = {**c, **fields}
    report = [("%ad%", v["T3KFAD"]), ("%th%", v["T3KFWS"]), ("%mat%", v["T3Werkstoff"]),
              ("%k%", Shown.general(k)), ("%t%", v["T3Temp"]), ("%p%", v["T3Druck"]), ("%s%", "2"),
              ("%c1%", "0"), ("%c2%", "0,35"), ("%thmin%", v["T3s1"]), ("%pmax%", v["T3p1"])]
    return fields, colours, report


def knicksicherheit(c, materials):
    e = mul(1000, num(materials[c["T4Werkstoff"]]["EModul"]))
    d, length, dp = num(c["T4d"]), num(c["T4l"]), num(c["T4p"])
    area = div(mul(mul(d, d), PI), 4)
    f = div(mul(dp, area), 10)
    imin = div(mul(mul(length, length), f), mul(mul(PI, PI), e))
    dmin = fourth_root(div(mul(imin, 64), PI))
    lam = div(mul(length, 4), dmin)
    i = div(mul(mul(mul(mul(d, d), d), d), PI), 64)
    fk = div(mul(mul(mul(PI, PI), e), i), mul(length, length))
    s = div(fk, f)
    fields = {"T4imin": Shown.fixed("T4imin", imin, 2), "T4dmin": Shown.fixed("T4dmin", dmin, 2),
              "T4lambda": Shown.fixed("T4lambda", lam, 2), "T4fk": Shown.fixed("T4fk", fk, 2),
              "T4s": Shown.fixed("T4s", s, 0)}
    v = {**c, **fields}
    report = [("%d%", v["T4d"]), ("%l%", v["T4l"]), ("%mat%", v["T4Werkstoff"]), ("%e%", Shown.general(e)),
              ("%p%", v["T4p"]), ("%i%", Shown.fixed("%i%", i, 2)), ("%f%", Shown.fixed("%f%", f, 2)),
              ("%imin%", v["T4imin"]), ("%dmin%", v["T4dmin"]), ("%lambda%", v["T4lambda"]),
              ("%lambda0%", v["T4lambda0"]), ("%fk%", v["T4fk"]), ("%s%", v["T4s"])]
    return fields, {}, report


# Inputs in the order of the page; texts as typed.
CASES = {
    "boden": (boden, dict(T1bAD="500", T1bWS="20", T1sID="450", T1sH="60", T1Werkstoff="1.4571",
                          T1Druck="10", T1Temp="120")),
    # The required thickness comes out at exactly 18 and the ring height at 54: equal is too thin.
    "bodenEqual": (boden, dict(T1bAD="350", T1bWS="18", T1sID="300", T1sH="54", T1Werkstoff="1.4404",
                               T1Druck="15", T1Temp="500")),
    # One step of the number format above them passes, while the shown minimum still reads 18,00.
    "bodenAbove": (boden, dict(T1bAD="350", T1bWS="18,000000000000000002", T1sID="300",
                               T1sH="54,00000000000000001", T1Werkstoff="1.4404", T1Druck="15",
                               T1Temp="500")),
    "hebeoesen": (hebeoesen, dict(T2Breite="80", T2Länge="120", T2Stärke="12", T2LDM="30", T2Abstand="40",
                                  T2Werkstoff="1.4301", T2Temp="20", T2Anzahl="4", T2Gewicht="2500")),
    # 550,4 °C rounds to 550, still the 500 °C column.
    "hebeoesenHot": (hebeoesen, dict(T2Breite="60", T2Länge="90", T2Stärke="8", T2LDM="22,5",
                                     T2Abstand="27,3", T2Werkstoff="1.4301", T2Temp="550,4", T2Anzahl="2",
                                     T2Gewicht="640")),
    "klemmring": (klemmring, dict(T3KFAD="300", T3KFWS="3", T3Werkstoff="1.4404", T3Druck="16",
                                  T3Temp="200")),
    # The wall equals s_1 and the design pressure p_1, both exactly: both pass.
    "klemmringEqual": (klemmring, dict(T3KFAD="300", T3KFWS="1,35", T3Werkstoff="1.4307", T3Druck="6",
                                       T3Temp="20")),
    # A wall of just the allowance holds no pressure at all.
    "klemmringNoWall": (klemmring, dict(T3KFAD="300", T3KFWS="0,35", T3Werkstoff="1.4307", T3Druck="6",
                                        T3Temp="20")),
    "knick": (knicksicherheit, dict(T4d="50", T4l="2000", T4Werkstoff="1.4301", T4p="10", T4lambda0="100")),
    "knickSteel": (knicksicherheit, dict(T4d="32,5", T4l="1450", T4Werkstoff="1.0038", T4p="6,3",
                                         T4lambda0="120")),
}


def load(folder):
    with open(os.path.join(folder, "werkstoffe.csv"), encoding="utf-8") as f:
        return {r["Werkstoff"]: r for r in csv.DictReader(f)}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "resources", "refdata")
    materials = load(folder)
    for name, (check, case) in CASES.items():
        Shown.ties = []
        fields, colours, report = check(case, materials)
        print(f"[{name}]")
        for key, value in case.items():
            print(f"in {key} {value}")
        for key, value in fields.items():
            print(f"field {key} {value}")
        for key, value in colours.items():
            print(f"colour {key} {value}")
        for key, value in report:
            print(f"var {key} {value}")
        if Shown.ties:
            print(f"# {name}: near a rounding tie: {' '.join(Shown.ties)}", file=sys.stderr)
            sys.exit(1)
        print()


if __name__ == "__main__":
    main()
