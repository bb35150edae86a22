#!/usr/bin/env python3
"""Writes the expected screen output of each scripted session (NAME.out beside
NAME.in).

The bytes are assembled here from the screen texts and the line discipline, and
the values of the calculations are typed in as the fields they must show, each
worked out from the saturation-line values at 1 MPa (VF 0.0011274698,
HF 763.06207, SF 2.140244, VG 0.19462538, HG 2777.6912, SG 6.5868101,
CPF 4.4025307, CPG 2.5560632, VISCF 149.52879, VISCG 15.07362,
DVFDP 5.9201284e-05, DHFDP 189.07004, DHGDP 37.066906, DTDP 43.512527,
DPDT 0.022981884 at TSAT(1) = 179.9248, DVGDP = -VG^2 * 4.857399) with the
two-phase formulas of a saturated state at quality 0 (Tk and the a = cp/Tk of
the sound speeds held in single precision). Nothing here runs the
program: rerun this script only when a screen text is meant to change.
"""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent

ESC = "\x1b["
CLEAR = ESC + "2J"

# Code page 437 glyphs, written to the terminal as UTF-8.
DOUBLE, VERTICAL, LIGHT, HALF = "\xcd", "\xb3", "\xc4", "\xde"
DEGREE, MICRO, SHARP_S = "\xf8", "\xe6", "\xe1"
UTF8 = {
    DOUBLE: "\u2550",
    VERTICAL: "\u2502",
    LIGHT: "\u2500",
    HALF: "\u2590",
    DEGREE: "\u00b0",
    MICRO: "\u00b5",
    SHARP_S: "\u00df",
}


def at(row, column):
    return f"{ESC}{row};{column}f"


class Screen:
    """The output side of the console: a line break before every line that
    follows output, one before every read that follows output, glyphs as
    UTF-8, and the cursor sent home after every clear."""

    def __init__(self):
        self.out = []
        self.after_output = False

    def write(self, text):
        if self.after_output:
            self.out.append("\r\n")
        text = text.replace(CLEAR, CLEAR + ESC + "H")
        self.out.append("".join(UTF8.get(c, c) for c in text))
        self.after_output = True

    def read(self):
        if self.after_output:
            self.out.append("\r\n")
        self.after_output = False

    def bytes(self):
        return "".join(self.out).encode("utf-8")


def b(n):
    return " " * n


# ------------------------------------------------------------------ frames

def header(screen_number):
    return (CLEAR + ESC + "31m" + DOUBLE * 3 + " Version 1.03 " + DOUBLE * 49 +
            f" Screen {screen_number} " + DOUBLE * 3)


BANNER = ESC + "37m" + b(15) + "VALDOREN" + b(56)
HEADINGS = ESC + "33m" + "           PRESSURE    TEMPERATURE   VOLUME    FLAG     STATE"

FLAG_ROWS = [
    ("FLAG", "INDEP. VAR. ", "STATE "),
    (" 0  ", "   P & T    ", "  ?   "),
    (" 1  ", "   P        ", " sat`d"),
    (" 2  ", "   T        ", " sat`d"),
    (" 3  ", "   den. & h ", "  ?   "),
    (" 4  ", "   den. & P ", "  ?   "),
    (" 5  ", "   den. & T ", "  ?   "),
    (" 6  ", "   h & P    ", "  ?   "),
    (" 7  ", "   h & T    ", "  ?   "),
]
FLAG_TABLE = "".join(
    at(16 + i, 52) + VERTICAL + a + VERTICAL + v + VERTICAL + s + VERTICAL
    for i, (a, v, s) in enumerate(FLAG_ROWS))

