#pragma once
// The buttons of the detail window's bar per kind, and what a double click
// or Enter on its grid runs: each with the windows and dialog modes
// ("TFdialog:" + mode) it opens. A button whose needs are not all
// registered stands disabled, and such a row action does nothing. A kind
// without a set gets no button.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::client {

class DetailContext;
class DetailView;

struct DetailAction {
    void (*run)(DetailContext &context, DetailView &view) = nullptr;
    QStringList needs;
};

struct DetailButton {
    QString caption;
    int width = 75;
    DetailAction action;
};

inline constexpr int kDetailButtonHeight = 22;
inline constexpr int kDetailButtonTop = 5;
inline constexpr int kDetailButtonsLeft = 5;

// The kind's buttons left to right.
QList<DetailButton> DetailButtons(const QString &kind);
// What a double click or Enter runs on the grid of `kind`; none for a kind whose rows open nothing.
std::optional<DetailAction> DetailRowAction(const QString &kind);

} // namespace kalvo::client
