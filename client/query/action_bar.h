#pragma once
// The buttons of the query window's action bar (`Panel2`) for a query kind:
// captions, places and the operation each click calls. The buttons stand in
// one row without gaps from the first left on; the bar never wraps, so a
// long set runs past the panel's edge. In by-class mode the bar starts right
// of the two navigation buttons and leaves out the buttons that only suit
// the common mode. A name that is no query kind gets no button.

#include <QList>
#include <QString>

namespace kalvo::client {

inline const QString kByClassModeWord = QStringLiteral("按类");
inline constexpr int kActionBarTop = 5;
inline constexpr int kActionButtonHeight = 22;
// The first left in common mode, and in by-class mode the right edge of
// "上一层(&U)" and "下一层(&N)" (75 wide each, from left 5).
inline constexpr int kCommonFirstLeft = 5;
inline constexpr int kByClassFirstLeft = 155;

struct ActionButton {
    QString caption;   // with its accelerator: "明细帐(&D)"
    QString operation; // the name the click calls: "ShowLedgerDetail"
    int left = 0;
    int top = 0;
    int width = 0;
};

// `modeWord` is empty in common mode, kByClassModeWord in by-class mode.
QList<ActionButton> ActionBarButtons(const QString &kind, int top, int firstLeft, const QString &modeWord);

} // namespace kalvo::client
