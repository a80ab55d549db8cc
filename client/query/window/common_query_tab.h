#pragma once
// The query window's common tab "常用查询" (`TabSheet1`): the controls of the
// kind's condition rows flowed in `ScrollBox1` (condition_layout.h), their
// start values, Enter in an edit, the choosers and the emptying; the column
// of buttons at its right, whose clicks the window answers.

#include "client/query/readset_rows.h"

#include <QPair>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QToolButton;

namespace kalvo::client {

class QueryContext;
class WindowRegistry;
struct ChooserCall;
struct ConditionControl;

class CommonQueryTab : public QWidget
{
    Q_OBJECT

public:
    CommonQueryTab(QueryContext &context, const WindowRegistry &windows);

    // The controls of the shown condition rows of `kind`.
    void showConditions(const QString &kind);
    // An edit's text, or "true"/"false" for a check box or radio button, of
    // the first control tagged `tag`; none when no control carries it.
    std::optional<QString> value(int tag) const;
    void focus(int tag);
    // Puts each value into the edit that follows the label of its caption.
    void fillAfterLabels(const QList<QPair<QString, QString>> &fills);
    void clearEdits();
    void enableButtons(bool run, bool byClass, bool settings);
    bool canRun() const;
    // The buttons at the right edge, the conditions left of them.
    void layOut();

Q_SIGNALS:
    void runClicked();
    void byClassClicked();
    void resetClicked();
    void settingsClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearControls();
    QWidget *makeControl(const ConditionControl &place);
    ReadsetRow *row(int tag);
    QWidget *control(int tag) const;
    void enterPressed(QWidget *edit);
    void chooseValue(int tag, QWidget *sender);
    void focusNext(int steps);

    QueryContext &context_;
    const WindowRegistry &windows_;
    QScrollArea *ScrollBox1;
    QWidget *panel_;
    QToolButton *run_;
    QToolButton *byClass_;
    QToolButton *reset_;
    QToolButton *settings_;
    QToolButton *help_;
    QList<ReadsetRow> rows_;       // the shown rows with a caption (Qgetset)
    QList<QWidget *> controls_;    // in creation order
};

} // namespace kalvo::client