FRAME_1 = [
    header(1),
    BANNER,
    ESC + "31m" + DOUBLE * 29 + " H2O PROPERTIES " + DOUBLE * 34,
    HEADINGS,
    "",
    "Tsat(P)" + b(28) + " Psat(T)",
    "             LIQUID PHASE   VAPOUR PHASE  INTENSIVE  EXTENSIVE",
    "DEN kg/m^3" + b(56) + " kg",
    "v   m^3/kg" + b(56) + " m^3",
    "h    kJ/kg" + b(56) + " kJ",
    "e    kJ/kg" + b(56) + " kJ",
    "s  kJ/kg K" + b(56) + "kJ/K",
    b(9) + "    QUALITY" + b(14) + "         VOID",
    FLAG_TABLE,
]

FRAME_2 = [
    header(2),
    BANNER,
    ESC + "31m" + DOUBLE * 28 + " H2O DERIVATIVES " + DOUBLE * 34,
    HEADINGS,
    "",
    "DTDP    " + b(28) + " DPDT",
    "             LIQUID PHASE   VAPOUR PHASE  INTENSIVE",
    "dRho/dP   ",
    "dRho/dT   ",
    "dh/dP      ",
    "dh/dT     ",
    at(12, 1) + "dP=" + b(12) + "*dRho + " + b(12) + "*dh" + " " + HALF + " dT=" + b(12) +
    "*dRho + " + b(12) + "*dh",
    at(13, 1) + b(17) + "*dM + " + b(12) + "*dH + " + b(12) + "*dV",
    at(14, 1) + "dP =  " + LIGHT * 51,
    at(15, 15) + b(12) + "* Mg + " + b(12) + " * Mf",
    FLAG_TABLE,
]

FRAME_3 = [
    header(3),
    BANNER,
    ESC + "31m" + DOUBLE * 26 + " H2O TRANSPORT PROPERTIES " + DOUBLE * 27,
    HEADINGS,
    "",
    "DTDP    " + b(28) + " DPDT",
    "             LIQUID PHASE   VAPOUR PHASE  INTENSIVE",
    "Cp kJ/kg" + DEGREE + "K" + b(42) + " dh/dT | P",
    "Cv kJ/kg" + DEGREE + "K" + b(42) + " de/dT | P",
    MICRO + "    kg/sm" + b(42) + " dynamic (*10^-6)",
    SHARP_S + "    1/" + DEGREE + "K " + b(42) + " 1/v * dv/dT | P",
    "k    m^2/N" + b(42) + "-1/v * dv/dP | T",
    "c    m/s  " + b(42) + " speed of sound",
    FLAG_TABLE,
]

for frame in (FRAME_1, FRAME_2, FRAME_3):
    for line in frame[:-1]:
        visible = line.replace(CLEAR, "")
        for seq in ("31m", "33m", "37m", "12;1f", "13;1f", "14;1f", "15;15f"):
            visible = visible.replace(ESC + seq, "")
        assert len(visible) <= 79, line

# ------------------------------------------------------------ command loop

def prompt(screen, command):
    for row in range(17, 25):
        screen.write(" " + at(row, 1) + b(46))
    screen.write(at(16, 1) + ESC + "36m" + "Quit, Continue, screen 1,2 or 3, Help?(Q,C,1,2,3,H)" +
                 ESC + "0m")
    screen.write("C")
    screen.write(" " + at(16, 1))
    screen.read()
    return command


HELP = [
    (17, 1, " HELP:" + b(32)),
    (18, 5, "This program calculates H2O properties"),
    (19, 5, "as a function of the independent" + b(6)),
    (20, 5, "variables shown on the right. Just" + b(4)),
    (21, 5, "follow the prompts. Remember: GIGO" + b(4)),
    (22, 5, "- Garbage In - Garbage Out ! The input"),
    (23, 5, "variables must represent feasible states."),
]


def help_pause(screen):
    for row, column, text in HELP:
        screen.write(" " + at(row, column) + text)
    pause = " Press <RETURN> to continue" + "." * 12 + b(12)
    assert len(pause) == 51
    screen.write(at(16, 1) + ESC + "36m" + pause + ESC + "0m")
    screen.write(" " + at(15, 1))
    screen.read()


