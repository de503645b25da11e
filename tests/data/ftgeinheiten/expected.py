#!/usr/bin/env python3
"""Expected Fertigungseinheiten results, worked out apart from the program.

Evaluates every case with 40-digit decimals and exact whole-number ceilings and prints one table
per case: the inputs as typed, the result fields as shown, the colour of T1Lz, the warning, and
the report variables in slot order. A ceiling whose argument lies within 1e-9 of a whole number
without being one, and a shown value within 1e-9 of a rounding tie, are flagged, so that no case
hinges on the last bits of the arithmetic.

Run:  python3 expected.py > expected.txt
"""
import sys
from decimal import Decimal as D, getcontext, ROUND_CEILING, ROUND_DOWN, ROUND_HALF_UP

getcontext().prec = 40
PI = D("3.141592653589793238462643383279502884197")
FLAGS = []


def num(text):
    return D(text.replace(",", "."))


def ceil(x, what="ceiling"):
    c = x.to_integral_value(rounding=ROUND_CEILING)
    near = abs(x - x.to_integral_value(rounding=ROUND_HALF_UP))
    if near != 0 and near < D("1e-9"):
        FLAGS.append(f"{what}: {x} lies next to a whole number")
    return c


def fixed(x, places):
    scaled = abs(x) * (D(10) ** places)
    frac = scaled - int(scaled)
    # A tie that binary numbers hold exactly (n = 2,5) rounds the same in the program.
    exact = (x * D(2) ** 64) == (x * D(2) ** 64).to_integral_value()
    if abs(frac - D("0.5")) < D("1e-9") and not exact:
        FLAGS.append(f"{x} is a rounding tie at {places} places")
    # The program's roundHalfUp truncates negative values toward zero.
    q = D(1).scaleb(-places)
    if x < 0:
        r = -((-x) * (D(10) ** places)).to_integral_value(rounding=ROUND_DOWN) * q
    else:
        r = x.quantize(q, rounding=ROUND_HALF_UP)
    text = format(r, "f") if places > 0 else format(r.quantize(D(1)), "f")
    if text in ("-0", "-0.00", "-0.000"):
        text = text[1:]
    return text.replace(".", ",")


def ring(inp, k):
    t = lambda role: num(inp[f"T{k}{role}"])
    return dict(da=t("ADr"), di=t("IDr"), h=t("Lr" if k == 1 else "Hr"),
                e1=t("EiID1"), h1=t("EiH1"), e2=t("EiID2"), h2=t("EiH2"),
                a1=t("EaAD1"), k1=t("EaH1"), a2=t("EaAD2"), k2=t("EaH2"))


def passes(r, dav, div):
    return [ceil((dav - r["da"]) / 2 / 2), ceil((r["di"] - div) / 2 / 2),
            ceil((r["e1"] - r["di"]) / 2 / 2), ceil((r["da"] - r["a1"]) / 2 / 2),
            ceil((r["e2"] - r["di"]) / 2 / 2), ceil((r["da"] - r["a2"]) / 2 / 2)]


def turning(r, p):
    s = r["h"] * ((r["di"] + r["da"]) / 2 * PI) * (p[0] + p[1])
    s = r["h1"] * ((r["di"] + r["e1"]) / 2 * PI) * p[2] + s
    s = r["k1"] * ((r["a1"] + r["da"]) / 2 * PI) * p[3] + s
    s = r["h2"] * ((r["di"] + r["e2"]) / 2 * PI) * p[4] + s
    return ceil((r["k2"] * ((r["a2"] + r["da"]) / 2 * PI) * p[5] + s) / 1500)


def welding(da, di):
    return [ceil(da * PI / 1000 * 30), ceil(di * PI / 1000 * 30),
            ceil(da * PI / 1000 * 45), ceil(di * PI / 1000 * 45)]


