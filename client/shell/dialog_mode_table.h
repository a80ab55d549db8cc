#pragma once
// Dialog modes written as tables: a mode's caption, its group boxes of rows
// (a label and one or more controls), what each box must hold, and what it
// answers. One mode class builds the controls from the table, checks them on
// OK and answers; code joins in only where rows cannot say it (a check
// across boxes, answers computed from several boxes).
//
// OK runs, in this order: empty edit boxes take the table's `fillEmpty`; every
// box with a `required` message refuses an empty text; every box checks its
// `check`; the table's `check`. The first refusal is shown, its box gets the
// focus, and the dialog stays open. Otherwise the answers are the answering
// boxes' in screen order (or `answerOrder`), and the dialog closes.

#include "client/shell/dialog_modes.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace kalvo::client {

enum class BoxKind {
    Edit,  // an edit box
    Date,  // an edit box followed by a date picker (typing allowed)
    List,  // a drop-down list
    Check, // a check box
    Radio, // a radio button; the radio buttons of a group box are one choice
    Note,  // a text to read, at least as wide as the text
};

enum class BoxCheck {
    None,
    Number,        // a decimal number: "请输入数字。"
    NumberIfGiven, // empty, or a decimal number
    WholeNumber,   // a whole number: "请输入数字。"
    Date,          // empty, or a real date yyyy-mm-dd
};

enum class BoxEnter {
    Chain,    // Enter moves on to the next box (runs OK in the last)
    Confirms, // Enter runs OK
    Ignored,  // outside the Enter chain
};

enum class Answer {
    None,
    Text,        // the text typed, or the list's item
    WholeNumber, // the whole number written in decimal ("03" answers "3")
    Ticked,      // "true" when the check box is ticked, else "false"
    Unticked,    // "false" when the check box is ticked, else "true"
    Choice,      // the radio button's `word` (its caption when empty), when it is selected
    // An SQL condition on the column `word`, only when the box is not empty:
    Contains,      // word like '%text%'
    Equals,        // word = 'text'
    AtLeastText,   // word>='text'
    AtMostText,    // word<='text'
    AtLeastNumber, // word>=number
    AtMostNumber,  // word<=number
};

struct DialogBox {
    QString name;
    BoxKind kind = BoxKind::Edit;
    QString text; // the initial text; a list's selected item; a check box's or radio button's caption
    int width = 150;
    QStringList items; // of a list
    QString picker;    // the name of a date box's picker
    QString before;    // a label between this box and the previous one on its row
    int chooser = 0;   // the number of the chooser button that follows the box
    bool on = false;   // a check box ticked, a radio button selected
    BoxEnter enter = BoxEnter::Chain;
    QString required; // the refusal of an empty box
    BoxCheck check = BoxCheck::None;
    Answer answer = Answer::Text;
    QString word; // a radio button's answer, or a condition's column
};

struct DialogRow {
    QString label;          // empty: the box stands at the left
    QList<DialogBox> boxes; // side by side
    int gap = 15;           // above the row
    int labelGap = 3;       // between the label and the first box
    bool bevel = false;     // a bottom line above the row
};

struct DialogGroup {
    QString prompt;
    QList<DialogRow> rows;
};

// A refusal: its message, and the box at fault (may be empty).
struct Refusal {
    QString message;
    QString box;
};

class TFdialog;

struct ModeTable {
    QString caption;           // empty: the dialog keeps its own caption
    QList<DialogGroup> groups; // one, or two side by side of the same size
    int groupWidth = 0;        // 0: around the rows
    int padding = 10;          // below the last control of a group box
    QString fillEmpty;         // the text given to empty edit boxes before the checks
    QStringList answerOrder;   // the answering boxes in this order instead of screen order
    bool confirms = false;     // OK sets Confirmed
    // A check after the boxes' own.
    std::function<std::optional<Refusal>(const TFdialog &dialog)> check;
    // Answers in place of the boxes' own.
    std::function<QStringList(const TFdialog &dialog)> answers;
};

// A mode's table, made from the caller's Defaults (an item not given reads as empty).
using ModeTableMaker = std::function<ModeTable(const QStringList &defaults)>;

void AddTableMode(QHash<QString, DialogModeFactory> &modes, const QString &mode, ModeTableMaker make);

// One radio button of a choice.
struct RadioChoice {
    QString name;
    QString caption;
    QString word; // its answer; the caption when empty
};

// A group box of radio buttons `width` wide, `selected` selected, each `gap` below the previous.
DialogGroup RadioGroup(const QString &prompt, const QList<RadioChoice> &choices, int selected, int gap = 0,
                       int width = 150);

// A row of one edit box `name` that must hold a number; `required` refuses it empty.
DialogRow NumberRow(const QString &label, const QString &name, const QString &text, const QString &required = {},
                    int width = 150, int gap = 15);

// The text of box `name` of the dialog (an edit box's text, a list's item).
QString BoxText(const TFdialog &dialog, const QString &name);

} // namespace kalvo::client
