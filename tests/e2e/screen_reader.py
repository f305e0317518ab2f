"""Reads the running game through the AT-SPI accessibility bus, as a screen
reader would, checks what the table's controls are called, then plays one
hand through accessible actions alone (Max Bet, hold card 1, Deal) and reads
the result and the balance back from the tree."""

import re
import sys
import time

import pyatspi
from gi.repository import GLib

# How long to keep looking for something that should appear; a healthy run
# needs a fraction of it.
PATIENCE = 60.0

SELECTORS = ["Jacks or Better", "Tens or Better", "Bonus Poker", "Double Bonus Poker",
             "Joker Poker", "Double Joker Poker", "Deuces Wild", "Deuces and Joker"]
CARD = re.compile(r"^Card ([1-5]), (face down|(.+?))(, held)?$")

failures = []
value_changes = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        pump()
        try:
            result = condition()
        except Exception:  # the tree may change while it is read
            result = None
        if result:
            return result
        time.sleep(0.1)
    raise SystemExit("FAIL: gave up waiting for " + what)


def find_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "Quintara 2.1":
                return window
    return None


def nodes(root):
    """Every object below root, depth first."""
    result = []
    stack = [root]
    while stack:
        node = stack.pop()
        result.append(node)
        for i in range(node.childCount - 1, -1, -1):
            child = node.getChildAtIndex(i)
            if child is not None:
                stack.append(child)
    return result


def by_name(window):
    return {node.name: node for node in nodes(window) if node.name}


def state_of(node, state):
    return node.getState().contains(state)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise SystemExit("FAIL: %r offers no Press action (it offers %s)" % (node.name, names))
    action.doAction(names.index("Press"))


def value_of(node):
    try:
        return node.queryValue().currentValue
    except NotImplementedError:
        return None


def cards(window):
    found = {}
    for node in nodes(window):
        match = CARD.match(node.name or "")
        if match:
            found[int(match.group(1))] = node
    return found


def counter(names, caption):
    for name in names:
        match = re.match(r"^%s (none|(-?\d+) credits?)$" % caption, name)
        if match:
            return None if match.group(2) is None else int(match.group(2))
    raise SystemExit("FAIL: no %s among %s" % (caption, sorted(names)))


def on_value_change(event):
    try:
        value_changes.append(event.source.name)
    except Exception as error:  # the object may be gone already
        value_changes.append("? (%s)" % error)