def hohlstahl(inp):
    r = ring(inp, 1)
    dav, div = num(inp["T1ADv"]), num(inp["T1IDv"])
    nz, ns, fe = num(inp["T1nZ"]), num(inp["T1nS"]), num(inp["T1FE"])
    n = ns / nz
    t1 = ceil(dav * D("1.5") / 10)
    t2 = ceil(dav * D("1.5") / 10 * D("0.5"))
    t3 = ceil(dav * D("0.3") / n)
    if t3 < fe:
        t3 = fe
    p = passes(r, dav, div)
    t4 = turning(r, p)
    w = welding(r["da"], r["di"])
    lz = nz * (r["h"] + 5) + 20
    fields = {"T1n": fixed(n, 0), "T1s": fixed((r["da"] - r["di"]) / 2, 2),
              "T1sv": fixed((dav - div) / 2, 2), "T1Lz": fixed(ceil(lz), 2),
              "T1MB": fixed(10 * ceil(ns / nz * lz / 10), 2)}
    base = t1 * n / ns + t2 * n / ns + t3 * n / ns + t4
    stock = [("%nz%", "T1n"), ("%adv%", "T1ADv"), ("%idv%", "T1IDv"), ("%sv%", "T1sv"),
             ("%lz%", "T1Lz"), ("%lg%", "T1MB")]
    extra = {"colour T1Lz": "red" if lz > 300 else "grey",
             "warning": "Länge Zuschnitt max 300mm!" if lz > 300 else ""}
    return fields, p, [t1, t2, t3, t4] + w, base, t3, w, stock, extra


def blech_ronde(inp):
    r = ring(inp, 2)
    ns, fe = num(inp["T2nS"]), num(inp["T2FE"])
    dav, div = r["da"] + 6, r["di"] - 6
    hv = 5 * ceil((r["h"] + 5) / 5)
    az = dav * dav / D(10) ** 6
    c = (dav + div) * PI / 2100
    t1 = ceil(c * hv / 5)
    t2 = ceil(c * hv / 5 * D("0.2"))
    t3 = ceil(dav * D("0.3"))
    if t3 < fe:
        t3 = fe
    p = passes(r, dav, div)
    t4 = turning(r, p)
    w = welding(r["da"], r["di"])
    fields = {"T2s": fixed((r["da"] - r["di"]) / 2, 2), "T2ADv": fixed(dav, 2), "T2IDv": fixed(div, 2),
              "T2Hv": fixed(hv, 2), "T2FZ": fixed(az, 3), "T2MB": fixed(ns / 1 * az, 3)}
    stock = [("%adv%", "T2ADv"), ("%idv%", "T2IDv"), ("%hv%", "T2Hv"), ("%az%", "T2FZ"), ("%ag%", "T2MB")]
    return fields, p, [t1, t2, t3, t4] + w, t1 + t2 + t3 + t4, t3, w, stock, {}


def formed(inp, k, hv):
    """The raw ring of Stabstahl (k = 3) and Blech (Rohr) (k = 4), whose wall is the stock's height."""
    r = ring(inp, k)
    nz, ns = num(inp[f"T{k}nZ"]), num(inp[f"T{k}nS"])
    s = (r["da"] - r["di"]) / 2
    n = ns / nz
    dav, div = (hv - s) + r["da"], r["di"] - (hv - s)
    return r, nz, ns, s, n, dav, div


def stabstahl(inp):
    hv, bv = num(inp["T3sv"]), num(inp["T3Bv"])
    r, nz, ns, s, n, dav, div = formed(inp, 3, hv)
    lz = (PI * dav + 20) / 1000
    t = [ceil(hv * bv / 50), ceil((hv + bv) * 2 * D("0.1")), ceil(r["di"] * D("0.05") * D("1.5")),
         ceil((hv + bv) * 2 / 1000 * 60 * D("1.5")), ceil(dav * D("0.3") / n)]
    p = passes(r, dav, div)
    t.append(turning(r, p))
    w = welding(r["da"], r["di"])
    fields = {"T3n": fixed(n, 0), "T3s": fixed(s, 2), "T3ADv": fixed(dav, 2), "T3IDv": fixed(div, 2),
              "T3Lz": fixed(lz, 3), "T3MB": fixed(ceil(lz * n * 100) / 100, 2)}
    base = (t[0] + t[1] + t[2] + t[3] + t[4]) * n / ns + t[5]
    stock = [("%nz%", "T3n"), ("%adv%", "T3ADv"), ("%idv%", "T3IDv"), ("%hv%", "T3sv"),
             ("%bv%", "T3Bv"), ("%lz%", "T3Lz"), ("%lg%", "T3MB")]
    return fields, p, t + w, base, t[4], w, stock, {}