def quit_program(screen):
    screen.write(" " + CLEAR)
    if screen.after_output:
        screen.out.append("\r\n")
    screen.out.append("Stop - Program terminated.\r\n")


def frame(screen, lines):
    for line in lines:
        screen.write(line)


def saturated_dialogue(screen):
    """FLAG 1 (or 2): the first prompt, the second question, the calculation."""
    screen.write(" " + at(17, 1) + b(46))
    screen.write(at(16, 1) + "ENTER: P (MPa), T (deg C) ,VOLUME (m^3), FLAG      ")
    screen.write(" " + at(16, 1))
    screen.read()
    screen.write(" " + at(17, 1))
    for text in ("ENTER: 0, DUMMY IF ONLY P OR T KNOWN",
                 "       1, RHO IF DENSITY KNOWN",
                 "       2, h IF SPECIFIC ENTHALPY KNOWN",
                 "       3, X IF QUALITY KNOWN",
                 "       4, VOID IF VOID KNOWN"):
        screen.write(text)
    screen.read()
    screen.write(" " + at(24, 10) + ESC + "33m" + "CALCULATING...." + ESC + "1m")
    screen.write(" " + at(24, 10) + b(20))


# ----------------------------------------- the saturated state at 1 MPa

def f14(text):
    """A real field 14.6 holding the given digits."""
    assert len(text) <= 14
    return text.rjust(14)


def f12(text):
    assert len(text) <= 12
    return text.rjust(12)


def fixed(digits):
    return digits + "    "


# P = 1 typed with T = 0, VOLUME = 0.5, FLAG 1 and the DUMMY choice.
STATE_ROW = (ESC + "37m" + at(5, 8) + f14(fixed("1.00000")) + f14(fixed("179.925")) +
             f14(fixed(".500000")) + " 1" + "  " + ESC + "36m" + "  " + "SATURATED   " +
             ESC + "37m")
SLOPES_ROW = at(6, 9) + f14(fixed("43.5125")) + f14(".229819E-01")

PROPERTIES_1MPA = [
    STATE_ROW,
    at(6, 9) + f14(fixed("179.925")) + f14(fixed("1.00000")),
    at(8, 11) + f14(fixed("886.942")) + f14(fixed("5.13808")) + f14(fixed("886.942")) +
    f14(fixed("443.471")),
    at(9, 11) + f14(".112747E-02") + f14(fixed(".194625")) + f14(".112747E-02") +
    f14(fixed(".500000")),
    at(10, 11) + f14(fixed("763.062")) + f14(fixed("2777.69")) + f14(fixed("763.062")) +
    f14(fixed("338396.")),
    at(11, 11) + f14(fixed("761.935")) + f14(fixed("2583.07")) + f14(fixed("761.935")) +
    f14(fixed("337896.")),
    at(12, 11) + f14(fixed("2.14024")) + f14(fixed("6.58681")) + f14(fixed("2.14024")) +
    f14(fixed("949.136")),
    at(13, 21) + f14(fixed(".000000")) + at(13, 48) + f14(fixed(".000000")),
    at(14, 1) + " PHASE QUANTITIES CALCULATED BASED ON X=0".ljust(70) + "    0",
    # The temperature typed (0) was below the saturation curve when the
    # solver took its saturation values, and no later call warned.
    at(15, 1) + " PSAT: TEMPERATURE LESS THAN 18.0 deg C".ljust(70),
]

DERIVATIVES_1MPA = [
    STATE_ROW,
    SLOPES_ROW,
    at(8, 10) + f14(fixed("-46.5716")) + f14(fixed("4.85740")) + f14(fixed("14238.9")),
    at(9, 10) + f14(fixed("-1.07030")) + f14(fixed(".111632")) + f14(fixed("327.236")),
    at(10, 10) + f14(fixed("189.070")) + f14(fixed("37.0669")) + f14(fixed("188.454")),
    at(11, 10) + f14(fixed("4.34519")) + f14(fixed(".851867")) + f14(fixed("4.33102")),
    at(12, 4) + f12(".7023E-04") + at(12, 24) + f12(".5306E-02") + at(12, 45) +
    f12(".3056E-02") + at(12, 65) + f12(fixed(".2309")),
    at(13, 6) + f12(fixed("-145.4")) + at(13, 24) + f12(fixed(".1935")) + at(13, 42) +
    f12(fixed("-2015.")),
    at(15, 15) + f12(fixed("377.9")) + at(15, 33) + f12(fixed("36.47")),
]