def main():
    # Listen before the game starts, so that it knows from its first moment
    # that value changes are wanted.
    pyatspi.Registry.registerEventListener(on_value_change, "object:property-change:accessible-value")
    pump()
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w") as ready:
            ready.write("listening\n")
    window = wait_for("the game's window on the accessibility bus", find_window)
    # The start-up finishes before the window shows; wait for its names.
    wait_for("the five cards", lambda: len(cards(window)) == 5)
    # The tree as a screen reader finds it.
    print("accessible tree of %r:" % window.name)
    for node in nodes(window)[1:]:
        states = node.getState()
        print("  %-14s %-45s%s%s" % (node.getRoleName(), repr(node.name),
                                      "" if states.contains(pyatspi.STATE_SHOWING) else " (hidden)",
                                      "" if states.contains(pyatspi.STATE_ENABLED) else " (disabled)"))
    names = by_name(window)

    # What the table is called before any play.
    for i in range(1, 6):
        if "Card %d, face down" % i not in names:
            fail("card %d is not named 'Card %d, face down'" % (i, i))
        hold = names.get("Hold card %d" % i)
        if hold is None:
            fail("no 'Hold card %d'" % i)
        elif hold.getRole() != pyatspi.ROLE_PUSH_BUTTON or state_of(hold, pyatspi.STATE_ENABLED):
            fail("'Hold card %d' should be a disabled push button before the deal" % i)
    for game in SELECTORS:
        name = game + (", selected" if game == "Jacks or Better" else "")
        if name not in names:
            fail("no selector named %r" % name)
        elif names[name].getRole() != pyatspi.ROLE_PUSH_BUTTON:
            fail("selector %r has role %s" % (name, names[name].getRoleName()))
    for expected in ("Balance 100 credits", "Bet 0 credits", "Last win none"):
        if expected not in names:
            fail("no %r" % expected)
    for hidden in ("test", "Test EvalHands"):
        if hidden in names:
            fail("the debug button %r is exposed" % hidden)
    pay = names.get("Pay table, Jacks or Better, bet 1 credit")
    if pay is None:
        fail("no pay table named for Jacks or Better at one credit")
    elif (len(pay.description.split("; ")) != 9 or not pay.description.startswith("Royal Flush pays ")
          or not pay.description.endswith("Jacks or Better pays 1")):
        fail("pay-table description %r is not the nine rows of the table" % pay.description)
    unnamed = [n for n in nodes(window) if not n.name and n.getRole() in
               (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_FILLER)]
    if unnamed:
        fail("%d controls without a name: %s" % (len(unnamed), [n.getRoleName() for n in unnamed]))

    # A hand through accessible actions only.
    press(names["Max Bet"])
    dealt = wait_for("five dealt cards", lambda: (
        lambda c: c if len(c) == 5 and all("face down" not in n.name for n in c.values()) else None)(cards(window)))
    wait_for("the stake of Max Bet", lambda: counter(by_name(window), "Balance") == 95
             and counter(by_name(window), "Bet") == 5)
    names = by_name(window)
    press(names["Hold card 1"])
    held = wait_for("card 1 held", lambda: (lambda c: c.get(1) if c.get(1) and c[1].name.endswith(", held")
                                            else None)(cards(window)))
    if not state_of(held, pyatspi.STATE_CHECKED):
        fail("held card 1 is not checked")
    first_card = held.name
    if any(n.name.endswith(", held") for i, n in dealt.items() if i != 1):
        fail("a card other than card 1 reads as held")
    press(by_name(window)["Deal"])
    wait_for("the end of the hand", lambda: not state_of(by_name(window)["Hold card 1"], pyatspi.STATE_ENABLED)
             and counter(by_name(window), "Last win") is not None)
    pump()

    names = by_name(window)
    won = counter(names, "Last win")
    balance = counter(names, "Balance")
    if balance != 95 + won:
        fail("balance %s after a win of %s from 95" % (balance, won))
    if cards(window)[1].name != first_card:
        fail("the held card changed: %r became %r" % (first_card, cards(window)[1].name))
    banners = [n for n in nodes(window) if re.match(r"^.+, \d+ credits?$", n.name or "")
               and not n.name.startswith(("Card ", "Hold", "Pay table"))]
    if won > 0:
        shown = [n for n in banners if state_of(n, pyatspi.STATE_SHOWING)]
        if len(shown) != 1 or not shown[0].name.endswith(", %d credits" % won):
            fail("a win of %d without its result banner: %s" % (won, [n.name for n in banners]))
        elif value_of(shown[0]) != won:
            fail("result banner value %r, expected %d" % (value_of(shown[0]), won))
        if shown and shown[0].name not in value_changes:
            fail("the result was not announced as a value change (%s)" % value_changes)
    elif any(state_of(n, pyatspi.STATE_SHOWING) for n in banners):
        fail("a result banner shows after a losing hand")
    if value_of(names["Balance %d credits" % balance]) != balance:
        fail("the balance's value is not %d" % balance)
    if not any(n.startswith("Balance ") for n in value_changes):
        fail("no change of the balance was announced (%s)" % value_changes)

    result = [n.name for n in banners if state_of(n, pyatspi.STATE_SHOWING)]
    print("hand: %s; result: %s; last win %d; balance %d" % (
        ", ".join(cards(window)[i].name for i in range(1, 6)), result[0] if result else "no win", won, balance))
    print("announced: %s" % value_changes)
    if failures:
        raise SystemExit("FAIL: %d check(s) failed" % len(failures))
    print("PASS: the table reads and plays through the accessibility bus")


if __name__ == "__main__":
    main()