def blech_rohr(inp):
    sv = num(inp["T4sv"])
    r, nz, ns, s, n, dav, div = formed(inp, 4, sv)
    bv = nz * (r["h"] + 8) + 20
    lv = ceil(((sv - s) + r["da"]) * PI + 20)
    fz = lv * bv / D(10) ** 6
    q = (lv + bv) * 2 / 2100
    t = [ceil(sv * q / 5), ceil((lv + bv) * 2 / 250), ceil(r["di"] * D("0.05") * D("1.5")),
         ceil((sv + bv) * 2 / 1000 * 60 * D("1.5")), ceil(dav * D("0.3") / n)]
    p = passes(r, dav, div)
    t.append(turning(r, p))
    w = welding(r["da"], r["di"])
    fields = {"T4Bv": fixed(bv, 2), "T4Lv": fixed(lv, 2), "T4n": fixed(n, 0), "T4s": fixed(s, 2),
              "T4ADv": fixed(dav, 2), "T4IDv": fixed(div, 2), "T4Fz": fixed(fz, 3),
              "T4MB": fixed(ceil(fz * n * 100) / 100, 2)}
    base = (t[0] + t[1] + t[2] + t[3] + t[4]) * n / ns + t[5]
    stock = [("%nz%", "T4n"), ("%adv%", "T4ADv"), ("%idv%", "T4IDv"), ("%sv%", "T4sv"), ("%lv%", "T4Lv"),
             ("%bv%", "T4Bv"), ("%az%", "T4Fz"), ("%ag%", "T4MB")]
    return fields, p, t + w, base, t[4], w, stock, {}


TABS = {1: hohlstahl, 2: blech_ronde, 3: stabstahl, 4: blech_rohr}


def grooves(k, da, di, inner=None, outer=None):
    """Ring and groove inputs; an ungrooved side repeats the ring's diameter with height 0."""
    inner = inner or [(di, "0"), (di, "0")]
    outer = outer or [(da, "0"), (da, "0")]
    return {f"T{k}EiID1": inner[0][0], f"T{k}EiH1": inner[0][1], f"T{k}EiID2": inner[1][0],
            f"T{k}EiH2": inner[1][1], f"T{k}EaAD1": outer[0][0], f"T{k}EaH1": outer[0][1],
            f"T{k}EaAD2": outer[1][0], f"T{k}EaH2": outer[1][1]}


def hohl(nz, ns, lr, inner=None, outer=None, fe="15", adv="100", idv="60"):
    d = {"T1ADr": "90", "T1IDr": "70", "T1Lr": lr, "T1nZ": nz, "T1nS": ns}
    d.update(grooves(1, "90", "70", inner, outer))
    d.update({"T1FE": fe, "T1ADv": adv, "T1IDv": idv})
    return d


def ronde(da, di, h, ns, inner=None, outer=None, fe="15"):
    d = {"T2ADr": da, "T2IDr": di, "T2Hr": h, "T2nS": ns}
    d.update(grooves(2, da, di, inner, outer))
    d["T2FE"] = fe
    return d


