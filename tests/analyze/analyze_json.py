#!/usr/bin/env python3
"""Runs quintara-analyze and reads its JSON with a real JSON parser: a deal
of every game gives 32 distinct holds, best first; the returns of all eight
games come with their pays, variances and final-hand probabilities that add
up to one; a table given by its pays gives its published return; the
catalogue of known tables lists every game."""
import json
import subprocess
import sys

program = sys.argv[1]


def analyze(*args):
    done = subprocess.run([program, "--json", *args], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        sys.exit(f"FAIL: {args}: status {done.returncode}: {done.stderr}")
    return json.loads(done.stdout)


deals = {
    "Jacks or Better": ["1s", "13s", "12s", "11s", "3s"],
    "Tens or Better": ["10s", "10h", "4d", "7c", "9c"],
    "Bonus Poker": ["1s", "1h", "1d", "5c", "9c"],
    "Double Bonus Poker": ["3s", "4h", "5d", "6c", "13c"],
    "Joker Poker": ["15j", "1h", "13h", "12h", "3c"],
    "Double Joker Poker": ["15j", "16j", "4d", "9c", "13h"],
    "Deuces Wild": ["2s", "2h", "7c", "8c", "13d"],
    "Deuces and Joker": ["2s", "15j", "7c", "8c", "13d"],
}
for game, cards in deals.items():
    answer = analyze(game.upper(), *cards)
    assert answer["game"] == game, answer["game"]
    assert answer["cards"] == cards, answer["cards"]
    holds = answer["holds"]
    assert len(holds) == 32, len(holds)
    assert len({tuple(h["hold"]) for h in holds}) == 32, "holds repeat"
    assert all(set(h["hold"]) <= set(cards) for h in holds), "a hold names a card not dealt"
    evs = [h["ev"] for h in holds]
    assert evs == sorted(evs, reverse=True), f"{game}: holds not best first"
    assert isinstance(evs[0], float) and evs[0] > 0

returns = analyze()
games = returns["games"]
assert [g["game"] for g in games] == list(deals), [g["game"] for g in games]
for g in games:
    total = sum(g["probabilities"].values()) + g["no paying hand"]
    assert abs(total - 1) < 1e-9, f"{g['game']}: probabilities add up to {total}"
    assert 0.9 < g["return"] < 1.1, g["return"]
    assert g["variance"] > 10 and g["standard deviation"] ** 2 - g["variance"] < 1e-5, g
    assert 0 < g["covariance"] < g["variance"], g
    assert list(g["pays"]) == list(g["probabilities"]), g["game"]
    expected = sum(g["pays"][hand] * p for hand, p in g["probabilities"].items())
    assert abs(expected - g["return"]) < 1e-8, f"{g['game']}: pays and chances give {expected}"
jacks = next(g for g in games if g["game"] == "Jacks or Better")
assert round(jacks["return"] * 100, 4) == 99.5439, jacks["return"]
assert round(jacks["variance"], 2) == 19.51, jacks["variance"]

# 8/5 Jacks or Better by its pays: 97.2984 % with its variance.
eight_five = analyze("--game", "Jacks or Better", "--pays", "800,50,25,8,5,4,3,2,1")["games"][0]
assert str(eight_five["return"]).startswith("0.972984"), eight_five["return"]
assert eight_five["variant"] == "8/5", eight_five["variant"]
assert 19 < eight_five["variance"] < 19.51, eight_five["variance"]
assert eight_five["pays"]["Full House"] == 8 and eight_five["pays"]["Flush"] == 5, eight_five["pays"]

# 8/5 at a $2,200 royal on a quarter machine (1,760 per credit): 100.08 %
# re-optimised, 99.68 % with the 8/5 strategy (the published figures, cut to
# two decimals); with cash-back both gain it; the turning points come in
# order of meter, each deal's new and old holds from its own cards.
meter = analyze("--game", "Jacks or Better", "--variant", "8/5", "--royal-meter", "1760")["games"][0]
assert int(meter["return"] * 10000) == 10008 and int(meter["return with base strategy"] * 10000) == 9968, meter
assert meter["royal meter"] == 1760 and meter["cash-back"] == 0, meter
assert 800 < meter["break-even royal"] < 1760, meter["break-even royal"]
assert meter["turning points up to"] == 1760
points = meter["turning points"]
assert points and [p["meter"] for p in points] == sorted(p["meter"] for p in points)
assert all(800 < p["meter"] <= 1760 and set(p["hold"]) <= set(p["cards"]) and set(p["over"]) <= set(p["cards"])
           and p["hold"] != p["over"] for p in points)
assert sum(c["classes"] for c in meter["turning point changes"]) == len(points)
back = analyze("--game", "Jacks or Better", "--variant", "8/5", "--royal-meter", "1760", "--cashback", "0.5")["games"][0]
assert abs(back["return"] - meter["return"] - 0.005) < 1e-9, back["return"]
assert back["break-even royal"] < meter["break-even royal"], back["break-even royal"]

# A deal in players' notation under a variant.
deal = analyze("--game", "Deuces Wild", "--variant", "not so ugly", "2s", "2H", "7c", "8c", "Kd")
assert deal["cards"] == ["2s", "2H", "7c", "8c", "Kd"], deal["cards"]
assert {c for h in deal["holds"] for c in h["hold"]} <= set(deal["cards"]), deal["holds"]
assert deal["variant"] == "not so ugly" and deal["pays"]["Five of a Kind"] == 16, deal

families = ["Bonus Poker Deluxe", "Aces and Faces", "Double Double Bonus Poker", "Triple Double Bonus Poker",
            "Loose Deuces"]
catalogue = analyze("--list-variants")["games"]
assert [g["game"] for g in catalogue] == list(deals) + families, [g["game"] for g in catalogue]
for g in catalogue[:len(deals)]:
    assert g["variants"][0]["designed"] and not any(v["designed"] for v in g["variants"][1:]), g["game"]
    assert all(len(v["pays"]) == len(g["lines"]) for v in g["variants"]), g["game"]
    assert all(v["five-credit royal"] != v["designed"] for v in g["variants"]), g["game"]
for g in catalogue[len(deals):]:
    assert not any(v["designed"] for v in g["variants"]), g["game"]
    assert all(v["five-credit royal"] for v in g["variants"]), g["game"]
    assert all(len(v["pays"]) == len(g["lines"]) for v in g["variants"]), g["game"]

# Every family's tables at their published returns, and at one credit.
published = {("Double Double Bonus Poker", "10/6"): 100.07, ("Double Double Bonus Poker", "9/6"): 98.98,
             ("Triple Double Bonus Poker", "9/7"): 99.58, ("Bonus Poker Deluxe", "9/6"): 99.64,
             ("Bonus Poker Deluxe", "8/6"): 98.49, ("Aces and Faces", "8/5"): 99.26, ("Loose Deuces", "17/10"): 101.60}
for (game, variant), percent in published.items():
    g = analyze("--game", game, "--variant", variant)["games"][0]
    assert g["game"] == game and g["variant"] == variant, g
    assert round(g["return"] * 100, 2) == percent, (game, variant, g["return"])
    one = analyze("--credits", "1", "--game", game, "--variant", variant)["games"][0]
    assert one["credits"] == 1 and one["return"] < g["return"] - 0.01, (game, one["return"])
    royal = next(iter(one["pays"]))
    assert one["pays"][royal] == 250, one["pays"]
deal = analyze("Triple Double Bonus Poker", "As", "Ah", "Ad", "3c", "Kd")
assert deal["holds"][0]["hold"] == ["As", "Ah", "Ad", "3c"], deal["holds"][0]

# A strategy chart and its hold table: every deal once, each with a hold of
# 0 to 31; the chart ends in "Draw five new cards" and returns less than perfect play.
import os
import tempfile

with tempfile.TemporaryDirectory() as folder:
    table = os.path.join(folder, "holds.txt")
    chart = analyze("--strategy", "--game", "Deuces Wild", "--tier", "short", "--hold-table", table)
    assert chart["game"] == "Deuces Wild" and chart["tier"] == "short", chart
    assert chart["variant"] == "full pay" and chart["pays"]["Four Deuces"] == 200, chart
    assert 1 <= len(chart["lines"]) <= 20, len(chart["lines"])
    assert chart["lines"][-1]["name"] == "Draw five new cards", chart["lines"][-1]
    assert abs(sum(line["frequency"] for line in chart["lines"]) - 1) < 1e-9
    assert 0 < chart["cost points"] < 1 and chart["return"] < chart["perfect return"], chart
    assert abs(chart["perfect return"] - 1.00762) < 1e-5, chart["perfect return"]
    assert chart["hold table"] == {"file": table, "deals": 2598960}, chart["hold table"]
    seen = set()
    with open(table) as rows:
        for row in rows:
            *cards, mask = row.split()
            assert len(cards) == 5 and 0 <= int(mask) <= 31, row
            seen.add(tuple(cards))
    assert len(seen) == 2598960, len(seen)
# Bankroll figures: every key there, chances as fractions that agree with
# each other, the published figures of 9/6 Jacks or Better with 1 % cash-back.
money = analyze("--bankroll", "--game", "Jacks or Better", "--cashback", "1", "--ruin-bankroll", "1092",
                "--trip", "2000", "--risk", "1,5,50", "--session", "600", "--stop-loss", "100", "--win-goal", "200")
[jacks] = money["games"]
for key in ("lifetime ruin", "trip ruin", "bankroll for risk", "trip bankroll for risk", "session"):
    assert key in jacks, key
assert jacks["hands"] == 1 and abs(jacks["cashback"] - 0.01) < 1e-12 and jacks["play"] == "perfect", jacks
assert abs(jacks["return with cashback"] - jacks["return"] - 0.01) < 1e-9, jacks
assert jacks["certain ruin"] is False and jacks["lifetime ruin"]["certain"] is False, jacks
assert abs(jacks["lifetime ruin"]["probability"] - 0.5) < 1e-4, jacks["lifetime ruin"]
assert 0 <= jacks["trip ruin"]["probability"] <= jacks["lifetime ruin"]["probability"], jacks["trip ruin"]
assert jacks["trip ruin"]["deals"] == 2000, jacks["trip ruin"]
assert jacks["bankroll for risk"] == {"1": 7256, "5": 4720, "50": 1093}, jacks["bankroll for risk"]
trip = jacks["trip bankroll for risk"]
assert list(trip) == ["1", "5", "50"] and trip["1"] > trip["5"] > trip["50"], trip
assert all(trip[r] <= jacks["bankroll for risk"][r] for r in trip), trip
session = jacks["session"]
assert abs(session["lose"] + session["push"] + session["win"] - 1) < 1e-9, session
assert list(session["percentiles"]) == ["5", "25", "50", "75", "95"], session["percentiles"]
values = list(session["percentiles"].values())
assert values == sorted(values) and values[0] < 0 < values[-1], values
assert abs(session["mean"] - 600 * (jacks["return with cashback"] - 1)) < 1e-6, session["mean"]
assert abs(session["stop-loss first"] + session["win goal first"] + session["neither"] - 1) < 1e-9, session
no_cashback = analyze("--bankroll", "--game", "Jacks or Better", "--session", "600")["games"][0]["session"]
assert round(no_cashback["lose"], 2) in (0.62, 0.63) and round(no_cashback["win"], 2) == 0.37, no_cashback
# Certain ruin: a fact, not a number near 1; no bankroll is enough.
eight_five = analyze("--bankroll", "--game", "Jacks or Better", "--variant", "8/5", "--ruin-bankroll", "100",
                     "--risk", "5")["games"][0]
assert eight_five["certain ruin"] is True and eight_five["lifetime ruin"]["certain"] is True, eight_five
assert eight_five["bankroll for risk"] == {"5": None}, eight_five["bankroll for risk"]
# Several hands per deal: a deal can lose them all, so more is needed.
five = analyze("--bankroll", "--game", "Jacks or Better", "--cashback", "1", "--hands", "5", "--risk", "5")["games"][0]
assert five["hands"] == 5 and five["bankroll for risk"]["5"] > jacks["bankroll for risk"]["5"], five

print("PASS: quintara-analyze JSON")