TRANSPORT_1MPA = [
    STATE_ROW,
    SLOPES_ROW,
    at(8, 11) + f14(fixed("4.40253")) + f14(fixed("2.55606")) + f14(fixed("4.40253")),
    at(9, 11) + f14(fixed("4.41670")) + f14(fixed("-41.4744")) + f14(fixed("4.41670")),
    at(10, 11) + f14(fixed("149.529")) + f14(fixed("15.0736")) + f14(fixed("149.529")),
    at(11, 11) + f14(".120673E-02") + f14("-.217265E-01") + f14(fixed("-.368949")),
    at(12, 11) + f14("-.525081E-07") + f14(".945373E-06") + f14(".160539E-04"),
    at(13, 11) + f14(fixed("146.299")) + f14(fixed("112.640")) + f14(fixed("65.9684")),
]


def values(screen, lines):
    for line in lines:
        screen.write(line)


# --------------------------------------------------------------- sessions

def session_help_and_quit():
    # Help, a pause line that begins with Q (ignored), then a lower-case q.
    s = Screen()
    frame(s, FRAME_1)
    prompt(s, "H")
    help_pause(s)
    prompt(s, "q")
    quit_program(s)
    return "H\nQ is only read, not obeyed\nq\n", s


def session_screens_before_calculation():
    # Before any calculation the screens show their frames alone.
    s = Screen()
    frame(s, FRAME_1)
    for lines in (FRAME_2, FRAME_3, FRAME_1):
        prompt(s, "")
        frame(s, lines)
    prompt(s, "Q")
    quit_program(s)
    return "2\n3\n1\nQ\n", s


def session_saturated_on_every_screen():
    # A saturated state at 1 MPa calculated on screen 1, then read on screens
    # 2, 3 and 1 again (now in normal intensity).
    s = Screen()
    frame(s, FRAME_1)
    prompt(s, "C")
    saturated_dialogue(s)
    values(s, PROPERTIES_1MPA)
    prompt(s, "2")
    frame(s, FRAME_2)
    values(s, DERIVATIVES_1MPA)
    prompt(s, "3")
    frame(s, FRAME_3)
    values(s, TRANSPORT_1MPA)
    prompt(s, "1")
    frame(s, FRAME_1)
    values(s, PROPERTIES_1MPA)
    prompt(s, "Q")
    quit_program(s)
    return "C\n1 0 0.5 1\n0 0\n2\n3\n1\nQ\n", s


def session_calculation_on_screen_2():
    # An empty command line runs the dialogue too; a calculation made on
    # screen 2 redraws the values of screen 2 only.
    s = Screen()
    frame(s, FRAME_1)
    prompt(s, "2")
    frame(s, FRAME_2)
    prompt(s, "")
    saturated_dialogue(s)
    values(s, DERIVATIVES_1MPA)
    prompt(s, "Q")
    quit_program(s)
    return "2\n\n1,0,0.5,1\n0,0\nQ\n", s


SESSIONS = {
    "help_and_quit": session_help_and_quit,
    "screens_before_calculation": session_screens_before_calculation,
    "saturated_on_every_screen": session_saturated_on_every_screen,
    "calculation_on_screen_2": session_calculation_on_screen_2,
}

if __name__ == "__main__":
    for name, build in SESSIONS.items():
        keys, screen = build()
        (HERE / f"{name}.in").write_text(keys)
        (HERE / f"{name}.out").write_bytes(screen.bytes())