CASES = [
    # Blank of 200 mm, n = 2,5 shown as 3, tube of 500 mm, set-up ⌈12⌉ raised to one unit.
    ("hohlstahl200", 1, hohl("4", "10", "40", inner=[("76", "10"), ("70", "0")],
                            outer=[("84", "8"), ("90", "0")])),
    # Blank of 335 mm: red, with the warning; both grooves on either side.
    ("hohlstahl335", 1, hohl("7", "14", "40", inner=[("76", "10"), ("78,5", "6")],
                            outer=[("84", "8"), ("80", "4,5")], fe="20")),
    # Exactly 300 mm stays grey.
    ("hohlstahl300", 1, hohl("4", "9", "65")),
    # No grooves: the groove fields repeat the ring's diameters with height 0.
    ("ungrooved", 1, hohl("4", "10", "40")),
    # An inner groove below the inside diameter: negative passes that lower the turning time.
    ("wrongSide", 1, hohl("4", "10", "40", inner=[("62", "10"), ("70", "0")])),
    ("ronde10", 2, ronde("200", "160", "10", "100", inner=[("170", "4"), ("160", "0")],
                         outer=[("190", "3"), ("200", "0")])),
    ("ronde11", 2, ronde("200", "160", "11", "100")),
    # A disc of 100 mm: its set-up time is 30 minutes on the nose.
    ("ronde100", 2, ronde("94", "60", "12,5", "3")),
    ("stabstahl", 3, dict(T3ADr="500", T3IDr="400", T3Hr="40", T3nZ="3", T3nS="7",
                          **grooves(3, "500", "400", [("420", "12"), ("400", "0")], [("480", "10"), ("500", "0")]),
                          T3FE="15", T3sv="55,00", T3Bv="140,00")),
    # A small ring: the set-up share stays below one unit.
    ("stabstahlSmall", 3, dict(T3ADr="60", T3IDr="40", T3Hr="8", T3nZ="2", T3nS="40",
                               **grooves(3, "60", "40"), T3FE="12", T3sv="15,00", T3Bv="35,00")),
    ("blechRohr", 4, dict(T4ADr="500", T4IDr="460", T4Hr="50", T4nZ="2", T4nS="9",
                          **grooves(4, "500", "460", [("470", "15"), ("460", "0")], [("490", "12"), ("500", "0")]),
                          T4FE="15", T4sv="25,00")),
]


def report(k, inp, fields, p, times, stock):
    text = lambda name: fields.get(name, inp.get(name, ""))
    fe = num(inp[f"T{k}FE"])
    head = [("%fe%", text(f"T{k}FE")), ("%adr%", text(f"T{k}ADr")), ("%idr%", text(f"T{k}IDr")),
            ("%hr%", text(f"T{k}{'Lr' if k == 1 else 'Hr'}")), ("%s%", text(f"T{k}s"))]
    for var, role in (("%id1%", "EiID1"), ("%h1%", "EiH1"), ("%id2%", "EiID2"), ("%h2%", "EiH2"),
                      ("%ad1%", "EaAD1"), ("%h3%", "EaH1"), ("%ad2%", "EaAD2"), ("%h4%", "EaH2")):
        head.append((var, text(f"T{k}{role}")))
    head.append(("%nsz%", "1" if k == 2 else text(f"T{k}nZ")))
    head.append(("%nsg%", text(f"T{k}nS")))
    out = head + [(v, text(f)) for v, f in stock]
    out += [(f"%n{i + 1}%", fixed(p[i], 0)) for i in range(6)]
    out.append(("%n12%", fixed(p[0] + p[1], 0)))
    for j, t in enumerate(times, 1):
        out += [(f"%t{j}%", fixed(t, 0)), (f"%t{j}fe%", fixed(t / fe, 2))]
    for i in range(5):
        shown = text(f"T{k}FE{i}")
        out += [(f"%fe{i}%", fixed(fe * num(shown), 2)), (f"%fe{i}fe%", shown)]
    return out


def main():
    for name, k, inp in CASES:
        fields, p, times, base, setup, w, stock, extra = TABS[k](inp)
        fe = num(inp[f"T{k}FE"])
        for i, v in enumerate([base, base + w[0], base + w[1], base + w[2], base + w[3], setup]):
            fields[f"T{k}FE{i}"] = fixed(v / fe, 2)
        print(f"[{name}]")
        print(f"tab {k}")
        for key, value in inp.items():
            print(f"in {key} {value}")
        for key, value in fields.items():
            print(f"field {key} {value}")
        for key, value in extra.items():
            print(f"{key.split()[0]} {' '.join(key.split()[1:] + [value]).strip()}")
        for key, value in report(k, inp, fields, p, times, stock):
            print(f"var {key} {value}")
        print()
    for f in FLAGS:
        print("FLAG", f, file=sys.stderr)
    return 1 if FLAGS else 0


if __name__ == "__main__":
    sys.exit(main())
