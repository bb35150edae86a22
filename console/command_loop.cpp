#include "console/command_loop.h"

#include <string>

#include "console/screens.h"
#include "h2oprops/solver/entry.h"

namespace h2oprops {

namespace {

// A blank written where the cursor stands, then the cursor moved: the way every
// prompt places the cursor on the row above where typing is wanted, since a
// read starts with a line break.
std::string blankAndMove(int row, int column) {
    std::string text(" ");
    text.append(screen::at(row, column));
    return text;
}

// Erases columns 1 to 46 of one prompt row; the FLAG table from column 52 stays.
std::string erasePromptRow(int row) {
    return blankAndMove(row, 1) + std::string(46, ' ');
}

void drawFrame(Console& console, const StateRecord& record) {
    if (record.screenNumber == 2.0f) {
        drawDerivativesFrame(console);
    } else if (record.screenNumber == 3.0f) {
        drawTransportFrame(console);
    } else {
        drawPropertiesFrame(console);
    }
}

// The values of the current screen, into the gaps of a frame already drawn.
void showValues(Console& console, const StateRecord& record, const MessageLine& messages) {
    if (record.screenNumber == 1.0f) {
        showProperties(console, record, messages);
    } else if (record.screenNumber == 2.0f) {
        showDerivatives(console, record);
    } else if (record.screenNumber == 3.0f) {
        showTransport(console, record);
    }
}

// The pause after the help text: any line typed goes on.
void helpPause(Console& console, StateRecord& record) {
    showHelp(console);
    console.writeLine(
        "\x1b[16;1f\x1b[36m Press <RETURN> to continue............            \x1b[0m");
    console.writeLine(blankAndMove(15, 1));
    record.answer = console.readCommand();
}

}  // namespace

char readCommandAnswer(Console& console, StateRecord& record) {
    for (int row = 17; row <= 24; ++row) console.writeLine(erasePromptRow(row));
    console.writeLine(
        "\x1b[16;1f\x1b[36mQuit, Continue, screen 1,2 or 3, Help?(Q,C,1,2,3,H)\x1b[0m");
    // The default answer under the cursor where the user types.
    console.writeLine("C");
    console.writeLine(blankAndMove(16, 1));
    record.answer = console.readCommand();
    return record.answer;
}

void readInputDialogue(Console& console, StateRecord& record) {
    PropertyValues& props = record.properties;
    console.writeLine(erasePromptRow(17));
    console.writeLine("\x1b[16;1fENTER: P (MPa), T (deg C) ,VOLUME (m^3), FLAG      ");
    console.writeLine(blankAndMove(16, 1));
    console.readValues({&record.pressure, &record.temperature, &props.volume, &record.flag});

    switch (record.flag) {
        case 1:
        case 2:
            // On the saturation line whatever the solver finds.
            record.region = Region::Saturated;
            console.writeLine(blankAndMove(17, 1));
            console.writeLine("ENTER: 0, DUMMY IF ONLY P OR T KNOWN");
            console.writeLine("       1, RHO IF DENSITY KNOWN");
            console.writeLine("       2, h IF SPECIFIC ENTHALPY KNOWN");
            console.writeLine("       3, X IF QUALITY KNOWN");
            console.writeLine("       4, VOID IF VOID KNOWN");
            console.readValues({&record.choice, &record.choiceValue});
            storeChoice(record);
            break;
        case 3:
            console.writeLine(blankAndMove(17, 1));
            console.writeLine("ENTER: RHO, h, tolerance, max # iter");
            console.readValues({&props.rho, &props.h, &record.tolerance, &record.iterations});
            break;
        case 4:
        case 5:
            console.writeLine(blankAndMove(17, 1));
            console.writeLine("ENTER: RHO, tolerance, max # iter");
            console.readValues({&props.rho, &record.tolerance, &record.iterations});
            break;
        case 6:
        case 7:
            console.writeLine(blankAndMove(17, 1));
            console.writeLine("ENTER:  h, tolerance, max # iter");
            console.readValues({&props.h, &record.tolerance, &record.iterations});
            break;
        default:
            // No known pair beyond P and T (FLAG 0), or no meaning at all:
            // passed to the solver as typed.
            break;
    }
}

void calculate(Console& console, StateRecord& record, MessageLine& messages) {
    // Bright intensity stays on after the word, so the new values stand out.
    console.writeLine(blankAndMove(24, 10) + "\x1b[33mCALCULATING....\x1b[1m");
    solveEntered(record, messages);
    console.writeLine(blankAndMove(24, 10) + std::string(20, ' '));
    showValues(console, record, messages);
}

void dispatchCommand(Console& console, StateRecord& record, MessageLine& messages) {
    switch (record.answer) {
        case 'Q':
        case 'q':
            console.writeLine(" \x1b[2J");
            console.stopProgram();
        case 'H':
        case 'h':
            helpPause(console, record);
            break;
        case '1':
        case '2':
        case '3':
            record.screenNumber = static_cast<float>(record.answer - '0');
            drawFrame(console, record);
            showValues(console, record, messages);
            break;
        default:
            readInputDialogue(console, record);
            calculate(console, record, messages);
            break;
    }
}

void runCommandLoop(Console& console, StateRecord& record, MessageLine& messages) {
    drawPropertiesFrame(console);
    for (;;) {
        readCommandAnswer(console, record);
        dispatchCommand(console, record, messages);
    }
}

void runCommandLoop(Console& console) {
    // The one record and the one warning line of the whole run.
    StateRecord record;
    MessageLine messages;
    runCommandLoop(console, record, messages);
}

void showHelp(Console& console) {
    console.writeLine(blankAndMove(17, 1) + " HELP:" + std::string(32, ' '));
    console.writeLine(blankAndMove(18, 5) + "This program calculates H2O properties");
    console.writeLine(blankAndMove(19, 5) + "as a function of the independent" +
                      std::string(6, ' '));
    console.writeLine(blankAndMove(20, 5) + "variables shown on the right. Just" +
                      std::string(4, ' '));
    console.writeLine(blankAndMove(21, 5) + "follow the prompts. Remember: GIGO" +
                      std::string(4, ' '));
    console.writeLine(blankAndMove(22, 5) + "- Garbage In - Garbage Out ! The input");
    console.writeLine(blankAndMove(23, 5) + "variables must represent feasible states.");
}

}  // namespace h2oprops
